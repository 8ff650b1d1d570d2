#include "unit/UnitUndo.h"

#include "common/AppError.h"

#include <cstdint>
#include <cstring>

namespace {

QString unknownDepartment(const QString& name)
{
    return QStringLiteral("没有名为“%1”的部门").arg(name);
}

QString changedElsewhere(const QString& name)
{
    return QStringLiteral("部门“%1”刚被其他程序修改，请重新查看后再试").arg(name);
}

bool sameSum(const std::optional<double>& a, const std::optional<double>& b)
{
    if (!a || !b)
        return !a && !b;
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, &*a, sizeof x);
    std::memcpy(&y, &*b, sizeof y);
    return x == y;
}

} // namespace

namespace UnitUndo {

UnitChange removeDepartment(Connection& db, const QString& department)
{
    UnitStore store(db);
    std::optional<UnitStore::DepartmentRows> rows = store.departmentRows(department);
    if (!rows)
        throw AppError(unknownDepartment(department));
    if (!store.removeIfHeld(*rows))
        throw AppError(changedElsewhere(department));
    UnitChange change;
    change.name = QStringLiteral("删除部门 %1").arg(department);
    change.department = rows->id();
    change.departmentName = department;
    change.removed = std::move(rows);
    return change;
}

std::optional<UnitChange> setBudget(Connection& db, const QString& department,
                                    std::optional<double> budget)
{
    UnitStore store(db);
    std::optional<UnitStore::Department> held;
    for (UnitStore::Department& d : store.departments({false, false}))
        if (d.name == department)
            held = std::move(d);
    if (!held)
        throw AppError(unknownDepartment(department));
    if (sameSum(held->budget, budget))
        return std::nullopt;
    if (!store.replaceBudget(held->id, department, held->budget, budget))
        throw AppError(changedElsewhere(department));
    UnitChange change;
    change.name = QStringLiteral("设预算 %1").arg(department);
    change.department = held->id;
    change.departmentName = department;
    change.budgetBefore = held->budget;
    change.budgetAfter = budget;
    return change;
}

bool undo(Connection& db, const UnitChange& change)
{
    UnitStore store(db);
    if (change.removed)
        return store.restore(*change.removed);
    return store.replaceBudget(change.department, change.departmentName, change.budgetAfter,
                               change.budgetBefore);
}

bool redo(Connection& db, const UnitChange& change)
{
    UnitStore store(db);
    if (change.removed)
        return store.removeIfHeld(*change.removed);
    return store.replaceBudget(change.department, change.departmentName, change.budgetBefore,
                               change.budgetAfter);
}

} // namespace UnitUndo
