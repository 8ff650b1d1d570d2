#pragma once

#include "orders/Renewal.h"
#include "store/GridColumn.h"
#include "store/ValueTable.h"

#include <QString>

// The renewal report as a list the writers print and export: one row per
// order of the old year (renewed ones first, by kind, then those that cannot
// be renewed, each with its reason), then a subtotal per kind and the total,
// old and new.
namespace RenewalReport {

GridColumns columns();
ValueTable table(const Renewal::Plan& plan);

// "12.50%" / "-3.00%"; empty when the old amount was 0.
QString percentText(const Renewal::Line& line);
// A two-decimal amount, as the grids show amounts.
QString money(double amount);
// The page header's centre line: "续订报告 2011 → 2012".
QString title(const Renewal::Plan& plan);
// One line per kind with orders and one overall: the counts and sums.
QStringList totalsText(const Renewal::Plan& plan);

} // namespace RenewalReport
