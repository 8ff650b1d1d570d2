// 撤销 and 重做 in the main window: the changes of the order list and of the
// customer record on one undo stack. Taking a change back is a change to the
// file like any other: refused in a window that only shows the file, and
// refused (the entry dropped, the rows read again) when another program
// changed the rows since the window wrote them.
#include "app/MainWindow.h"
#include "app/UndoEntry.h"
#include "app/UndoSteps.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "customer/CustomerUndo.h"
#include "orders/OrderUndo.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QUndoStack>
#include <memory>

using UndoSteps::caption;

void MainWindow::addUndoCommands(QMenu* menu)
{
    QAction* undo = menu->addAction(caption(QStringLiteral("撤销"), QString(), QLatin1Char('Z')));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setShortcutContext(Qt::WindowShortcut);
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, this, &MainWindow::undoChange);
    connect(m_undoStack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_undoStack, &QUndoStack::undoTextChanged, undo, [undo](const QString& name) {
        undo->setText(caption(QStringLiteral("撤销"), name, QLatin1Char('Z')));
    });

    QAction* redo = menu->addAction(caption(QStringLiteral("重做"), QString(), QLatin1Char('O')));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setShortcutContext(Qt::WindowShortcut);
    redo->setEnabled(false);
    connect(redo, &QAction::triggered, this, &MainWindow::redoChange);
    connect(m_undoStack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(m_undoStack, &QUndoStack::redoTextChanged, redo, [redo](const QString& name) {
        redo->setText(caption(QStringLiteral("重做"), name, QLatin1Char('O')));
    });

    auto* fieldsFirst = new UndoSteps::FieldUndoFirst(this);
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
        if (m_undoStack->index() == 0 || refuseWhenReadOnly())
            return;
        if (UndoSteps::undo(*m_undoStack) == UndoSteps::Step::Refused)
            showNotice(UndoSteps::undoRefusedMessage());
    });
    --m_commandsRunning;
}

void MainWindow::redoChange()
{
    ++m_commandsRunning;
    Prompter::instance().guard(this, [&] {
        if (m_undoStack->index() >= m_undoStack->count() || refuseWhenReadOnly())
            return;
        if (UndoSteps::redo(*m_undoStack) == UndoSteps::Step::Refused)
            showNotice(UndoSteps::redoRefusedMessage());
    });
    --m_commandsRunning;
}
