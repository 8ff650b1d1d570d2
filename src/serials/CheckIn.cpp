#include "serials/CheckIn.h"

#include "common/AppError.h"
#include "serials/UnitOrderRows.h"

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
    std::vector<IssueLog::Change> changes;
    changes.reserve(seen.size());
    for (const DueIssue& d : seen) {
        const int missing = d.missingCopies();
        const QString which =
            d.issue.code + QLatin1Char(' ') + d.issue.expected.toString(Qt::ISODate);
        if (missing <= 0)
            throw AppError(QStringLiteral("%1 is checked in already").arg(which));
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
