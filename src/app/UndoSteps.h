#pragma once

#include <QObject>
#include <QString>

class QUndoStack;

// What the main window's and the jobs' windows' 撤销 and 重做 share: one step
// on a stack of UndoEntry items, the entries' captions, the refusals' words,
// and the fields that take Ctrl+Z and Ctrl+Y first.
namespace UndoSteps {

enum class Step { NothingToDo, Done, Refused };

// Runs the entry's file work first and moves the stack after it: an error of
// the file (an AppError: locked, full) leaves the stack as it is; a refusal
// (the file no longer holds what the window wrote) drops the entry.
Step undo(QUndoStack& stack);
Step redo(QUndoStack& stack);

// "撤销退订 16-497 北方旅游文艺(&Z)"; "撤销(&Z)" when `name` is empty.
QString caption(const QString& verb, const QString& name, QChar key);

QString undoRefusedMessage();
QString redoRefusedMessage();

// Ctrl+Z and Ctrl+Y in a field (a line edit, or the one inside a date or
// number field) take back its typing while it has any; otherwise they reach
// the window's 撤销 and 重做.
class FieldUndoFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace UndoSteps
