#include "serials/UnitOrderRows.h"

#include "catalogue/CatalogueLookup.h"
#include "unit/UnitOrder.h"
#include "unit/UnitStore.h"

#include <climits>

namespace UnitOrderRows {

std::vector<SerialOrderRow> read(Connection& db, const SerialOrderValues& values)
{
    std::vector<SerialOrderRow> rows;
    const UnitStore store(db);
    // Most files hold no department's list.
    if (store.lineGroups().empty())
        return rows;
    const UnitOrder order = UnitOrder::of(store, values.catalogue());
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
            values.describe(r);
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

std::vector<SerialOrderRow> read(Connection& db)
{
    return read(db, SerialOrderValues(db));
}

} // namespace UnitOrderRows
