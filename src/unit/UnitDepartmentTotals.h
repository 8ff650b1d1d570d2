#pragma once

#include "catalogue/CatalogueLookup.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class UnitStore;

// A department's total as the summary charges it (each line by the
// catalogue's prices where it holds the code), against its budget.
struct UnitDepartmentTotal {
    qint64 id = 0;
    QString name;
    std::optional<double> budget;
    QStringList files;
    int lineCount = 0;
    qint64 copies = 0;
    double amount = 0;
    std::optional<double> remaining; // budget - amount, when there is a budget
    bool overBudget() const { return remaining && *remaining < -0.005; }
};

// Every department's total, sorted by name: the totals kept in the store
// under the present catalogue, and those of the departments without one
// summed from their lines (all lines streamed once when many are missing:
// what is held grows with the departments, not with their lines).
std::vector<UnitDepartmentTotal> unitDepartmentTotals(const UnitStore& store,
                                                      const CatalogueLookup& catalogue);
// The same, and the totals it had to sum are kept (one transaction), so that
// the next reading sums none: after adding lists, or when the catalogue was
// replaced; the sums by code and period are kept as well
// (UnitStore::keepGroups). The departments' files are not read.
std::vector<UnitDepartmentTotal> keepDepartmentTotals(UnitStore& store,
                                                      const CatalogueLookup& catalogue);

// What the summary window lists: keepDepartmentTotals where the file can be
// written now, else (a read-only or locked file) the totals only summed.
std::vector<UnitDepartmentTotal> departmentTotalsToShow(UnitStore& store,
                                                        const CatalogueLookup& catalogue);
