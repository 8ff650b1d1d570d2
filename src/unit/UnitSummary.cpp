#include "unit/UnitSummary.h"

#include "unit/UnitCharge.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

using UnitCharge::catalogueAmount;
using UnitCharge::Months;
using UnitCharge::monthsOf;

// Marks the lines of one code and kind whose months overlap another's: in
// O(n log n) for n lines, whatever the codes repeat. Lines whose months
// cannot be read overlap those with the same period text; the others
// overlap within a year when their month ranges meet.
template <typename Line> void markOverlaps(std::vector<Line>& lines, size_t from, size_t to)
{
    struct Span {
        QString year;
        int start;
        int end;
        size_t at;
    };
    std::vector<Span> spans;
    std::vector<std::pair<QString, size_t>> unread;
    for (size_t i = from; i < to; ++i) {
        const Months m = monthsOf(lines[i].line.period);
        if (m.valid)
            spans.push_back({m.year, m.start, m.end, i});
        else
            unread.emplace_back(lines[i].line.period, i);
    }
    std::sort(unread.begin(), unread.end());
    for (size_t i = 0; i + 1 < unread.size(); ++i)
        if (unread[i].first == unread[i + 1].first)
            lines[unread[i].second].duplicate = lines[unread[i + 1].second].duplicate = true;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.year != b.year ? a.year < b.year : a.start < b.start;
    });
    // Sorted by start within a year: a span meets a later one exactly when
    // it meets the next, and an earlier one exactly when an earlier end
    // reaches its start.
    int reach = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const bool newYear = i == 0 || spans[i].year != spans[i - 1].year;
        if (newYear)
            reach = 0;
        const bool meetsEarlier = !newYear && spans[i].start <= reach;
        const bool meetsNext = i + 1 < spans.size() && spans[i + 1].year == spans[i].year &&
                               spans[i + 1].start <= spans[i].end;
        if (meetsEarlier || meetsNext)
            lines[spans[i].at].duplicate = true;
        reach = std::max(reach, spans[i].end);
    }
}

// The code has to be compared first: chargeLines looks for overlaps among neighbours of one code
// and stops at the first different one.
bool lineBefore(const UnitLine& a, const UnitLine& b)
{
    if (a.code != b.code)
        return a.code < b.code;
    if (a.kind != b.kind)
        return a.kind < b.kind;
    return a.period < b.period;
}

// A line with a unit price is judged by the prices it has and its amount is not looked at. Without
// either price the charged amount decides: 120.00 against 119.99 differs, a rounding trace below
// half a cent does not. With no charge to compare, the answer is false.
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
    // Built after the sort because it maps an id to a position; sorting m_departments again later
    // would send lines to the wrong department.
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
        t.copies += dl.line.copies;
        t.amount += dl.amount;
    }
    // Sorted by code and kind: the lines of one are neighbours.
    for (size_t from = 0; from < t.lines.size();) {
        size_t to = from + 1;
        while (to < t.lines.size() && t.lines[to].line.code == t.lines[from].line.code &&
               t.lines[to].line.kind == t.lines[from].line.kind)
            ++to;
        if (to - from > 1)
            markOverlaps(t.lines, from, to);
        from = to;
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

// The pointer leads into m_departments and is good only as long as this summary exists; an unknown
// id gives nullptr.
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
    // store.lines() returns a vector of its own, so its lines can be moved out instead of copied.
    std::vector<Line> lines;
    for (UnitStore::StoredLine& l : store.lines())
        lines.push_back({l.department, std::move(l.line)});
    return UnitSummary(departments, lines, catalogue);
}
