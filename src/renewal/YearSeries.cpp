#include "renewal/YearSeries.h"

#include "renewal/OrderHistory.h"
#include "store/Kind.h"
#include "store/StoredOrder.h"

#include <algorithm>
#include <map>

namespace YearSeries {

std::vector<Year> of(const Connection& db)
{
    std::map<int, Year> years;
    const auto at = [&](int y) -> Year& {
        Year& entry = years[y];
        entry.year = y;
        return entry;
    };
    // The history first, then the order list: the order a year's sums are
    // added in is the one `history` uses for its own sums.
    if (OrderHistory::present(db)) {
        for (const int y : OrderHistory::years(db)) {
            for (int k = 0; k < Kind::Count; ++k) {
                const std::vector<OrderHistory::Row> rows = OrderHistory::rows(db, y, k);
                double sum = 0;
                for (const auto& r : rows)
                    sum += r.values.value(7).toDouble();
                Year& entry = at(y);
                entry.orders[k] += int(rows.size());
                entry.amount[k] += sum;
            }
        }
    }
    std::map<int, std::vector<double>> listed[3];
    for (const StoredOrder& o : StoredOrders::all(db)) {
        const int y = o.year();
        const int k = o.kind();
        if (y <= 0 || !Kind::isValid(k))
            continue;
        listed[k][y].push_back(o.amount());
    }
    for (int k = 0; k < Kind::Count; ++k) {
        for (const auto& [y, amounts] : listed[k]) {
            double sum = 0;
            for (const double a : amounts)
                sum += a;
            Year& entry = at(y);
            entry.inOrderList = true;
            entry.orders[k] += int(amounts.size());
            entry.amount[k] += sum;
        }
    }
    std::vector<Year> out;
    out.reserve(years.size());
    for (const auto& [y, entry] : years)
        out.push_back(entry);
    return out;
}

BarChart chart(const std::vector<Year>& years)
{
    BarChart c;
    c.title = QStringLiteral("历年订阅金额（元）");
    c.groupCaption = QStringLiteral("年度");
    for (int k = 0; k < Kind::Count; ++k)
        c.series << Kind::tabCaption(k);
    for (const Year& y : years) {
        c.groups << (y.inOrderList ? QStringLiteral("%1（当前）").arg(y.year)
                                   : QString::number(y.year));
        c.values.push_back({y.amount[0], y.amount[1], y.amount[2]});
    }
    return c;
}

} // namespace YearSeries
