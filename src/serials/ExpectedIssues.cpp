/*
 * Turns orders into dated, numbered issues. span() reads the period text, datesOf() takes the
 * dates from IssueRules or estimates them from the prices, and appendIssues() writes one Issue per
 * date. forOrders() first merges orders into subscriptions, so dates are worked out once for each
 * of them. unknownValues() applies the same rules to report what they could not read. Nothing is
 * kept between calls.
 */
#include "serials/ExpectedIssues.h"

#include "orders/PeriodRules.h"
#include "serials/IssueRules.h"
#include "store/StoredSchema.h"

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

// Every issue date of an order and whether they are estimated.
IssueRules::Dates datesOf(const SerialOrderRow& order, const Span& s)
{
    using namespace IssueRules;
    const Frequency f = frequency(order.frequency);
    Dates d = scheduled(f, publishDay(order.publishDay), s.first, s.last);
    if (d.agrees)
        return d;
    const bool pricesKnown = !order.unitPrice.isNull() && !order.annualPrice.isNull();
    // With an annual price of 120, a unit price of 10 and a six-month span this gives 6 issues. If
    // either price is null the count is 0 and the order brings no issues.
    int count = pricesKnown ? estimatedCount(order.annualPrice.toDouble(),
                                             order.unitPrice.toDouble(), s.months)
                            : 0;
    // Never more than one issue a day, whatever the prices say.
    count = std::min<qint64>(count, s.first.daysTo(s.last) + 1);
    d.dates = spread(count, s.first, s.last);
    return d;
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
    // Borrowed from the caller's list of orders, which must stay alive and unmoved while the
    // schedule is used.
    const SerialOrderRow* order = nullptr;
    int copies = 0;
    IssueRules::Dates dates;
    bool frequent = false;
};

Schedule scheduleOf(const SerialOrderRow& order, int copies)
{
    Schedule s{&order, copies, {}, false};
    const Span span = ExpectedIssues::span(order.period);
    // Without a readable period or a catalogue entry the dates stay empty, so the order adds no
    // issues and raises no error.
    if (!span.isValid() || !order.inCatalogue)
        return s;
    s.dates = datesOf(order, span);
    s.frequent = IssueRules::isFrequent(IssueRules::frequency(order.frequency));
    return s;
}

// Appends the issues of `s` expected on or before `until` (all when invalid).
void appendIssues(std::vector<Issue>& out, const Schedule& s, const QDate& until)
{
    const int count = int(s.dates.dates.size());
    for (int i = 0; i < count; ++i) {
        const QDate& date = s.dates.dates[size_t(i)];
        // Stopping at the first later date is right only because the dates are in ascending order.
        if (until.isValid() && date > until)
            break;
        Issue& issue = out.emplace_back();
        issue.code = s.order->code;
        issue.title = s.order->title;
        issue.kind = s.order->kind;
        issue.period = s.order->period;
        issue.expected = date;
        // Number and count refer to the whole period, not to the part before `until`: the third of
        // 12 issues is number 3 of 12 wherever the list is cut.
        issue.number = i + 1;
        issue.count = count;
        issue.copies = s.copies;
        issue.estimated = !s.dates.agrees;
        issue.frequent = s.frequent;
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
    // One subscription per kind, code and period; the first order gives the title.
    using Subscription = std::tuple<int, QString, QString>;
    // The map's key order (kind, code, period) is what puts the result in its promised order.
    std::map<Subscription, std::pair<const SerialOrderRow*, int>> subscriptions;
    for (const SerialOrderRow& o : orders) {
        if (!code.isEmpty() && o.code != code)
            continue;
        // try_emplace leaves an existing entry alone, so the first order stays the source of
        // title, frequency and prices. Copies start at 0 because the next line adds them for the
        // first order as well: orders of 2 and 3 copies become one subscription of 5.
        auto [it, added] = subscriptions.try_emplace(Subscription{o.kind, o.code, o.period}, &o, 0);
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

std::vector<UnknownValue> unknownValues(const std::vector<SerialOrderRow>& orders)
{
    using namespace IssueRules;
    std::vector<UnknownValue> unknown;
    for (const SerialOrderRow& o : orders) {
        auto note = [&](const QString& field, const QString& value) {
            unknown.push_back({o.code, o.kind, field, value});
        };
        if (!span(o.period).isValid())
            note(StoredSchema::period, o.period);
        // The other catalogue fields are not examined for such an order, so it is not also
        // reported for its frequency, day or prices.
        if (!o.inCatalogue) {
            note(StoredSchema::code, o.code);
            continue;
        }
        const Frequency f = frequency(o.frequency);
        const PublishDay day = publishDay(o.publishDay);
        if (f == Frequency::Unknown)
            note(StoredSchema::frequency, o.frequency);
        if (day.kind == DayKind::Unknown)
            note(StoredSchema::publishingDays, o.publishDay);
        const bool agrees = agree(f, day);
        // The pair is reported only when both texts were readable; otherwise the notes above
        // already name the unreadable one.
        if (f != Frequency::Unknown && day.kind != DayKind::Unknown && !agrees)
            note(StoredSchema::frequency + QLatin1Char('/') + StoredSchema::publishingDays,
                 o.frequency + QLatin1Char('/') + o.publishDay);
        // Prices matter only where the dates must be estimated. Twelve months is the test span: an
        // annual price of 4 against a unit price of 10 rounds to 0 issues and is reported.
        if (!agrees && estimatedCount(o.annualPrice.toDouble(), o.unitPrice.toDouble(), 12) == 0)
            note(StoredSchema::unitPrice,
                 o.unitPrice.toString() + QLatin1Char('/') + o.annualPrice.toString());
    }
    return unknown;
}

} // namespace ExpectedIssues
