#include "unit/UnitCharts.h"

namespace UnitCharts {

BarChart departments(const std::vector<UnitDepartmentTotal>& totals)
{
    BarChart c;
    c.title = QStringLiteral("各部门订阅金额与预算");
    c.groupCaption = QStringLiteral("部门");
    c.series = {QStringLiteral("金额"), QStringLiteral("预算")};
    c.withTotal = false;
    for (const UnitDepartmentTotal& t : totals) {
        c.groups << t.name;
        c.values.push_back({t.amount, t.budget.value_or(0)});
    }
    return c;
}

BarChart categories(const UnitOrder& order)
{
    BarChart c;
    c.title = QStringLiteral("各报刊种类订阅金额");
    c.groupCaption = QStringLiteral("报刊种类");
    c.series = {QStringLiteral("金额")};
    c.withTotal = false;
    for (const UnitOrderSection& s : order.sections()) {
        c.groups << s.sort;
        c.values.push_back({s.amount});
    }
    return c;
}

} // namespace UnitCharts
