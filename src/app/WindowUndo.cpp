#include "app/WindowUndo.h"

#include "app/UndoEntry.h"
#include "controls/Prompter.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QUndoStack>

namespace {

const QString undoRefusedMessage =
    QStringLiteral("此项修改之后，相关记录已被其他程序修改或删除，不能撤销，已重新读取。");
const QString redoRefusedMessage =
    QStringLiteral("撤销之后，相关记录已被其他程序修改或删除，不能重做，已重新读取。");

QString caption(const QString& verb, const QString& name, QChar key)
{
    return QStringLiteral("%1%2(&%3)").arg(verb, name, key);
}

bool isRedoKey(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Redo) ||
           QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y);
}

// Ctrl+Z and Ctrl+Y in a field (a line edit, or the one inside a date or
// number field) take back its typing while it has any; otherwise they reach
// the window's 撤销 and 重做.
class FieldUndoFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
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
        event->ignore(); // the shortcut map looks further: the window's keys
        return true;
    }
};

} // namespace

WindowUndo::WindowUndo(QWidget* window, QChar undoKey, QChar redoKey, std::function<void()> reload)
    : QObject(window), m_window(window), m_stack(new QUndoStack(this)),
      m_undoButton(new QPushButton(caption(QStringLiteral("撤销"), QString(), undoKey), window)),
      m_redoButton(new QPushButton(caption(QStringLiteral("重做"), QString(), redoKey), window)),
      m_reload(std::move(reload))
{
    m_undoButton->setObjectName(QStringLiteral("undoChangeButton"));
    m_redoButton->setObjectName(QStringLiteral("redoChangeButton"));
    m_undoButton->setEnabled(false);
    m_redoButton->setEnabled(false);
    connect(m_undoButton, &QPushButton::clicked, this, &WindowUndo::undo);
    connect(m_redoButton, &QPushButton::clicked, this, &WindowUndo::redo);
    connect(m_stack, &QUndoStack::canUndoChanged, m_undoButton, &QPushButton::setEnabled);
    connect(m_stack, &QUndoStack::canRedoChanged, m_redoButton, &QPushButton::setEnabled);
    connect(m_stack, &QUndoStack::undoTextChanged, this, [this, undoKey](const QString& name) {
        m_undoButton->setText(caption(QStringLiteral("撤销"), name, undoKey));
    });
    connect(m_stack, &QUndoStack::redoTextChanged, this, [this, redoKey](const QString& name) {
        m_redoButton->setText(caption(QStringLiteral("重做"), name, redoKey));
    });
    auto* undoShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), window);
    connect(undoShortcut, &QShortcut::activated, this, &WindowUndo::undo);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        auto* redoShortcut = new QShortcut(keys, window);
        connect(redoShortcut, &QShortcut::activated, this, &WindowUndo::redo);
    }
    auto* fieldsFirst = new FieldUndoFirst(this);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        edit->installEventFilter(fieldsFirst);
    for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>())
        box->installEventFilter(fieldsFirst);
}

void WindowUndo::push(const QString& name, std::function<bool()> takeBack,
                      std::function<bool()> makeAgain)
{
    m_stack->push(new UndoEntry(name, std::move(takeBack), std::move(makeAgain)));
}

void WindowUndo::undo()
{
    Prompter::instance().guard(m_window, [&] {
        const int index = m_stack->index();
        if (index == 0)
            return;
        // The stack hands out its entries as const; this object made them all.
        auto* entry = const_cast<UndoEntry*>( // NOLINT(cppcoreguidelines-pro-type-const-cast)
            static_cast<const UndoEntry*>(m_stack->command(index - 1)));
        // An error of the file (locked, full) leaves the stack as it is.
        const bool done = entry->takeBack();
        if (!done)
            entry->setObsolete(true); // the stack drops it in undo()
        m_stack->undo();
        m_reload();
        if (!done)
            Prompter::instance().message(m_window, QStringLiteral("提示"), undoRefusedMessage,
                                         Prompter::Icon::Warning);
    });
}

void WindowUndo::redo()
{
    Prompter::instance().guard(m_window, [&] {
        const int index = m_stack->index();
        if (index >= m_stack->count())
            return;
        auto* entry = const_cast<UndoEntry*>( // NOLINT(cppcoreguidelines-pro-type-const-cast)
            static_cast<const UndoEntry*>(m_stack->command(index)));
        const bool done = entry->makeAgain();
        if (!done)
            entry->setObsolete(true);
        m_stack->redo();
        m_reload();
        if (!done)
            Prompter::instance().message(m_window, QStringLiteral("提示"), redoRefusedMessage,
                                         Prompter::Icon::Warning);
    });
}
