#include "unit/UnitCharge.h"

#include "common/AppError.h"
#include "orders/OrderChecks.h"
#include "orders/PeriodRules.h"

#include <climits>

namespace UnitCharge {

Months monthsOf(const QString& period)
{
    Months m;
    const PeriodRules::PeriodMonths texts = PeriodRules::periodMonths(period);
    const std::optional<int> start = OrderChecks::integerValue(texts.start);
    const std::optional<int> end = OrderChecks::integerValue(texts.end);
    m.year = period.left(4);
    m.valid = start && end && *start >= 1 && *end <= 12 && *start <= *end;
    if (m.valid) {
        m.start = *start;
        m.end = *end;
    }
    return m;
}

std::optional<double> catalogueAmount(qint64 copies, const Months& months,
                                      const CatalogueLookup::Entry& entry)
{
    if (!months.valid)
        return std::nullopt;
    if (copies > INT_MAX)
        throw AppError(QStringLiteral("%1 份超出了能计算金额的范围").arg(copies));
    return PeriodRules::amount(int(copies), months.start, months.end, entry.annualPrice,
                               entry.monthlyPrice);
}

std::optional<double> catalogueAmount(qint64 copies, const QString& period,
                                      const CatalogueLookup::Entry& entry)
{
    return catalogueAmount(copies, monthsOf(period), entry);
}

} // namespace UnitCharge
