#include "unit/UnitLineCheck.h"

#include "catalogue/CatalogueBuilder.h"
#include "orders/PeriodRules.h"
#include "store/Kind.h"

#include <cmath>

namespace UnitLineCheck {

const double maxAmount = CatalogueBuilder::maxPrice;

namespace {

bool isBidiControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool isInvisibleControl(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || isBidiControl(c) || c == 0x2028 ||
           c == 0x2029 || c == 0xFEFF;
}

} // namespace

QString cleanedName(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.unicode() < 0x20) {
            out += QChar(0x2400 + c.unicode());
        } else if (c.unicode() == 0x7F) {
            out += QChar(0x2421);
        } else if (c.isSurrogate() || isInvisibleControl(c.unicode())) { // unpaired
            out += QChar(0xFFFD);
        } else {
            out += c;
        }
    }
    return out;
}

QString periodProblem(const QString& period)
{
    QString bad = QStringLiteral("订期“%1”不是“年.月.日-月.日”的形式（如 2025.01.01-12.31）")
                      .arg(cleanedName(period.left(40)));
    if (period.size() != 16 || period.at(4) != u'.' || period.at(10) != u'-')
        return bad;
    bool ok = false;
    const int year = period.left(4).toInt(&ok);
    if (!ok || year < 1900)
        return bad;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15})
        if (period.at(i) < u'0' || period.at(i) > u'9')
            return bad;
    const int start = period.mid(5, 2).toInt();
    const int end = period.mid(11, 2).toInt();
    if (start < 1 || start > 12 || end < 1 || end > 12)
        return QStringLiteral("订期“%1”的月份不在 1 到 12 之间").arg(period);
    if (start > end)
        return QStringLiteral("订期“%1”的起月在止月之后").arg(period);
    if (period != PeriodRules::periodText(year, start, end))
        return QStringLiteral("订期“%1”的日期不对：应从起月的 1 日到止月的最后一天（%2）")
            .arg(period, PeriodRules::periodText(year, start, end));
    return {};
}

QString amountProblem(double amount)
{
    if (!std::isfinite(amount) || amount < 0 || amount > maxAmount)
        return QStringLiteral("金额“%1”不是 0 到 %2 之间的数")
            .arg(QString::number(amount, 'g', 15), QString::number(maxAmount, 'f', 0));
    return {};
}

QString problem(UnitLine& line)
{
    const QString& code = line.code;
    if (code.isEmpty())
        return QStringLiteral("没有报刊代号");
    if (code.size() > maxCodeLength)
        return QStringLiteral("报刊代号超过 %1 个字符").arg(maxCodeLength);
    for (const QChar c : code)
        if (isInvisibleControl(c.unicode()) || c.isSurrogate())
            return QStringLiteral("报刊代号“%1”含有控制字符").arg(cleanedName(code));
    if (line.name.size() > maxTextLength)
        return QStringLiteral("报刊名称超过 %1 个字符").arg(maxTextLength);
    line.name = cleanedName(line.name);
    if (line.copies < 1 || line.copies > maxCopies)
        return QStringLiteral("份数“%1”不是 1 到 %2 的整数").arg(line.copies).arg(maxCopies);
    if (!Kind::isValid(line.kind))
        return QStringLiteral("报刊类型不是 0、1 或 2");
    if (QString p = periodProblem(line.period); !p.isEmpty())
        return p;
    for (const std::optional<double>& price : {line.annualPrice, line.monthlyPrice})
        if (price && (!std::isfinite(*price) || *price < 0 || *price > maxAmount))
            return QStringLiteral("价格“%1”不是 0 到 %2 之间的数")
                .arg(QString::number(*price, 'g', 15), QString::number(maxAmount, 'f', 0));
    return amountProblem(line.amount);
}

} // namespace UnitLineCheck
