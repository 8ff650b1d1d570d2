#pragma once

#include "serials/SerialOrderReader.h"

#include <vector>

class Connection;

// The unit's consolidated order (UnitOrder::of: per code, kind and period the
// copies of every department) as orders the issue schedule reads, so the mail
// room expects, checks in and claims what the post office sends for the
// departments as it does for the clerk's own orders.
namespace UnitOrderRows {

// One row per line of the consolidated order, with the catalogue values of
// its kind and code as SerialOrderReader reads them; rowid 0 (no order row
// holds it). Empty when the file holds no department's list.
std::vector<SerialOrderRow> read(Connection& db);

// The clerk's own orders (`own`) and the unit's lines as one list:
// ExpectedIssues::forOrders adds up the copies of the same code, kind and
// period, so a periodical the clerk and the departments both take is one
// subscription.
std::vector<SerialOrderRow> withUnitLines(Connection& db, std::vector<SerialOrderRow> own);

} // namespace UnitOrderRows
