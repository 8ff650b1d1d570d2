#include "serials/UnitOrderRows.h"

#include "catalogue/CatalogueLookup.h"
#include "unit/UnitOrder.h"
#include "unit/UnitStore.h"

#include <climits>

namespace UnitOrderRows {

std::vector<SerialOrderRow> read(Connection& db)
{
    std::vector<SerialOrderRow> rows;
    const UnitStore store(db);
    // Most files hold no department's list: no catalogue is read for them.
    if (store.lineGroups().empty())
        return rows;
    const CatalogueLookup catalogue(db);
    const UnitOrder order = UnitOrder::of(store, catalogue);
    for (const UnitOrderSection& section : order.sections()) {
        for (const UnitOrderLine& line : section.lines) {
            if (line.copies <= 0)
                continue;
            SerialOrderRow r;
            r.code = line.code;
            r.title = line.name;
            r.kind = line.kind;
            r.period = line.period;
            r.copies = int(qMin<qint64>(line.copies, INT_MAX));
            if (const CatalogueLookup::Entry* e = catalogue.find(r.kind, r.code)) {
                r.inCatalogue = true;
                r.frequency = e->frequency;
                r.publishDay = e->publishingDays;
                r.unitPrice = e->hasIssuePrice ? QVariant(e->issuePrice) : QVariant();
                r.annualPrice = e->hasAnnualPrice ? QVariant(e->annualPrice) : QVariant();
            }
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

std::vector<SerialOrderRow> withUnitLines(Connection& db, std::vector<SerialOrderRow> own)
{
    std::vector<SerialOrderRow> unit = read(db);
    own.reserve(own.size() + unit.size());
    for (SerialOrderRow& r : unit)
        own.push_back(std::move(r));
    return own;
}

} // namespace UnitOrderRows
