#include "serials/CheckIn.h"

#include "common/AppError.h"
#include "common/Clock.h"
#include "serials/UnitOrderRows.h"

namespace {

// How long before its expected day an issue may come: a monthly's next
// number is often in the post before its month starts.
constexpr int maxDaysEarly = 31;

} // namespace

IssueLog::Key CheckIn::DueIssue::key() const
{
    return {issue.code, issue.kind, issue.period, issue.expected};
}

CheckIn::CheckIn(Connection& db, Grace grace) : m_db(db), m_grace(grace), m_log(db) {}

void CheckIn::reload()
{
    // The clerk's own orders and the lines the unit orders for its departments.
    m_orders = UnitOrderRows::withUnitLines(m_db, SerialOrderReader::read(m_db));
    m_received = m_log.received();
    m_claimed = m_log.claimed();
}

QDate CheckIn::lateAfter(const ExpectedIssues::Issue& issue) const
{
    return issue.expected.addDays(issue.frequent ? m_grace.frequentDays : m_grace.otherDays);
}

CheckIn::Status CheckIn::statusOf(const DueIssue& d, const QDate& asOf) const
{
    if (d.received.copies >= d.issue.copies)
        return Status::Received;
    if (asOf > lateAfter(d.issue))
        return Status::Late;
    return d.received.copies > 0 ? Status::Partial : Status::Waiting;
}

std::vector<CheckIn::DueIssue> CheckIn::withLog(std::vector<ExpectedIssues::Issue> issues,
                                                const QDate& asOf) const
{
    std::vector<DueIssue> due;
    due.reserve(issues.size());
    for (ExpectedIssues::Issue& i : issues) {
        DueIssue d;
        d.issue = std::move(i);
        const QString key = d.key().text();
        d.received = m_received.value(key);
        d.claimed = m_claimed.value(key);
        d.status = statusOf(d, asOf);
        due.push_back(std::move(d));
    }
    return due;
}

std::vector<CheckIn::DueIssue> CheckIn::due(const QDate& until, const QString& code) const
{
    return withLog(ExpectedIssues::forOrders(m_orders, until, code), until);
}

std::vector<CheckIn::DueIssue> CheckIn::late(const QDate& asOf) const
{
    std::vector<DueIssue> late;
    for (DueIssue& d : due(asOf)) {
        if (d.status == Status::Late)
            late.push_back(std::move(d));
    }
    return late;
}

std::vector<CheckIn::DueIssue> CheckIn::claims(const QDate& asOf, bool includeClaimed) const
{
    const QDate today = Clock::today();
    if (asOf > today)
        throw CheckInRefused(
            QStringLiteral("a claim slip as of %1 is after today (%2): nothing is late yet")
                .arg(asOf.toString(Qt::ISODate), today.toString(Qt::ISODate)),
            QStringLiteral("截至日期 %1 晚于今天（%2），还没有缺期可催。")
                .arg(asOf.toString(Qt::ISODate), today.toString(Qt::ISODate)));
    std::vector<DueIssue> slip;
    for (DueIssue& d : late(asOf)) {
        if (includeClaimed || !d.claimed.isValid())
            slip.push_back(std::move(d));
    }
    return slip;
}

std::vector<CheckIn::DueIssue> CheckIn::issuesOn(const QString& code, const QDate& expected,
                                                 int kind) const
{
    std::vector<DueIssue> on;
    for (DueIssue& d : due(expected, code)) {
        if (d.issue.expected == expected && (kind < 0 || d.issue.kind == kind))
            on.push_back(std::move(d));
    }
    return on;
}

void CheckIn::markReceived(const std::vector<DueIssue>& seen, int copies, const QDate& date)
{
    if (copies < 0)
        throw AppError(QStringLiteral("the number of copies must be positive"));
    if (!date.isValid())
        throw AppError(QStringLiteral("a check-in needs the date the issue came"));
    const QDate today = Clock::today();
    if (date > today)
        throw CheckInRefused(QStringLiteral("the day the issues came (%1) is after today (%2)")
                                 .arg(date.toString(Qt::ISODate), today.toString(Qt::ISODate)),
                             QStringLiteral("到刊日期 %1 晚于今天（%2），不能登记。")
                                 .arg(date.toString(Qt::ISODate), today.toString(Qt::ISODate)));
    std::vector<IssueLog::Change> changes;
    changes.reserve(seen.size());
    for (const DueIssue& d : seen) {
        const int missing = d.missingCopies();
        const QString which =
            d.issue.code + QLatin1Char(' ') + d.issue.expected.toString(Qt::ISODate);
        if (missing <= 0)
            throw AppError(QStringLiteral("%1 is checked in already").arg(which));
        // An issue of the order's period cannot come before that period starts.
        const ExpectedIssues::Span period = ExpectedIssues::span(d.issue.period);
        if (period.isValid() && date < period.first)
            throw CheckInRefused(
                QStringLiteral("%1: the day it came (%2) is before its order's period %3 starts")
                    .arg(which, date.toString(Qt::ISODate), d.issue.period),
                QStringLiteral("%1：到刊日期 %2 早于订期 %3 的开始，不能登记。")
                    .arg(which, date.toString(Qt::ISODate), d.issue.period));
        // Nor long before its own day: an issue comes at most a month early.
        // An estimated day (from the prices) may be off by more; the period
        // bounds it alone.
        if (!d.issue.estimated && date < d.issue.expected.addDays(-maxDaysEarly))
            throw CheckInRefused(
                QStringLiteral("%1: the day it came (%2) is more than %3 days before it is due")
                    .arg(which, date.toString(Qt::ISODate))
                    .arg(maxDaysEarly),
                QStringLiteral("%1：到刊日期 %2 比应到日期早 %3 天以上，不能登记。")
                    .arg(which, date.toString(Qt::ISODate))
                    .arg(maxDaysEarly));
        if (copies > missing)
            throw AppError(QStringLiteral("%1: %2 copies are missing, not %3")
                               .arg(which)
                               .arg(missing)
                               .arg(copies));
        const int total = d.received.copies + (copies == 0 ? missing : copies);
        changes.push_back({d.key(), d.received, {total, date}});
    }
    m_log.apply(changes);
    for (const IssueLog::Change& c : changes)
        m_received.insert(c.key.text(), c.now);
}

void CheckIn::undo(const std::vector<DueIssue>& seen)
{
    std::vector<IssueLog::Change> changes;
    changes.reserve(seen.size());
    for (const DueIssue& d : seen) {
        if (d.received.copies == 0)
            throw AppError(QStringLiteral("%1 %2 is not checked in")
                               .arg(d.issue.code, d.issue.expected.toString(Qt::ISODate)));
        changes.push_back({d.key(), d.received, {}});
    }
    m_log.apply(changes);
    for (const IssueLog::Change& c : changes)
        m_received.remove(c.key.text());
}

void CheckIn::markClaimed(const std::vector<DueIssue>& issues, const QDate& date)
{
    std::vector<IssueLog::Key> keys;
    keys.reserve(issues.size());
    for (const DueIssue& d : issues)
        keys.push_back(d.key());
    m_log.markClaimed(keys, date);
    for (const IssueLog::Key& k : keys)
        m_claimed.insert(k.text(), date);
}

QString CheckIn::statusText(const DueIssue& due)
{
    switch (due.status) {
    case Status::Received:
        return QStringLiteral("已到");
    case Status::Partial:
        return QStringLiteral("部分到 %1/%2").arg(due.received.copies).arg(due.issue.copies);
    case Status::Late:
        if (due.claimed.isValid())
            return QStringLiteral("缺期（%1已催）")
                .arg(due.claimed.toString(QStringLiteral("M月d日")));
        return due.received.copies > 0
                   ? QStringLiteral("缺期 %1/%2").arg(due.received.copies).arg(due.issue.copies)
                   : QStringLiteral("缺期");
    case Status::Waiting:
        break;
    }
    return QStringLiteral("未到");
}

IssueLog::Received CheckIn::receivedOf(const IssueLog::Key& key) const
{
    return m_received.value(key.text());
}
