#pragma once

#include "output/BarChart.h"
#include "unit/UnitDepartmentTotals.h"
#include "unit/UnitOrder.h"

#include <vector>

// The unit's summary at a glance, as numbers for the chart window: the same
// sums the summary window lists, never summed again here.
namespace UnitCharts {

// One group per department (in the totals' order), two bars: 金额 (the
// department's charged total, as in the departments' list) and 预算 (0, no
// bar, where none is set). No total column: amount and budget do not add.
BarChart departments(const std::vector<UnitDepartmentTotal>& totals);

// One group per 报刊种类 section of the consolidated order (in its order),
// one bar: the section's 金额, the subtotal the order shows; the bars add up
// to the order's 总计.
BarChart categories(const UnitOrder& order);

} // namespace UnitCharts
