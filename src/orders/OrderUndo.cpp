#include "orders/OrderUndo.h"

#include "common/Text.h"
#include "store/Database.h"
#include "store/StoredSchema.h"

#include <QSet>

namespace {

QString orderName(const QString& command, const StoredOrder& order)
{
    return QStringLiteral("%1 %2 %3").arg(command, order.code(), Text::trimBlanks(order.title()));
}

} // namespace

qint64 OrderUndo::currentSerial() const
{
    const DataSet& orders = m_db.orders;
    if (!orders.isActive() || orders.currentRow() < 0)
        return 0;
    return orders.serial(orders.currentRow());
}

OrderUndo::Result OrderUndo::subscribe(int kind, OrderDialogPort& dialog,
                                       std::optional<OrderChange>& change)
{
    change.reset();
    const Result result = m_commands.subscribe(kind, dialog);
    if (result != Result::Done)
        return result;
    if (auto row = StoredOrders::bySerial(m_db.connection, currentSerial()))
        change = OrderChange{orderName(QStringLiteral("订阅"), *row), {}, {*row}};
    return result;
}

OrderUndo::Result OrderUndo::modify(int kind, OrderDialogPort& dialog,
                                    std::optional<OrderChange>& change)
{
    change.reset();
    const qint64 serial = currentSerial();
    const std::optional<StoredOrder> before = StoredOrders::bySerial(m_db.connection, serial);
    const Result result = m_commands.modify(kind, dialog);
    if (result != Result::Done || !before)
        return result;
    const std::optional<StoredOrder> after = StoredOrders::bySerial(m_db.connection, serial);
    if (after && after->values != before->values)
        change = OrderChange{orderName(QStringLiteral("修改"), *before), {*before}, {*after}};
    return result;
}

OrderUndo::Result OrderUndo::unsubscribe(std::optional<OrderChange>& change)
{
    change.reset();
    const std::optional<StoredOrder> before =
        StoredOrders::bySerial(m_db.connection, currentSerial());
    const Result result = m_commands.unsubscribe();
    if (result == Result::Done && before)
        change = OrderChange{orderName(QStringLiteral("退订"), *before), {*before}, {}};
    return result;
}

OrderListCommands::Cleared OrderUndo::clear(std::optional<OrderChange>& change)
{
    change.reset();
    DataSet& orders = m_db.orders;
    QSet<qint64> shown;
    if (orders.isActive()) {
        orders.fetchAll();
        for (int row = 0; row < orders.recordCount(); ++row)
            shown.insert(orders.serial(row));
    }
    // The rows as stored, read before they go; the clear deletes them only
    // while the file holds what the list shows.
    std::vector<StoredOrder> before;
    if (!shown.isEmpty())
        for (StoredOrder& o : StoredOrders::all(m_db.connection))
            if (shown.contains(o.serial))
                before.push_back(std::move(o));
    const OrderListCommands::Cleared cleared = m_commands.clear();
    if (cleared.result == Result::Done && !before.empty())
        change =
            OrderChange{QStringLiteral("清空 %1 条订单").arg(before.size()), std::move(before), {}};
    return cleared;
}

OrderUndo::Result OrderUndo::undo(OrderChange& change)
{
    return move(change.after, change.before);
}

OrderUndo::Result OrderUndo::redo(OrderChange& change)
{
    return move(change.before, change.after);
}

OrderUndo::Result OrderUndo::move(const std::vector<StoredOrder>& from,
                                  std::vector<StoredOrder>& to)
{
    DataSet& orders = m_db.orders;
    bool done = false;
    orders.disableControls();
    try {
        done = apply(m_db.connection, from, to);
        orders.reload(StoredSchema::code);
    } catch (...) {
        orders.reload(StoredSchema::code);
        orders.enableControls();
        throw;
    }
    // The row the change left (or brought back) becomes the current one.
    if (done && !to.empty()) {
        const qint64 serial = to.front().serial;
        for (int row = 0; row < orders.recordCount(); ++row)
            if (orders.serial(row) == serial) {
                orders.setCurrentRow(row);
                break;
            }
    }
    orders.enableControls();
    return done ? Result::Done : Result::ChangedElsewhere;
}

bool OrderUndo::apply(Connection& db, const std::vector<StoredOrder>& from,
                      std::vector<StoredOrder>& to)
{
    QSet<qint64> kept;
    for (const StoredOrder& o : to)
        kept.insert(o.serial);
    QHash<qint64, const StoredOrder*> replaced;
    for (const StoredOrder& o : from)
        replaced.insert(o.serial, &o);

    std::vector<StoredOrder> written = to;
    Connection::Transaction tx(db);
    StoredOrders::Writer writer(db);
    for (const StoredOrder& o : from)
        if (!kept.contains(o.serial) && !writer.remove(o))
            return false; // the transaction rolls back what was written
    std::vector<StoredOrder*> inserted;
    for (StoredOrder& o : written) {
        if (const StoredOrder* old = replaced.value(o.serial)) {
            if (!writer.replace(o.serial, old->values, o.values))
                return false;
        } else {
            inserted.push_back(&o);
        }
    }
    writer.insert(inserted);
    tx.commit();
    to = std::move(written);
    return true;
}
