#pragma once

#include <QUndoCommand>
#include <functional>

// One change of a window on its undo stack, wired to the UI-free code that
// takes it back and makes it again (OrderUndo, CustomerUndo, ...). The stack
// only keeps the entries and their names: the window runs takeBack() or
// makeAgain() first, under its message guard, and moves the stack after it;
// undo() and redo() themselves do nothing (the change was made before the
// entry was pushed). Each function returns false when the file no longer
// holds what the window wrote: nothing was written, and the entry is dropped.
class UndoEntry : public QUndoCommand {
public:
    UndoEntry(const QString& name, std::function<bool()> takeBack, std::function<bool()> makeAgain)
        : QUndoCommand(name), m_takeBack(std::move(takeBack)), m_makeAgain(std::move(makeAgain))
    {
    }

    bool takeBack() const { return m_takeBack(); }
    bool makeAgain() const { return m_makeAgain(); }

    void undo() override {}
    void redo() override {}

private:
    std::function<bool()> m_takeBack;
    std::function<bool()> m_makeAgain;
};
