#include "renewal/SubscriptionCalendar.h"

#include "common/AppError.h"
#include "orders/PeriodRules.h"
#include "renewal/Renewal.h"

#include <QRegularExpression>

namespace SubscriptionCalendar {

namespace {
constexpr int ordersOpenMonth = 9; // PeriodRules: next year's orders from September

const QString key = QStringLiteral("Subscription/Deadline");
} // namespace

DeadlineError::DeadlineError(const QString& value, const QString& reason,
                             const QString& chineseReason)
    : AppError(QStringLiteral("%1: '%2' %3").arg(key, value, reason)),
      m_shown(QStringLiteral("设置 %1 的值“%2”%3").arg(key, value, chineseReason))
{
}

std::optional<MonthDay> parseDeadline(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        throw DeadlineError(t, QStringLiteral("is not a month and day such as 11-25"),
                            QStringLiteral("不是“月-日”（如 11-25）"));
    const MonthDay md{m.captured(1).toInt(), m.captured(2).toInt()};
    // A leap year, so that 02-29 passes the day check (it is refused below anyway).
    if (!QDate(2000, md.month, md.day).isValid())
        throw DeadlineError(t, QStringLiteral("is not a day of the year"),
                            QStringLiteral("不是一年中的日子"));
    if (md.month < ordersOpenMonth)
        throw DeadlineError(t, QStringLiteral("is before September, when next year's orders open"),
                            QStringLiteral("早于九月：明年的报刊从九月开始征订"));
    return md;
}

QDate deadlineFor(const QDate& today, const MonthDay& deadline)
{
    const int year = PeriodRules::subscriptionYear(today) - 1;
    QDate d(year, deadline.month, deadline.day);
    if (!d.isValid())
        d = QDate(year, deadline.month, 1).addMonths(1).addDays(-1);
    return d;
}

QStringList lines(const State& state)
{
    QStringList out;
    if (state.today.month() < ordersOpenMonth)
        return out; // the orders taken now are this year's: no deadline ahead
    const int year = PeriodRules::subscriptionYear(state.today);
    if (state.deadline) {
        const QDate d = deadlineFor(state.today, *state.deadline);
        const qint64 days = state.today.daysTo(d);
        if (days < 0)
            return out;
        const QString when =
            days == 0 ? QStringLiteral("今天截止") : QStringLiteral("还有 %1 天").arg(days);
        out << QStringLiteral("%1年度报刊征订截止：%2月%3日，%4")
                   .arg(year)
                   .arg(d.month())
                   .arg(d.day())
                   .arg(when);
    }
    if (state.renewalPending)
        out << QStringLiteral("去年的订单还没有续订（业务 → 续订）");
    return out;
}

bool renewalPending(const Connection& db, const QDate& today)
{
    if (today.month() < ordersOpenMonth)
        return false;
    return Renewal::latestPastYear(db, today).has_value();
}

} // namespace SubscriptionCalendar
