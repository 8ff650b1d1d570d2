#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QPushButton;
class QUndoStack;
class QWidget;

// 撤销 and 重做 of a job's window (the check-in window, the unit summary):
// a stack of its own, two buttons (their Alt keys given, so that they clash
// with nothing else of the window; their captions name the change) and the
// main window's keys, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z. As in the main window
// (UndoEntry) the change is made before it is pushed; undo() and redo() run
// the entry's function first, under the message guard, and move the stack
// only after the file work succeeded. A refused entry (the file no longer
// holds what the window wrote) is dropped with a message; either way the
// window's own view is read again (`reload`). A field with typing to take
// back takes Ctrl+Z and Ctrl+Y itself first.
class WindowUndo : public QObject {
    Q_OBJECT
public:
    WindowUndo(QWidget* window, QChar undoKey, QChar redoKey, std::function<void()> reload);

    QPushButton* undoButton() const { return m_undoButton; }
    QPushButton* redoButton() const { return m_redoButton; }
    QUndoStack* stack() const { return m_stack; }

    void push(const QString& name, std::function<bool()> takeBack, std::function<bool()> makeAgain);
    void undo();
    void redo();

private:
    QWidget* m_window;
    QUndoStack* m_stack;
    QPushButton* m_undoButton;
    QPushButton* m_redoButton;
    std::function<void()> m_reload;
};
