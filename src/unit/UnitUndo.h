#pragma once

#include "unit/UnitStore.h"

#include <QString>
#include <optional>

class Connection;

// A change of the unit summary window, kept so that it can be taken back and
// made again: a department's removal (its rows exactly as they were) or a
// budget set (the department's id, never handed out twice, and the sum before
// and after).
struct UnitChange {
    QString name;                                     // "删除部门 办公室", for the button
    std::optional<UnitStore::DepartmentRows> removed; // a removal when set
    qint64 department = 0;                            // a budget's department
    QString departmentName;
    std::optional<double> budgetBefore;
    std::optional<double> budgetAfter;
};

// The window's removal and budget, each recorded, and the recorded change
// taken back (undo) or made again (redo): in one transaction, and only while
// the file holds what the change left (for a removal: no department of that
// id or name, no source of its files; for a budget: the sum it set), else
// nothing is written and the result is false. Taking a removal back puts
// the department, its sources and its lines back with their own ids, and
// marks the kept sums stale as every add and remove does.
namespace UnitUndo {

// Removes the department; AppError when none has that name, or when another
// program changed it between its reading and its removal.
UnitChange removeDepartment(Connection& db, const QString& department);
// Sets the department's budget (none: no fixed sum); none when it already
// had that one. AppError as UnitStore::setBudget.
std::optional<UnitChange> setBudget(Connection& db, const QString& department,
                                    std::optional<double> budget);

bool undo(Connection& db, const UnitChange& change);
bool redo(Connection& db, const UnitChange& change);

} // namespace UnitUndo
