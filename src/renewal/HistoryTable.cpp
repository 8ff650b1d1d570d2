#include "renewal/HistoryTable.h"

#include "store/StoredOrder.h"

namespace HistoryTable {

ValueTable table(const std::vector<OrderHistory::Row>& rows)
{
    const QStringList& names = StoredOrders::columns();
    const FieldKind kinds[] = {FieldKind::Text,    FieldKind::Text, FieldKind::Integer,
                               FieldKind::Integer, FieldKind::Text, FieldKind::Float,
                               FieldKind::Float,   FieldKind::Float};
    std::vector<ValueTable::Field> fields;
    fields.reserve(size_t(names.size()) + 2);
    for (int i = 0; i < names.size(); ++i)
        fields.push_back({names.at(i), kinds[i]});
    fields.push_back({QStringLiteral("订阅年度"), FieldKind::Integer});
    fields.push_back({QStringLiteral("归档时间"), FieldKind::Text});
    ValueTable t(std::move(fields));
    t.reserve(int(rows.size()));
    for (const OrderHistory::Row& r : rows)
        t.addRow(r.values + QVariantList{qint64(r.year), r.archived});
    return t;
}

} // namespace HistoryTable
