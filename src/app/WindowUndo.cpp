#include "app/WindowUndo.h"

#include "app/UndoEntry.h"
#include "app/UndoSteps.h"
#include "controls/Prompter.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QUndoStack>

using UndoSteps::caption;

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
    auto* fieldsFirst = new UndoSteps::FieldUndoFirst(this);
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
        const UndoSteps::Step step = UndoSteps::undo(*m_stack);
        if (step == UndoSteps::Step::NothingToDo)
            return;
        m_reload();
        if (step == UndoSteps::Step::Refused)
            Prompter::instance().message(m_window, QStringLiteral("提示"),
                                         UndoSteps::undoRefusedMessage(), Prompter::Icon::Warning);
    });
}

void WindowUndo::redo()
{
    Prompter::instance().guard(m_window, [&] {
        const UndoSteps::Step step = UndoSteps::redo(*m_stack);
        if (step == UndoSteps::Step::NothingToDo)
            return;
        m_reload();
        if (step == UndoSteps::Step::Refused)
            Prompter::instance().message(m_window, QStringLiteral("提示"),
                                         UndoSteps::redoRefusedMessage(), Prompter::Icon::Warning);
    });
}
