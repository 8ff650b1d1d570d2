#include "unit/UnitDepartmentTotals.h"

#include "common/AppError.h"

#include "unit/UnitCharge.h"
#include "unit/UnitStore.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

struct Sums {
    int lineCount = 0;
    qint64 copies = 0;
    double amount = 0;
};

// A line's amount as the summary charges it: by the catalogue's prices where
// it holds the code and the months can be read, else the line's own.
double charged(const UnitStore::LineCopies& l, const CatalogueLookup::Entry* entry,
               const UnitCharge::Months& months)
{
    if (!entry)
        return l.amount;
    return UnitCharge::catalogueAmount(l.copies, months, *entry).value_or(l.amount);
}

void addLine(Sums& s, const UnitStore::LineCopies& l, double amount)
{
    ++s.lineCount;
    s.copies += l.copies;
    s.amount += amount;
}

// The sums of the departments in `wanted` from their lines: one pass over all
// lines (in the group index's order, the catalogue asked once per code and
// period) when many are wanted, else each department's own lines.
QHash<qint64, Sums> sumLines(const UnitStore& store, const CatalogueLookup& catalogue,
                             const QSet<qint64>& wanted, size_t departments)
{
    QHash<qint64, Sums> sums;
    for (qint64 id : wanted)
        sums.insert(id, Sums());
    if (wanted.isEmpty())
        return sums;
    if (size_t(wanted.size()) * 8 > departments) {
        const CatalogueLookup::Entry* entry = nullptr;
        UnitCharge::Months months;
        store.forEachLine([&](const UnitStore::LineCopies& l) {
            if (l.newGroup) {
                entry = catalogue.find(l.kind, l.code);
                months = UnitCharge::monthsOf(l.period);
            }
            const auto s = sums.find(l.department);
            if (s != sums.end())
                addLine(s.value(), l, charged(l, entry, months));
        });
        return sums;
    }
    for (qint64 id : wanted) {
        Sums& s = sums[id];
        store.forEachLineOf(id, [&](const UnitStore::LineCopies& l) {
            addLine(s, l,
                    charged(l, catalogue.find(l.kind, l.code), UnitCharge::monthsOf(l.period)));
        });
    }
    return sums;
}

struct Totals {
    std::vector<UnitDepartmentTotal> departments;
    std::vector<UnitStore::KeptTotal> summed; // those not kept, or kept under another catalogue
};

Totals totalsOf(const UnitStore& store, const CatalogueLookup& catalogue, bool withFiles)
{
    Totals result;
    std::vector<UnitDepartmentTotal>& totals = result.departments;
    for (UnitStore::Department& d : store.departments({false, withFiles})) { // counted below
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
    const qint64 generation = store.catalogueGeneration();
    QHash<qint64, UnitStore::KeptTotal> kept;
    for (const UnitStore::KeptTotal& k : store.keptTotals())
        if (k.catalogue == generation)
            kept.insert(k.department, k);
    QSet<qint64> missing;
    for (const UnitDepartmentTotal& t : totals)
        if (!kept.contains(t.id))
            missing.insert(t.id);
    const QHash<qint64, Sums> summed = sumLines(store, catalogue, missing, totals.size());
    for (UnitDepartmentTotal& t : totals) {
        const auto k = kept.constFind(t.id);
        if (k != kept.cend()) {
            t.lineCount = k->lineCount;
            t.copies = k->copies;
            t.amount = k->amount;
        } else {
            const Sums s = summed.value(t.id);
            t.lineCount = s.lineCount;
            t.copies = s.copies;
            t.amount = s.amount;
            result.summed.push_back({t.id, generation, s.lineCount, s.copies, s.amount});
        }
        if (t.budget)
            t.remaining = *t.budget - t.amount;
    }
    return result;
}

} // namespace

std::vector<UnitDepartmentTotal> unitDepartmentTotals(const UnitStore& store,
                                                      const CatalogueLookup& catalogue)
{
    return totalsOf(store, catalogue, true).departments;
}

std::vector<UnitDepartmentTotal> keepDepartmentTotals(UnitStore& store,
                                                      const CatalogueLookup& catalogue)
{
    Totals totals = totalsOf(store, catalogue, false);
    if (!totals.summed.empty())
        store.keepTotals(totals.summed);
    store.keepGroups();
    return std::move(totals.departments);
}

std::vector<UnitDepartmentTotal> departmentTotalsToShow(UnitStore& store,
                                                        const CatalogueLookup& catalogue)
{
    try {
        return keepDepartmentTotals(store, catalogue);
    } catch (const AppError&) {
        return unitDepartmentTotals(store, catalogue); // a file that cannot be written now
    }
}
