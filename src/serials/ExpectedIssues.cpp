#include "serials/ExpectedIssues.h"

#include "orders/PeriodRules.h"
#include "serials/IssueRules.h"
#include "store/StoredSchema.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <tuple>

namespace ExpectedIssues {

namespace {

// Returns 0 for text that is not a month from 1 to 12, which span() takes as a refusal.
int monthNumber(const QString& text)
{
    bool ok = false;
    const int m = text.toInt(&ok);
    return ok && m >= 1 && m <= 12 ? m : 0;
}

// Every issue date of an order and what they rest on.
struct OrderDates {
    std::vector<QDate> dates;
    bool estimated = false;
    Basis basis = Basis::Exact;
    IssueRules::Rate rate; // the 刊期 the dates follow (Unknown for a price estimate)
};

OrderDates datesOf(const SerialOrderRow& order, const Span& s)
{
    using namespace IssueRules;
    OrderDates out;
    const PublishDay day = publishDay(order.publishDay);
    Rate r = rate(order.frequency);
    // An unreadable or empty 刊期 is taken from a 出版日期 that names one by itself.
    if (r.frequency == Frequency::Unknown)
        r = impliedRate(day);
    out.rate = r;
    if (Dates d = scheduled(r, day, s.first, s.last); d.agrees) {
        out.dates = std::move(d.dates);
        out.estimated = d.estimated;
    } else if (order.perYear > 0) {
        out.dates = perYear(order.perYear, s.first, s.last);
        out.estimated = true;
        out.basis = Basis::Clerk;
    } else if (r.isCount()) {
        out.dates = slices(r, s.first, s.last);
        out.estimated = true;
        out.basis = Basis::Frequency;
    } else {
        const bool pricesKnown = !order.unitPrice.isNull() && !order.annualPrice.isNull();
        const int count = pricesKnown ? estimatedCount(order.annualPrice.toDouble(),
                                                       order.unitPrice.toDouble(), s.months)
                                      : 0;
        // Never more than one issue a day, whatever the prices say.
        out.dates = spread(count, s.first, s.last);
        out.estimated = true;
        out.basis = Basis::Price;
    }
    if (order.offsetDays != 0) {
        for (QDate& d : out.dates)
            d = d.addDays(order.offsetDays);
    }
    return out;
}

} // namespace

Span span(const QString& period)
{
    Span s;
    bool ok = false;
    const int year = period.left(4).toInt(&ok);
    // A complete period text has 16 characters, so anything shorter is refused before the months
    // are read.
    if (!ok || year < 1900 || year > 9999 || period.size() < 16)
        return s;
    const PeriodRules::PeriodMonths m = PeriodRules::periodMonths(period);
    const int start = monthNumber(m.start);
    const int end = monthNumber(m.end);
    // Both months get the same year, so a period running over New Year is refused here.
    if (!start || !end || start > end)
        return s;
    s.first = QDate(year, start, 1);
    const QDate endMonth(year, end, 1);
    // The last day comes from the length of the month, not from the text: end month 2 of 2024
    // gives 29 February.
    s.last = QDate(year, end, endMonth.daysInMonth());
    // Both end months count: 4 to 6 is 3 months.
    s.months = end - start + 1;
    return s;
}

namespace {

// One order's dates and what every issue of it shares.
struct Schedule {
    const SerialOrderRow* order = nullptr;
    int copies = 0;
    OrderDates dates;
    bool frequent = false;
};

Schedule scheduleOf(const SerialOrderRow& order, int copies)
{
    Schedule s{&order, copies, {}, false};
    const Span span = ExpectedIssues::span(order.period);
    if (!span.isValid() || !order.inCatalogue)
        return s;
    s.dates = datesOf(order, span);
    s.frequent = IssueRules::isFrequent(s.dates.rate);
    return s;
}

// Appends the issues of `s` expected on or before `until` (all when invalid).
void appendIssues(std::vector<Issue>& out, const Schedule& s, const QDate& until)
{
    const int count = int(s.dates.dates.size());
    for (int i = 0; i < count; ++i) {
        const QDate& date = s.dates.dates[size_t(i)];
        if (until.isValid() && date > until)
            break;
        Issue& issue = out.emplace_back();
        issue.code = s.order->code;
        issue.title = s.order->title;
        issue.kind = s.order->kind;
        issue.period = s.order->period;
        issue.expected = date;
        issue.number = i + 1;
        issue.count = count;
        issue.copies = s.copies;
        issue.estimated = s.dates.estimated;
        issue.frequent = s.frequent;
        issue.basis = s.dates.basis;
    }
}

// Must count exactly what appendIssues() will append. upper_bound finds the first date after
// `until`, so an issue due on that very day is included. It needs sorted dates too.
size_t countUntil(const Schedule& s, const QDate& until)
{
    const auto& d = s.dates.dates;
    if (!until.isValid())
        return d.size();
    return size_t(std::upper_bound(d.begin(), d.end(), until) - d.begin());
}

} // namespace

std::vector<Issue> forOrder(const SerialOrderRow& order)
{
    std::vector<Issue> issues;
    const Schedule s = scheduleOf(order, order.copies);
    issues.reserve(s.dates.dates.size());
    appendIssues(issues, s, QDate());
    return issues;
}

std::vector<Issue> forOrders(const std::vector<SerialOrderRow>& orders, const QDate& until,
                             const QString& code)
{
    // One subscription per kind, code, title and period: two editions under
    // one code are two subscriptions.
    using Subscription = std::tuple<int, QString, QString, QString>;
    std::map<Subscription, std::pair<const SerialOrderRow*, int>> subscriptions;
    for (const SerialOrderRow& o : orders) {
        if (!code.isEmpty() && o.code != code)
            continue;
        auto [it, added] =
            subscriptions.try_emplace(Subscription{o.kind, o.code, o.title, o.period}, &o, 0);
        it->second.second += o.copies;
    }
    // The dates first, so the issues are written once into a list of the right size.
    std::vector<Schedule> schedules;
    schedules.reserve(subscriptions.size());
    size_t total = 0;
    for (const auto& [key, value] : subscriptions) {
        schedules.push_back(scheduleOf(*value.first, value.second));
        total += countUntil(schedules.back(), until);
    }
    std::vector<Issue> issues;
    issues.reserve(total);
    for (const Schedule& s : schedules)
        appendIssues(issues, s, until);
    return issues;
}

namespace {

// What the rules make of one order's catalogue values and period, without
// its code and title: the notes an order of these values gets.
struct ValueNote {
    QString field;
    QString value;
    UnknownValue::Effect effect;
};

std::vector<ValueNote> notesOf(const SerialOrderRow& o, const Span& s)
{
    using namespace IssueRules;
    using Effect = UnknownValue::Effect;
    std::vector<ValueNote> notes;
    const OrderDates d = datesOf(o, s);
    const Effect effect = d.basis == Basis::Price ? Effect::FromPrice : Effect::FromFrequency;
    if (d.basis != Basis::Exact && d.basis != Basis::Clerk) {
        const Rate r = rate(o.frequency);
        const PublishDay day = publishDay(o.publishDay);
        if (!r.isCount())
            notes.push_back({StoredSchema::frequency, o.frequency, effect});
        if (day.kind == DayKind::Unknown)
            notes.push_back({StoredSchema::publishingDays, o.publishDay, effect});
        if (r.isCount() && day.kind != DayKind::Unknown && !agree(r, day))
            notes.push_back(
                {StoredSchema::frequency + QLatin1Char('/') + StoredSchema::publishingDays,
                 o.frequency + QLatin1Char('/') + o.publishDay, effect});
    }
    if (d.dates.empty()) {
        if (d.basis == Basis::Price)
            notes.push_back({StoredSchema::unitPrice,
                             o.unitPrice.toString() + QLatin1Char('/') + o.annualPrice.toString(),
                             Effect::NoIssues});
        else
            notes.push_back({StoredSchema::period, o.period, Effect::TooShort});
    }
    return notes;
}

// Everything notesOf() reads of an order (the offset moves dates but never
// makes or drops one).
QString valuesKey(const SerialOrderRow& o)
{
    const QChar sep(0x1f);
    return o.period + sep + o.frequency + sep + o.publishDay + sep + QString::number(o.perYear) +
           sep + (o.unitPrice.isNull() ? QStringLiteral("-") : o.unitPrice.toString()) + sep +
           (o.annualPrice.isNull() ? QStringLiteral("-") : o.annualPrice.toString());
}

} // namespace

std::vector<UnknownValue> unknownValues(const std::vector<SerialOrderRow>& orders)
{
    using Effect = UnknownValue::Effect;
    std::vector<UnknownValue> unknown;
    // A file's orders share a few hundred patterns of values: each pattern's
    // dates are worked out once, not once per order.
    QHash<QString, std::vector<ValueNote>> seen;
    for (const SerialOrderRow& o : orders) {
        auto note = [&](const QString& field, const QString& value, Effect effect) {
            unknown.push_back({o.code, o.kind, field, value, effect, o.title});
        };
        const Span s = span(o.period);
        if (!s.isValid())
            note(StoredSchema::period, o.period, Effect::NoIssues);
        if (!o.inCatalogue) {
            note(StoredSchema::code, o.code, Effect::NoIssues);
            continue;
        }
        if (!s.isValid())
            continue;
        const QString key = valuesKey(o);
        auto it = seen.find(key);
        if (it == seen.end())
            it = seen.insert(key, notesOf(o, s));
        for (const ValueNote& n : it.value())
            note(n.field, n.value, n.effect);
    }
    return unknown;
}

QString effectText(UnknownValue::Effect effect)
{
    switch (effect) {
    case UnknownValue::Effect::FromFrequency:
        return QStringLiteral("按刊期估计日期");
    case UnknownValue::Effect::FromPrice:
        return QStringLiteral("按全年价÷单价估计期数");
    case UnknownValue::Effect::TooShort:
        return QStringLiteral("订期不足一期，没有应到期次");
    case UnknownValue::Effect::NoIssues:
        break;
    }
    return QStringLiteral("没有应到期次");
}

} // namespace ExpectedIssues
