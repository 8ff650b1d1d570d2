#include "app/UndoSteps.h"

#include "app/UndoEntry.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QUndoStack>

namespace UndoSteps {
namespace {

// The stack hands out its entries as const; the windows made them all.
UndoEntry* entryAt(QUndoStack& stack, int index)
{
    return const_cast<UndoEntry*>( // NOLINT(cppcoreguidelines-pro-type-const-cast)
        static_cast<const UndoEntry*>(stack.command(index)));
}

bool isRedoKey(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Redo) ||
           QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y);
}

} // namespace

Step undo(QUndoStack& stack)
{
    const int index = stack.index();
    if (index == 0)
        return Step::NothingToDo;
    UndoEntry* entry = entryAt(stack, index - 1);
    const bool done = entry->takeBack();
    if (!done)
        entry->setObsolete(true); // the stack drops it in undo()
    stack.undo();
    return done ? Step::Done : Step::Refused;
}

Step redo(QUndoStack& stack)
{
    const int index = stack.index();
    if (index >= stack.count())
        return Step::NothingToDo;
    UndoEntry* entry = entryAt(stack, index);
    const bool done = entry->makeAgain();
    if (!done)
        entry->setObsolete(true);
    stack.redo();
    return done ? Step::Done : Step::Refused;
}

QString caption(const QString& verb, const QString& name, QChar key)
{
    return QStringLiteral("%1%2(&%3)").arg(verb, name, key);
}

QString undoRefusedMessage()
{
    return QStringLiteral("此项修改之后，相关记录已被其他程序修改或删除，不能撤销，已重新读取。");
}

QString redoRefusedMessage()
{
    return QStringLiteral("撤销之后，相关记录已被其他程序修改或删除，不能重做，已重新读取。");
}

bool FieldUndoFirst::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit && qobject_cast<QAbstractSpinBox*>(watched))
        edit = watched->findChild<QLineEdit*>();
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = isRedoKey(key);
    if (!edit || (!undo && !redo))
        return false;
    if ((undo && edit->isUndoAvailable()) || (redo && edit->isRedoAvailable()))
        return false;
    event->ignore(); // the shortcut map looks further: the window's entry
    return true;
}

} // namespace UndoSteps
