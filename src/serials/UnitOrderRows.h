#pragma once

#include "serials/SerialOrderReader.h"

#include <vector>

class Connection;

// The unit's consolidated order (UnitOrder::of: per code, kind and period the
// copies of every department) as orders the issue schedule reads, so the mail
// room expects, checks in and claims what the post office sends for the
// departments as it does for the clerk's own orders.
namespace UnitOrderRows {

// One row per line of the consolidated order, described by `values` as the
// clerk's own orders are (catalogue values by kind, code and title, and the
// clerk's pattern); rowid 0 (no order row holds it). Empty when the file
// holds no department's list. ExpectedIssues::forOrders adds up the copies of
// the same code, title, kind and period, so a periodical the clerk and the
// departments both take is one subscription
// (SerialOrderReader::readWithUnitLines reads both).
std::vector<SerialOrderRow> read(Connection& db, const SerialOrderValues& values);
// The same with the file's own values.
std::vector<SerialOrderRow> read(Connection& db);

} // namespace UnitOrderRows
