#include "unit/UnitCharge.h"

#include "common/AppError.h"
#include "orders/OrderChecks.h"
#include "orders/PeriodRules.h"

#include <QHash>
#include <climits>
#include <cmath>
#include <cstring>

namespace UnitCharge {

double listedPrice(double price)
{
    // The round trip depends on the price alone, and a catalogue repeats few
    // prices: each is worked out once per thread.
    if (!std::isfinite(price))
        return price; // refused by the amount rule as it is
    thread_local QHash<quint64, double> listed;
    quint64 bits = 0;
    std::memcpy(&bits, &price, sizeof bits);
    const auto it = listed.constFind(bits);
    if (it != listed.constEnd())
        return *it;
    const QChar sep(QLatin1Char('.'));
    const double value = PeriodRules::priceValue(PeriodRules::priceText(price, sep), sep);
    listed.insert(bits, value);
    return value;
}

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
    return PeriodRules::amount(int(copies), months.start, months.end,
                               listedPrice(entry.annualPrice), listedPrice(entry.monthlyPrice));
}

std::optional<double> catalogueAmount(qint64 copies, const QString& period,
                                      const CatalogueLookup::Entry& entry)
{
    return catalogueAmount(copies, monthsOf(period), entry);
}

} // namespace UnitCharge
