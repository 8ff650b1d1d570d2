#include "unit/UnitOrder.h"

#include "unit/UnitCharge.h"
#include "unit/UnitStore.h"

#include <QHash>
#include <algorithm>

UnitOrder::UnitOrder(std::vector<UnitOrderLine> lines, const CatalogueLookup& catalogue)
{
    QHash<QString, size_t> sectionOf;
    for (UnitOrderLine& o : lines) {
        const CatalogueLookup::Entry* entry = catalogue.find(o.kind, o.code);
        o.unknownCode = entry == nullptr;
        QString sort = QStringLiteral("（目录中没有）");
        o.amount = o.listAmount;
        if (entry) {
            o.name = entry->title;
            sort = entry->sort.trimmed().isEmpty() ? QStringLiteral("（未分类）") : entry->sort;
            // The post office charges the total copies at the catalogue's
            // price; months that cannot be read keep the departments' amounts.
            if (const std::optional<double> a =
                    UnitCharge::catalogueAmount(o.copies, o.period, *entry))
                o.amount = *a;
        }
        auto s = sectionOf.find(sort);
        if (s == sectionOf.end()) {
            s = sectionOf.insert(sort, m_sections.size());
            m_sections.push_back({sort, {}, 0, 0});
        }
        m_sections[s.value()].lines.push_back(std::move(o));
    }
    std::sort(m_sections.begin(), m_sections.end(),
              [](const UnitOrderSection& a, const UnitOrderSection& b) { return a.sort < b.sort; });
    for (UnitOrderSection& s : m_sections) {
        std::sort(s.lines.begin(), s.lines.end(),
                  [](const UnitOrderLine& a, const UnitOrderLine& b) {
                      if (a.code != b.code)
                          return a.code < b.code;
                      if (a.kind != b.kind)
                          return a.kind < b.kind;
                      return a.period < b.period;
                  });
        for (const UnitOrderLine& o : s.lines) {
            s.copies += o.copies;
            s.amount += o.amount;
        }
        m_totalCopies += s.copies;
        m_totalAmount += s.amount;
    }
}

UnitOrder UnitOrder::of(const UnitStore& store, const CatalogueLookup& catalogue)
{
    std::vector<UnitOrderLine> lines;
    for (UnitStore::LineGroup& g : store.lineGroups()) {
        UnitOrderLine o;
        o.kind = g.kind;
        o.code = std::move(g.code);
        o.period = std::move(g.period);
        if (!catalogue.find(o.kind, o.code)) // else the catalogue's title
            o.name = store.firstTitle(o.kind, o.code, o.period);
        o.copies = g.copies;
        o.listAmount = g.amount;
        lines.push_back(std::move(o));
    }
    return UnitOrder(std::move(lines), catalogue);
}
