#include "unit/UnitSummary.h"

#include "unit/UnitCharge.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

using UnitCharge::catalogueAmount;
using UnitCharge::Months;
using UnitCharge::monthsOf;

bool overlaps(const UnitLine& a, const UnitLine& b)
{
    if (a.kind != b.kind || a.code != b.code)
        return false;
    const Months ma = monthsOf(a.period);
    const Months mb = monthsOf(b.period);
    if (!ma.valid || !mb.valid)
        return a.period == b.period;
    return ma.year == mb.year && ma.start <= mb.end && mb.start <= ma.end;
}

bool lineBefore(const UnitLine& a, const UnitLine& b)
{
    if (a.code != b.code)
        return a.code < b.code;
    if (a.kind != b.kind)
        return a.kind < b.kind;
    return a.period < b.period;
}

bool priceDiffers(const UnitLine& l, const CatalogueLookup::Entry& entry,
                  const std::optional<double>& charged)
{
    const auto differs = [](double a, double b) { return std::fabs(a - b) > 1e-9; };
    if (l.annualPrice || l.monthlyPrice)
        return (l.annualPrice && differs(*l.annualPrice, entry.annualPrice)) ||
               (l.monthlyPrice && differs(*l.monthlyPrice, entry.monthlyPrice));
    // An exported list holds only the amount: compared to the cent.
    return charged && std::fabs(*charged - l.amount) >= 0.005;
}

} // namespace

UnitSummary::UnitSummary(const std::vector<Department>& departments, const std::vector<Line>& lines,
                         const CatalogueLookup& catalogue)
{
    QHash<qint64, size_t> index;
    for (const Department& d : departments) {
        DepartmentTotal t;
        t.department = d;
        m_departments.push_back(std::move(t));
    }
    std::sort(m_departments.begin(), m_departments.end(),
              [](const DepartmentTotal& a, const DepartmentTotal& b) {
                  return a.department.name < b.department.name;
              });
    for (size_t i = 0; i < m_departments.size(); ++i)
        index.insert(m_departments[i].department.id, i);
    for (const Line& l : lines) {
        const auto it = index.constFind(l.department);
        if (it == index.cend())
            continue; // a line whose department is not listed is not summed
        DepartmentLine dl;
        dl.line = l.line;
        m_departments[it.value()].lines.push_back(std::move(dl));
    }
    chargeLines(catalogue);
    consolidate(catalogue);
}

void UnitSummary::chargeDepartment(DepartmentTotal& t, const CatalogueLookup& catalogue)
{
    std::stable_sort(t.lines.begin(), t.lines.end(),
                     [](const DepartmentLine& a, const DepartmentLine& b) {
                         return lineBefore(a.line, b.line);
                     });
    for (size_t i = 0; i < t.lines.size(); ++i) {
        DepartmentLine& dl = t.lines[i];
        const CatalogueLookup::Entry* entry = catalogue.find(dl.line.kind, dl.line.code);
        dl.unknownCode = entry == nullptr;
        if (entry) // the catalogue's title, as the consolidated order shows it
            dl.line.name = entry->title;
        const std::optional<double> charged =
            entry ? catalogueAmount(dl.line.copies, dl.line.period, *entry) : std::nullopt;
        dl.amount = charged.value_or(dl.line.amount);
        dl.priceDiffers = entry && priceDiffers(dl.line, *entry, charged);
        // Sorted by code: the lines of one code are neighbours.
        for (size_t j = i + 1; j < t.lines.size() && t.lines[j].line.code == dl.line.code; ++j)
            if (overlaps(dl.line, t.lines[j].line))
                dl.duplicate = t.lines[j].duplicate = true;
        t.copies += dl.line.copies;
        t.amount += dl.amount;
    }
    if (t.department.budget)
        t.remaining = *t.department.budget - t.amount;
}

void UnitSummary::chargeLines(const CatalogueLookup& catalogue)
{
    for (DepartmentTotal& t : m_departments)
        chargeDepartment(t, catalogue);
}

UnitSummary::DepartmentTotal UnitSummary::checkedList(const UnitList& list,
                                                      const CatalogueLookup& catalogue)
{
    DepartmentTotal t;
    t.department.name = list.department;
    for (const UnitLine& l : list.lines) {
        DepartmentLine dl;
        dl.line = l;
        t.lines.push_back(std::move(dl));
    }
    chargeDepartment(t, catalogue);
    return t;
}

void UnitSummary::consolidate(const CatalogueLookup& catalogue)
{
    // Code, kind and period -> the consolidated line.
    QHash<QString, size_t> byKey;
    std::vector<OrderLine> lines;
    for (const DepartmentTotal& t : m_departments) {
        for (const DepartmentLine& dl : t.lines) {
            const UnitLine& l = dl.line;
            const QString key =
                l.code + QChar(0x1f) + QString::number(l.kind) + QChar(0x1f) + l.period;
            auto it = byKey.find(key);
            if (it == byKey.end()) {
                OrderLine o;
                o.kind = l.kind;
                o.code = l.code;
                o.name = l.name;
                o.period = l.period;
                it = byKey.insert(key, lines.size());
                lines.push_back(std::move(o));
            }
            OrderLine& o = lines[it.value()];
            o.copies += l.copies;
            o.listAmount += l.amount;
            // Lines come by department name: a department's share is last.
            if (!o.shares.empty() && o.shares.back().department == t.department.id)
                o.shares.back().copies += l.copies;
            else
                o.shares.push_back({t.department.id, l.copies});
        }
    }
    m_order = UnitOrder(std::move(lines), catalogue);
}

const UnitSummary::DepartmentTotal* UnitSummary::department(qint64 id) const
{
    for (const DepartmentTotal& t : m_departments)
        if (t.department.id == id)
            return &t;
    return nullptr;
}

UnitSummary UnitSummary::of(const UnitStore& store, const CatalogueLookup& catalogue)
{
    std::vector<Department> departments;
    for (const UnitStore::Department& d : store.departments())
        departments.push_back({d.id, d.name, d.budget});
    std::vector<Line> lines;
    for (UnitStore::StoredLine& l : store.lines())
        lines.push_back({l.department, std::move(l.line)});
    return UnitSummary(departments, lines, catalogue);
}
