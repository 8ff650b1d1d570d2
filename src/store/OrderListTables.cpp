/*
 * Points readers at the open file's order data: a windowed read whose kind is a bound parameter,
 * and the customer data set, which is returned by reference and stays part of `db`.
 */
#include "store/OrderListTables.h"

#include "store/Database.h"
#include "store/StoredSchema.h"
#include "store/WindowedTable.h"

namespace OrderListTables {

std::unique_ptr<WindowedTable> ordersOfKind(Database& db, int kind)
{
    return std::make_unique<WindowedTable>(db.connection, StoredSchema::orderTable,
                                           QLatin1Char('"') + StoredSchema::kind +
                                               QStringLiteral("\" = ?"),
                                           QVariantList{qint64(kind)});
}

DataSet& openCustomer(Database& db)
{
    db.customer.openTable(StoredSchema::customerTable);
    return db.customer;
}

} // namespace OrderListTables
