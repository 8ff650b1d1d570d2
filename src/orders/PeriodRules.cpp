#include "orders/PeriodRules.h"

#include "common/AppError.h"
#include "common/NumberFormat.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace PeriodRules {

namespace {
// Orders for next year open in September.
constexpr int lastMonthOfCurrentYear = 8;

QString twoDigits(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// One month piece of a period text: a leading "0" at `pos` means the month is
// the single next character. QString::mid() clips at the end of the text, so a
// short text gives a shorter or empty piece rather than failing.
QString monthAt(const QString& text, int pos)
{
    if (pos < text.size() && text.at(pos) == QLatin1Char('0'))
        return text.mid(pos + 1, 1);
    return text.mid(pos, 2);
}
} // namespace

int subscriptionYear(const QDate& today)
{
    return today.month() <= lastMonthOfCurrentYear ? today.year() : today.year() + 1;
}

std::optional<int> earliestStartMonth(const QDate& today)
{
    if (today.month() <= lastMonthOfCurrentYear)
        return today.month() + 1;
    return std::nullopt;
}

std::optional<int> defaultStartMonth(const QDate& today)
{
    return earliestStartMonth(today);
}

bool wholeYearAllowed(int kind, int startMonth, int endMonth)
{
    return kind != 1 || (startMonth == 1 && endMonth == 12);
}

QString lastDay(int month)
{
    static const char* const days[12] = {"31", "28", "31", "30", "31", "30",
                                         "31", "31", "30", "31", "30", "31"};
    Q_ASSERT(month >= 1 && month <= 12);
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(days[month - 1]);
}

QString periodText(int year, int startMonth, int endMonth)
{
    return QString::number(year) + QLatin1Char('.') + twoDigits(startMonth) +
           QLatin1String(".01-") + twoDigits(endMonth) + QLatin1Char('.') + lastDay(endMonth);
}

PeriodMonths periodMonths(const QString& text)
{
    // Positions 6-7 and 12-13 (counting from 1) hold the months.
    return {monthAt(text, 5), monthAt(text, 11)};
}

namespace {
double computedAmount(int copies, int startMonth, int endMonth, double annualPrice,
                      double monthlyPrice)
{
    const double c = copies;
    if (startMonth == 1 && endMonth == 12)
        return c * annualPrice;
    const double months = endMonth - startMonth + 1;
    // A negative monthly price counts as none, like zero.
    if (monthlyPrice > 0)
        return (c * monthlyPrice) * months;
    return (c * (annualPrice / 12)) * months;
}
} // namespace

const QString AmountNotFiniteMessage = QStringLiteral(
    "金额超出范围：单价或份数过大，算不出金额。请检查这份报刊的价格和订阅份数，订单没有保存。");

double amount(int copies, int startMonth, int endMonth, double annualPrice, double monthlyPrice)
{
    const double a = computedAmount(copies, startMonth, endMonth, annualPrice, monthlyPrice);
    // An infinite or undefined amount would be stored, summed into every
    // footer and make every export fail; the order is refused instead.
    if (!std::isfinite(a))
        throw AppError(AmountNotFiniteMessage);
    return a;
}

QString priceText(double price, QChar decimalSeparator)
{
    return NumberFormat::general(price, decimalSeparator);
}

double priceValue(const QString& text, QChar decimalSeparator)
{
    QString plain = text.trimmed();
    if (decimalSeparator != QLatin1Char('.'))
        plain.replace(decimalSeparator, QLatin1Char('.'));
    // A group separator is never part of a price text; without this option
    // the C locale would read "1,5" as 15.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(plain, &ok);
    if (!ok)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "'%1' is not a valid floating point value")
                .arg(text));
    return value;
}

} // namespace PeriodRules
