#include "store/OrderListTables.h"

#include "store/Database.h"
#include "store/WindowedTable.h"

namespace OrderListTables {

std::unique_ptr<WindowedTable> ordersOfKind(Database& db, int kind)
{
    return std::make_unique<WindowedTable>(db.adoDb, QStringLiteral("tOrder"),
                                           QStringLiteral("\"报刊类型\" = ?"),
                                           QVariantList{qint64(kind)});
}

DataSet& openCustomer(Database& db)
{
    db.qKh.openTable(QStringLiteral("KH"));
    return db.qKh;
}

} // namespace OrderListTables
