#include "serials/CheckIn.h"

#include "common/AppError.h"
#include "common/Clock.h"
#include "serials/SerialOrderReader.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

// How long before its expected day an issue may come: a monthly's next
// number is often in the post before its month starts.
constexpr int maxDaysEarly = 31;

// Issues come on or before today, never later.
void refuseAfterToday(const QDate& date)
{
    const QDate today = Clock::today();
    if (date > today)
        throw CheckInRefused(QStringLiteral("the day the issues came (%1) is after today (%2)")
                                 .arg(date.toString(Qt::ISODate), today.toString(Qt::ISODate)),
                             QStringLiteral("到刊日期 %1 晚于今天（%2），不能登记。")
                                 .arg(date.toString(Qt::ISODate), today.toString(Qt::ISODate)));
}

// An issue of the order's period cannot come before that period starts, nor
// long before its own day: an issue comes at most a month early. An
// estimated day may be off by more; the period bounds it alone.
void refuseOutsidePeriod(const CheckIn::DueIssue& d, const QString& which, const QDate& date)
{
    const ExpectedIssues::Span period = ExpectedIssues::span(d.issue.period);
    if (period.isValid() && date < period.first)
        throw CheckInRefused(
            QStringLiteral("%1: the day it came (%2) is before its order's period %3 starts")
                .arg(which, date.toString(Qt::ISODate), d.issue.period),
            QStringLiteral("%1：到刊日期 %2 早于订期 %3 的开始，不能登记。")
                .arg(which, date.toString(Qt::ISODate), d.issue.period));
    if (!d.issue.estimated && date < d.issue.expected.addDays(-maxDaysEarly))
        throw CheckInRefused(
            QStringLiteral("%1: the day it came (%2) is more than %3 days before it is due")
                .arg(which, date.toString(Qt::ISODate))
                .arg(maxDaysEarly),
            QStringLiteral("%1：到刊日期 %2 比应到日期早 %3 天以上，不能登记。")
                .arg(which, date.toString(Qt::ISODate))
                .arg(maxDaysEarly));
}

} // namespace

namespace {

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QString which(const CheckIn::DueIssue& d)
{
    return d.issue.code + QLatin1Char(' ') + isoDate(d.issue.expected);
}

auto subscriptionOf(const ExpectedIssues::Issue& i)
{
    return std::tie(i.kind, i.code, i.title, i.period);
}

} // namespace

IssueLog::Key CheckIn::DueIssue::key() const
{
    return {issue.code, issue.kind, issue.title, issue.period, issue.expected};
}

CheckIn::CheckIn(Connection& db, Grace grace)
    : m_db(db), m_grace(grace), m_log(db), m_corrections(db)
{
}

void CheckIn::reload()
{
    m_log.upgrade();
    // The clerk's own orders and the lines the unit orders for its departments.
    m_orders = SerialOrderReader::readWithUnitLines(m_db);
    m_received = m_log.received();
    m_claimed = m_log.claimed();
    m_marks = m_corrections.marks();
    m_supplements = m_corrections.supplements();
}

QDate CheckIn::lateAfter(const ExpectedIssues::Issue& issue) const
{
    const int days = issue.estimated  ? m_grace.estimatedDays
                     : issue.frequent ? m_grace.frequentDays
                                      : m_grace.otherDays;
    return issue.expected.addDays(days);
}

CheckIn::Status CheckIn::statusOf(const DueIssue& d, const QDate& asOf, bool notComing) const
{
    if (d.isSupplement())
        return Status::Received;
    // What came after `asOf` had not come as of that day.
    const int copies = !asOf.isValid() || d.received.date <= asOf ? d.received.copies : 0;
    if (copies >= d.issue.copies)
        return Status::Received;
    if (notComing)
        return Status::NotComing;
    if (asOf > lateAfter(d.issue))
        return Status::Late;
    return copies > 0 ? Status::Partial : Status::Waiting;
}

std::vector<CheckIn::DueIssue> CheckIn::withLog(std::vector<ExpectedIssues::Issue> issues,
                                                const QDate& asOf) const
{
    // The subscriptions with anything in the log. The issues come by
    // subscription, so each subscription is looked up once, and an issue's
    // key is only put together where its subscription has marks: most of a
    // file's issues have none.
    QSet<QString> logged;
    for (auto k = m_received.keyBegin(); k != m_received.keyEnd(); ++k)
        logged.insert(IssueLog::Key::subscriptionOf(*k));
    for (auto k = m_claimed.keyBegin(); k != m_claimed.keyEnd(); ++k)
        logged.insert(IssueLog::Key::subscriptionOf(*k));
    for (auto k = m_marks.keyBegin(); k != m_marks.keyEnd(); ++k)
        logged.insert(IssueLog::Key::subscriptionOf(*k));
    std::vector<DueIssue> due;
    due.reserve(issues.size());
    const ExpectedIssues::Issue* previous = nullptr;
    QString subscription;
    bool hasMarks = false;
    for (ExpectedIssues::Issue& i : issues) {
        if (!previous || subscriptionOf(i) != subscriptionOf(*previous)) {
            subscription = IssueLog::Key{i.code, i.kind, i.title, i.period, {}}.subscriptionText();
            hasMarks = logged.contains(subscription);
        }
        DueIssue& d = due.emplace_back();
        d.issue = std::move(i);
        previous = &d.issue;
        bool notComing = false;
        if (hasMarks) {
            const QString key = subscription + IssueLog::Key::dateText(d.issue.expected);
            d.received = m_received.value(key);
            const QDate claimed = m_claimed.value(key);
            if (!asOf.isValid() || claimed <= asOf)
                d.claimed = claimed;
            if (const auto mark = m_marks.constFind(key); mark != m_marks.cend()) {
                d.combined = mark.value() == IssueCorrections::Mark::Combined;
                notComing = mark.value() == IssueCorrections::Mark::NotComing;
            }
        }
        d.status = statusOf(d, asOf, notComing);
    }
    return due;
}

std::vector<CheckIn::DueIssue> CheckIn::supplementsUntil(const QDate& until,
                                                         const QString& code) const
{
    std::vector<DueIssue> extra;
    for (const IssueCorrections::Supplement& x : m_supplements) {
        if ((!code.isEmpty() && x.code != code) || (until.isValid() && x.received > until))
            continue;
        DueIssue d;
        d.issue.code = x.code;
        d.issue.kind = x.kind;
        d.issue.title = x.title;
        d.issue.period = x.period;
        d.issue.expected = x.received;
        d.issue.copies = x.copies;
        d.received = {x.copies, x.received};
        d.supplementId = x.id;
        d.supplementNote = x.note;
        d.status = Status::Received;
        extra.push_back(std::move(d));
    }
    return extra;
}

std::vector<CheckIn::DueIssue> CheckIn::due(const QDate& until, const QString& code) const
{
    std::vector<DueIssue> due = withLog(ExpectedIssues::forOrders(m_orders, until, code), until);
    std::vector<DueIssue> extra = supplementsUntil(until, code);
    if (extra.empty())
        return due;
    due.insert(due.end(), std::make_move_iterator(extra.begin()),
               std::make_move_iterator(extra.end()));
    std::stable_sort(due.begin(), due.end(), [](const DueIssue& a, const DueIssue& b) {
        return std::tuple_cat(subscriptionOf(a.issue), std::tie(a.issue.expected)) <
               std::tuple_cat(subscriptionOf(b.issue), std::tie(b.issue.expected));
    });
    return due;
}

std::vector<CheckIn::DueIssue> CheckIn::late(const QDate& asOf) const
{
    std::vector<DueIssue> late;
    for (DueIssue& d : withLog(ExpectedIssues::forOrders(m_orders, asOf), asOf)) {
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
    // Late as of the day asked for; not claimed on any slip made so far, even
    // one made after that day (a slip as of an earlier day would claim again).
    std::vector<DueIssue> slip;
    for (DueIssue& d : late(asOf)) {
        const QDate claimed = m_claimed.value(d.key().text());
        if (claimed.isValid())
            d.claimed = claimed;
        if (includeClaimed || !claimed.isValid())
            slip.push_back(std::move(d));
    }
    return slip;
}

std::vector<CheckIn::DueIssue> CheckIn::issuesOn(const QString& code, const QDate& expected,
                                                 int kind) const
{
    std::vector<DueIssue> on;
    for (DueIssue& d : withLog(ExpectedIssues::forOrders(m_orders, expected, code), QDate())) {
        if (d.issue.expected == expected && (kind < 0 || d.issue.kind == kind))
            on.push_back(std::move(d));
    }
    return on;
}

void CheckIn::markReceived(const std::vector<DueIssue>& seen, int copies, const QDate& date)
{
    if (copies < 0)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "the number of copies must be positive"));
    if (!date.isValid())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "a check-in needs the date the issue came"));
    refuseAfterToday(date);
    // The issues of one code and date: its orders, sharing the copies.
    std::map<std::pair<QString, QDate>, std::vector<const DueIssue*>> groups;
    for (const DueIssue& d : seen) {
        if (d.isSupplement())
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "%1 is a supplement, checked in already")
                    .arg(which(d)));
        groups[{d.issue.code, d.issue.expected}].push_back(&d);
    }
    std::vector<IssueLog::Change> changes;
    changes.reserve(seen.size());
    for (const auto& [code, issues] : groups) {
        int missing = 0;
        for (const DueIssue* d : issues)
            missing += std::max(0, d->missingCopies());
        const QString name = code.first + QLatin1Char(' ') + isoDate(code.second);
        if (missing <= 0)
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "%1 is checked in already").arg(name));
        for (const DueIssue* d : issues)
            refuseOutsidePeriod(*d, name, date);
        if (copies > missing)
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "%1: %2 copies are missing, not %3")
                    .arg(name)
                    .arg(missing)
                    .arg(copies));
        int left = copies == 0 ? missing : copies;
        for (const DueIssue* d : issues) {
            const int take = std::min(left, std::max(0, d->missingCopies()));
            if (take == 0)
                continue;
            left -= take;
            changes.push_back({d->key(), d->received, {d->received.copies + take, date}});
        }
    }
    m_log.apply(changes);
    for (const IssueLog::Change& c : changes)
        m_received.insert(c.key.text(), c.now);
}

void CheckIn::markCombined(const std::vector<DueIssue>& seen, const QDate& date)
{
    if (!date.isValid())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "a check-in needs the date the issue came"));
    refuseAfterToday(date);
    std::vector<IssueLog::Change> changes;
    std::vector<IssueLog::Key> seconds;
    for (const DueIssue& d : seen) {
        if (d.isSupplement() || d.missingCopies() <= 0)
            throw AppError(QCoreApplication::translate("vedosys-cli", "%1 is checked in already")
                               .arg(which(d)));
        // The next issue of the same order, as listed now.
        const std::vector<DueIssue> all =
            withLog(ExpectedIssues::forOrders(m_orders, QDate(), d.issue.code), QDate());
        const auto next = std::find_if(all.begin(), all.end(), [&](const DueIssue& n) {
            return subscriptionOf(n.issue) == subscriptionOf(d.issue) &&
                   n.issue.number == d.issue.number + 1;
        });
        if (next == all.end())
            throw AppError(
                QStringLiteral("%1 is the last issue of its period: no issue to combine it with")
                    .arg(which(d)));
        if (next->missingCopies() <= 0)
            throw AppError(QCoreApplication::translate("vedosys-cli", "%1 is checked in already")
                               .arg(which(*next)));
        changes.push_back({d.key(), d.received, {d.issue.copies, date}});
        changes.push_back({next->key(), next->received, {next->issue.copies, date}});
        seconds.push_back(next->key());
    }
    m_log.apply(changes);
    m_corrections.mark(seconds, IssueCorrections::Mark::Combined, date);
    for (const IssueLog::Change& c : changes)
        m_received.insert(c.key.text(), c.now);
    for (const IssueLog::Key& k : seconds)
        m_marks.insert(k.text(), IssueCorrections::Mark::Combined);
}

std::vector<IssueCorrections::Supplement> CheckIn::addSupplement(const QString& code, int kind,
                                                                 const QString& title, int copies,
                                                                 const QDate& date,
                                                                 const QString& note)
{
    if (!date.isValid())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "a check-in needs the date the issue came"));
    refuseAfterToday(date);
    if (copies < 0)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "the number of copies must be positive"));
    // The subscriptions of the code whose period holds the date, with their copies.
    std::map<std::tuple<int, QString, QString, QString>, int> subscriptions;
    for (const SerialOrderRow& o : m_orders) {
        const ExpectedIssues::Span s = ExpectedIssues::span(o.period);
        if (o.code != code || (kind >= 0 && o.kind != kind) ||
            (!title.isEmpty() && o.title != title) || !s.isValid() || date < s.first ||
            date > s.last)
            continue;
        subscriptions[{o.kind, o.code, o.title, o.period}] += o.copies;
    }
    if (subscriptions.empty())
        throw AppError(
            QStringLiteral("%1 has no order whose period holds %2").arg(code, isoDate(date)));
    int total = 0;
    for (const auto& [key, n] : subscriptions)
        total += n;
    if (copies > total)
        throw AppError(
            QStringLiteral("%1: %2 copies are ordered, not %3").arg(code).arg(total).arg(copies));
    int left = copies == 0 ? total : copies;
    std::vector<IssueCorrections::Supplement> added;
    for (const auto& [key, n] : subscriptions) {
        const int take = std::min(left, n);
        if (take == 0)
            continue;
        left -= take;
        added.push_back({0, std::get<1>(key), std::get<0>(key), std::get<2>(key), std::get<3>(key),
                         date, take, note});
    }
    m_corrections.addSupplements(added);
    m_supplements = m_corrections.supplements();
    return added;
}

void CheckIn::undo(const std::vector<DueIssue>& seen)
{
    std::vector<IssueLog::Change> changes;
    std::vector<qint64> supplements;
    std::vector<IssueLog::Key> unmark;
    changes.reserve(seen.size());
    for (const DueIssue& d : seen) {
        if (d.isSupplement()) {
            supplements.push_back(d.supplementId);
            continue;
        }
        if (d.received.copies == 0)
            throw AppError(QCoreApplication::translate("vedosys-cli", "%1 %2 is not checked in")
                               .arg(d.issue.code, d.issue.expected.toString(Qt::ISODate)));
        changes.push_back({d.key(), d.received, {}});
        if (d.combined)
            unmark.push_back(d.key());
    }
    m_log.apply(changes);
    m_corrections.unmark(unmark);
    m_corrections.removeSupplements(supplements);
    for (const IssueLog::Change& c : changes)
        m_received.remove(c.key.text());
    for (const IssueLog::Key& k : unmark)
        m_marks.remove(k.text());
    if (!supplements.empty())
        m_supplements = m_corrections.supplements();
}

void CheckIn::markClaimed(const std::vector<DueIssue>& issues, const QDate& date)
{
    std::vector<IssueLog::Key> keys;
    keys.reserve(issues.size());
    for (const DueIssue& d : issues)
        keys.push_back(d.key());
    // Log first, cache second: if the write throws, m_claimed does not show a claim that was not
    // recorded.
    m_log.markClaimed(keys, date);
    for (const IssueLog::Key& k : keys)
        m_claimed.insert(k.text(), date);
}

void CheckIn::markNotComing(const std::vector<DueIssue>& issues, const QDate& date)
{
    std::vector<IssueLog::Key> keys;
    for (const DueIssue& d : issues) {
        if (d.isSupplement() || d.missingCopies() <= 0)
            throw AppError(QCoreApplication::translate("vedosys-cli", "%1 is checked in: it came")
                               .arg(which(d)));
        keys.push_back(d.key());
    }
    m_corrections.mark(keys, IssueCorrections::Mark::NotComing, date);
    for (const IssueLog::Key& k : keys)
        m_marks.insert(k.text(), IssueCorrections::Mark::NotComing);
}

void CheckIn::takeBackNotComing(const std::vector<DueIssue>& issues)
{
    std::vector<IssueLog::Key> keys;
    for (const DueIssue& d : issues) {
        if (d.status != Status::NotComing)
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "%1 is not marked as not coming")
                    .arg(which(d)));
        keys.push_back(d.key());
    }
    m_corrections.unmark(keys);
    for (const IssueLog::Key& k : keys)
        m_marks.remove(k.text());
}

QString CheckIn::statusText(const DueIssue& due)
{
    if (due.isSupplement())
        return due.supplementNote.isEmpty() ? QStringLiteral("增刊") : due.supplementNote;
    switch (due.status) {
    case Status::Received:
        return due.combined ? QStringLiteral("已到（合刊）") : QStringLiteral("已到");
    case Status::Partial:
        return QStringLiteral("部分到 %1/%2").arg(due.received.copies).arg(due.issue.copies);
    case Status::NotComing:
        return QStringLiteral("不再催缺");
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
