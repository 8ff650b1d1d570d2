#include "unit/UnitDepartmentTotals.h"

#include "store/UnitStore.h"
#include "unit/UnitCharge.h"

#include <QHash>
#include <algorithm>

std::vector<UnitDepartmentTotal> unitDepartmentTotals(const UnitStore& store,
                                                      const CatalogueLookup& catalogue)
{
    std::vector<UnitDepartmentTotal> totals;
    for (UnitStore::Department& d : store.departments()) {
        UnitDepartmentTotal t;
        t.id = d.id;
        t.name = std::move(d.name);
        t.budget = d.budget;
        t.files = std::move(d.files);
        totals.push_back(std::move(t));
    }
    std::sort(
        totals.begin(), totals.end(),
        [](const UnitDepartmentTotal& a, const UnitDepartmentTotal& b) { return a.name < b.name; });
    QHash<qint64, UnitDepartmentTotal*> byId;
    for (UnitDepartmentTotal& t : totals)
        byId.insert(t.id, &t);
    // The lines come by code and period: the catalogue is asked once for each.
    const CatalogueLookup::Entry* entry = nullptr;
    UnitCharge::Months months;
    store.forEachLine([&](const UnitStore::LineCopies& l) {
        if (l.newGroup) {
            entry = catalogue.find(l.kind, l.code);
            months = UnitCharge::monthsOf(l.period);
        }
        UnitDepartmentTotal* t = byId.value(l.department);
        if (!t)
            return;
        double amount = l.amount;
        if (entry)
            amount = UnitCharge::catalogueAmount(l.copies, months, *entry).value_or(l.amount);
        ++t->lineCount;
        t->copies += l.copies;
        t->amount += amount;
    });
    for (UnitDepartmentTotal& t : totals)
        if (t.budget)
            t.remaining = *t.budget - t.amount;
    return totals;
}
