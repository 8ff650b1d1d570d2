#include "orders/OrderChecks.h"

#include "orders/PeriodRules.h"

#include <limits>

#include <QCoreApplication>

namespace OrderChecks {

namespace {

// Thrown inside check() by the first text that does not convert; caught
// there and turned into a ConversionError result. Using an exception keeps the
// checks below in the short-circuit order the dialog evaluates them in.
struct NotAnInteger {
    QString text;
};

int valueOf(const QString& text)
{
    const std::optional<int> value = integerValue(text);
    if (!value)
        throw NotAnInteger{text};
    return *value;
}

// Empty after removing leading and trailing blanks and control characters.
bool isBlank(const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() > 0x20)
            return false;
    }
    return true;
}

using Rule = CheckResult::Rule;

CheckResult refuse(const QString& message, OrderField focus, Rule rule)
{
    return {CheckResult::Outcome::Refused, message, focus, rule};
}

const QString deadlineMessage = QStringLiteral("输入的起订日期已截止订阅。");
const QString copiesMessage = QStringLiteral("请输入订阅份数。");
const QString monthMessage = QStringLiteral("输入订阅日期有误。");
const QString wholeYearMessage = QStringLiteral("温馨提示：自办发行报刊只能订全年。");

CheckResult runChecks(const QString& copies, const QString& startMonth, const QString& endMonth,
                      int orderKind, const QDate& today)
{
    // 1. Deadline. The start month is converted without an emptiness test, so
    //    an empty field is a conversion error here, not a refusal.
    const std::optional<int> earliest = PeriodRules::earliestStartMonth(today);
    if (earliest && valueOf(startMonth) < *earliest)
        return refuse(deadlineMessage, OrderField::StartMonth, Rule::Deadline);

    // 2. Copies; the emptiness test comes first and spares the conversion.
    if (isBlank(copies) || valueOf(copies) < 1)
        return refuse(copiesMessage, OrderField::Copies, Rule::Copies);

    // 3. Start month.
    if (isBlank(startMonth) || valueOf(startMonth) > 12 || valueOf(startMonth) < 1)
        return refuse(monthMessage, OrderField::StartMonth, Rule::Months);

    // 4. End month; the end text is converted before the start text is reread.
    if (isBlank(endMonth) || valueOf(endMonth) > 12 || valueOf(endMonth) < 1 ||
        valueOf(endMonth) < valueOf(startMonth))
        return refuse(monthMessage, OrderField::EndMonth, Rule::Months);

    // 5. Whole-year rule for self-distributed periodicals.
    const int start = valueOf(startMonth);
    const int end = valueOf(endMonth);
    if (!PeriodRules::wholeYearAllowed(orderKind, start, end))
        return refuse(wholeYearMessage, start == 1 ? OrderField::EndMonth : OrderField::StartMonth,
                      Rule::WholeYear);

    return {};
}

} // namespace

std::optional<int> integerValue(const QString& text)
{
    int i = 0;
    const int size = int(text.size());
    while (i < size && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < size && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == size)
        return std::nullopt; // empty, blanks only, or a lone sign
    // Accumulate in 64 bits and stop as soon as the magnitude leaves the
    // 32-bit range, so any number of digits is safe.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    qint64 magnitude = 0;
    for (; i < size; ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch < u'0' || ch > u'9')
            return std::nullopt; // also rejects trailing blanks and non-ASCII digits
        magnitude = magnitude * 10 + (ch - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return int(negative ? -magnitude : magnitude);
}

QString conversionMessage(const QString& text)
{
    return QCoreApplication::translate("vedosys-cli", "'%1' is not a valid integer value")
        .arg(text);
}

CheckResult check(const QString& copies, const QString& startMonth, const QString& endMonth,
                  int orderKind, const QDate& today)
{
    try {
        return runChecks(copies, startMonth, endMonth, orderKind, today);
    } catch (const NotAnInteger& failure) {
        return {CheckResult::Outcome::ConversionError, conversionMessage(failure.text),
                OrderField::Copies};
    }
}

} // namespace OrderChecks
