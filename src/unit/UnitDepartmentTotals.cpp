#include "unit/UnitDepartmentTotals.h"

#include "store/UnitStore.h"
#include "unit/UnitCharge.h"

#include <QHash>
#include <algorithm>

namespace {

// The totals, and the consolidated order's lines when `orderLines` is given:
// the lines come by kind, code and period, so each group is summed as it goes.
std::vector<UnitDepartmentTotal> sumLines(const UnitStore& store, const CatalogueLookup& catalogue,
                                          std::vector<UnitOrderLine>* orderLines)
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
            if (orderLines) {
                UnitOrderLine o;
                o.kind = l.kind;
                o.code = l.code;
                o.period = l.period;
                orderLines->push_back(std::move(o));
            }
        }
        if (orderLines) {
            orderLines->back().copies += l.copies;
            orderLines->back().listAmount += l.amount;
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

} // namespace

std::vector<UnitDepartmentTotal> unitDepartmentTotals(const UnitStore& store,
                                                      const CatalogueLookup& catalogue)
{
    return sumLines(store, catalogue, nullptr);
}

UnitOverview unitOverview(const UnitStore& store, const CatalogueLookup& catalogue)
{
    UnitOverview overview;
    std::vector<UnitOrderLine> lines;
    overview.departments = sumLines(store, catalogue, &lines);
    for (UnitOrderLine& o : lines)
        if (!catalogue.find(o.kind, o.code)) // else the catalogue's title
            o.name = store.firstTitle(o.kind, o.code, o.period);
    overview.order = UnitOrder(std::move(lines), catalogue);
    return overview;
}
