#pragma once

#include "orders/OrderListCommands.h"
#include "store/StoredOrder.h"

#include <QString>
#include <optional>
#include <vector>

class Database;
class OrderDialogPort;

// A change the window made to the order list, kept so that it can be taken
// back and made again: the order rows it replaced and the rows it left, each
// named by its serial and holding its values exactly as stored. 订阅 leaves
// one row where there was none, 退订 and 清空 leave none where there were
// some, 修改 leaves the same row (its serial) with other values.
struct OrderChange {
    QString name; // "退订 16-497 北方旅游文艺", for the menu entry
    std::vector<StoredOrder> before;
    std::vector<StoredOrder> after;
};

// The order list commands (OrderListCommands), each recording the change it
// made, and the change taken back (undo) or made again (redo). Taking back
// is itself a change to the file, checked as every change is: in one
// transaction the rows the change left are deleted or given back their
// values only while each still holds exactly what was written (by its
// serial and every value), and the rows it replaced are inserted again with
// their values bound as they were read (the amount's bits unchanged). Rows
// inserted again get new serials, never the old ones; the change keeps the
// new serials, so the next redo or undo names them. When a row no longer
// holds what the window wrote, nothing is written, the order list is read
// again and the result is ChangedElsewhere.
class OrderUndo {
public:
    using Result = OrderListCommands::Result;

    OrderUndo(Database& db, OrderListCommands& commands) : m_db(db), m_commands(commands) {}

    // The commands as OrderListCommands runs them; `change` gets what was
    // changed when the result is Done (and something was changed).
    Result subscribe(int kind, OrderDialogPort& dialog, std::optional<OrderChange>& change);
    Result modify(int kind, OrderDialogPort& dialog, std::optional<OrderChange>& change);
    Result unsubscribe(std::optional<OrderChange>& change);
    OrderListCommands::Cleared clear(std::optional<OrderChange>& change);

    // Puts the file back from change.after to change.before.
    Result undo(OrderChange& change);
    // Puts the file on again from change.before to change.after.
    Result redo(OrderChange& change);

    // Makes the file go from the rows `from` to the rows `to` (see above),
    // on the order list's connection, without reading the data set again.
    // Returns false, writing nothing, when a row of `from` no longer holds
    // its values; otherwise the rows of `to` that were inserted carry their
    // new serials and rowids.
    static bool apply(Connection& db, const std::vector<StoredOrder>& from,
                      std::vector<StoredOrder>& to);

private:
    Result move(const std::vector<StoredOrder>& from, std::vector<StoredOrder>& to);
    qint64 currentSerial() const;

    Database& m_db;
    OrderListCommands& m_commands;
};
