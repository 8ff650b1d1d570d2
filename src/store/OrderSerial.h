#pragma once

#include <QString>

class Connection;

// Every order row is named by a serial number that the file never gives out
// twice, kept in a table beside the order list: order_serial(serial, row),
// where row is the order's rowid. The engine reuses the rowid of a deleted
// row for the next insert, so a rowid alone may name another order by the
// time a change is posted; the serial cannot. Triggers on the order list
// give every inserted row its serial, whichever program inserts it, and
// drop it with the row.
//
// The table, its triggers and the schema version (table schema_version, one
// row per part) are created or repaired in one transaction.
namespace OrderSerial {

QString table(); // "order_serial"
// The version of this part that ensure() installs.
int version();

// Makes sure the file has the serial table, its triggers and a serial for
// every order row; writes only when something is missing. Returns whether the
// file has them afterwards: false when it cannot be written (a read-only
// file), in which case nothing was changed and orders are named by their
// rowid and contents alone.
bool ensure(Connection& db);
// The same for a command that changes orders: throws the engine's error (the
// file and the system's reason: a full disk, a read-only file) when the file
// does not have them and cannot be given them.
void require(Connection& db);
// The file has the serial table (it may have been made by ensure() in
// another program).
bool present(const Connection& db);

} // namespace OrderSerial
