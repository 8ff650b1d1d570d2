#pragma once

#include "renewal/OrderHistory.h"
#include "store/ValueTable.h"

// A year of the order history as the order grid's columns read it (see
// OrderGrid), for the history window, its print and its export.
namespace HistoryTable {

ValueTable table(const std::vector<OrderHistory::Row>& rows);

} // namespace HistoryTable
