// 撤销 and 重做 in the main window: the changes of the order list and of the
// customer record on one undo stack. Taking a change back is a change to the
// file like any other: refused in a window that only shows the file, and
// refused (the entry dropped, the rows read again) when another program
// changed the rows since the window wrote them.
#include "app/MainWindow.h"
#include "app/UndoEntry.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "customer/CustomerUndo.h"
#include "orders/OrderUndo.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QUndoStack>
#include <memory>

namespace {

const QString undoRefusedMessage =
    QStringLiteral("此项修改之后，相关记录已被其他程序修改或删除，不能撤销，已重新读取。");
const QString redoRefusedMessage =
    QStringLiteral("撤销之后，相关记录已被其他程序修改或删除，不能重做，已重新读取。");

// "撤销退订 16-497 北方旅游文艺(&Z)"; "撤销(&Z)" when there is nothing to take back.
QString entryText(const QString& verb, const QString& name, QChar key)
{
    return QStringLiteral("%1%2(&%3)").arg(verb, name, key);
}

// Ctrl+Z and Ctrl+Y in a search field take back its typing while it has any;
// otherwise they reach the window's 撤销 and 重做 (the focus returns to the
// field after each order command).
class FieldUndoFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y);
        if (!edit || (!undo && !redo))
            return false;
        if ((undo && edit->isUndoAvailable()) || (redo && edit->isRedoAvailable()))
            return false;
        event->ignore(); // the shortcut map looks further: the window's entry
        return true;
    }
};

} // namespace

void MainWindow::addUndoCommands(QMenu* menu)
{
    QAction* undo = menu->addAction(entryText(QStringLiteral("撤销"), QString(), QLatin1Char('Z')));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setShortcutContext(Qt::WindowShortcut);
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, this, &MainWindow::undoChange);
    connect(m_undoStack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_undoStack, &QUndoStack::undoTextChanged, undo, [undo](const QString& name) {
        undo->setText(entryText(QStringLiteral("撤销"), name, QLatin1Char('Z')));
    });

    QAction* redo = menu->addAction(entryText(QStringLiteral("重做"), QString(), QLatin1Char('O')));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setShortcutContext(Qt::WindowShortcut);
    redo->setEnabled(false);
    connect(redo, &QAction::triggered, this, &MainWindow::redoChange);
    connect(m_undoStack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(m_undoStack, &QUndoStack::redoTextChanged, redo, [redo](const QString& name) {
        redo->setText(entryText(QStringLiteral("重做"), name, QLatin1Char('O')));
    });

    auto* fieldsFirst = new FieldUndoFirst(this);
    for (TypedEdit* edit : m_keywordEdits)
        if (edit)
            edit->installEventFilter(fieldsFirst);
}

void MainWindow::pushOrderChange(OrderChange change)
{
    auto kept = std::make_shared<OrderChange>(std::move(change));
    OrderUndo* undo = m_orderUndo.get();
    m_undoStack->push(new UndoEntry(
        kept->name, [undo, kept] { return undo->undo(*kept) == OrderListCommands::Result::Done; },
        [undo, kept] { return undo->redo(*kept) == OrderListCommands::Result::Done; }));
}

void MainWindow::pushCustomerChange(const CustomerChange& change)
{
    DataSet* kh = &m_db.customer;
    m_undoStack->push(new UndoEntry(
        QStringLiteral("修改客户资料"), [kh, change] { return CustomerUndo::undo(*kh, change); },
        [kh, change] { return CustomerUndo::redo(*kh, change); }));
}

void MainWindow::undoChange()
{
    // As run() does: no rows read again under the command.
    ++m_commandsRunning;
    Prompter::instance().guard(this, [&] {
        const int index = m_undoStack->index();
        if (index == 0 || refuseWhenReadOnly())
            return;
        // The stack hands out its entries as const; the window made them all.
        auto* entry = const_cast<UndoEntry*>( // NOLINT(cppcoreguidelines-pro-type-const-cast)
            static_cast<const UndoEntry*>(m_undoStack->command(index - 1)));
        // An error of the file (locked, full) leaves the stack as it is.
        const bool done = entry->takeBack();
        if (!done)
            entry->setObsolete(true); // the stack drops it in undo()
        m_undoStack->undo();
        if (!done)
            showNotice(undoRefusedMessage);
    });
    --m_commandsRunning;
}

void MainWindow::redoChange()
{
    ++m_commandsRunning;
    Prompter::instance().guard(this, [&] {
        const int index = m_undoStack->index();
        if (index >= m_undoStack->count() || refuseWhenReadOnly())
            return;
        auto* entry = const_cast<UndoEntry*>( // NOLINT(cppcoreguidelines-pro-type-const-cast)
            static_cast<const UndoEntry*>(m_undoStack->command(index)));
        const bool done = entry->makeAgain();
        if (!done)
            entry->setObsolete(true);
        m_undoStack->redo();
        if (!done)
            showNotice(redoRefusedMessage);
    });
    --m_commandsRunning;
}
