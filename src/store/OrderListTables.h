#pragma once

#include <memory>

class Database;
class DataSet;
class WindowedTable;

// Where the order list of one kind is read from: the order table's rows of
// that kind and the customer record. The writers' side (export, print) reads
// the orders a window at a time, so a list of any length is held in the same
// memory.
namespace OrderListTables {

// The orders of `kind` in the file `db` has opened (Database::openFile), in
// the order the window's order list shows them (rowid order).
std::unique_ptr<WindowedTable> ordersOfKind(Database& db, int kind);

// Opens the customer data set of `db` on its table and returns it.
DataSet& openCustomer(Database& db);

} // namespace OrderListTables
