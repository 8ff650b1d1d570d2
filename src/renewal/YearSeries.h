#pragma once

#include "output/BarChart.h"

#include <QString>
#include <vector>

class Connection;

// The year at a glance: the orders and amounts of each subscription year per
// kind, from the order history (OrderHistory) and the order list as it is
// now. One computation for the chart window, its print and export, the CLI's
// `history --chart` and `status`: each year's sums are the history's and the
// order list's own (金额 as stored, added in the rows' order).
namespace YearSeries {

struct Year {
    int year = 0;
    bool inOrderList = false; // some of its orders are in the order list (not archived)
    int orders[3] = {};
    double amount[3] = {};
    double total() const { return amount[0] + amount[1] + amount[2]; }
};

// Every year the history or the order list holds, earliest first. Orders
// whose period names no year are left out.
std::vector<Year> of(const Connection& db);

// The chart of the amounts: one group per year (a year still in the order
// list marked "（当前）"), one series per kind (Kind::tabCaption).
BarChart chart(const std::vector<Year>& years);

} // namespace YearSeries
