#include "serials/ExpectedIssues.h"

#include "orders/PeriodRules.h"
#include "serials/IssueRules.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace ExpectedIssues {

namespace {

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
    if (!ok || year < 1900 || year > 9999 || period.size() < 16)
        return s;
    const PeriodRules::PeriodMonths m = PeriodRules::periodMonths(period);
    const int start = monthNumber(m.start);
    const int end = monthNumber(m.end);
    if (!start || !end || start > end)
        return s;
    s.first = QDate(year, start, 1);
    const QDate endMonth(year, end, 1);
    s.last = QDate(year, end, endMonth.daysInMonth());
    s.months = end - start + 1;
    return s;
}

std::vector<Issue> forOrder(const SerialOrderRow& order)
{
    std::vector<Issue> issues;
    const Span s = span(order.period);
    if (!s.isValid() || !order.inCatalogue)
        return issues;
    const IssueRules::Dates d = datesOf(order, s);
    const bool frequent = IssueRules::isFrequent(IssueRules::frequency(order.frequency));
    const int count = int(d.dates.size());
    issues.reserve(count);
    for (int i = 0; i < count; ++i) {
        Issue issue;
        issue.code = order.code;
        issue.title = order.title;
        issue.kind = order.kind;
        issue.period = order.period;
        issue.expected = d.dates[i];
        issue.number = i + 1;
        issue.count = count;
        issue.copies = order.copies;
        issue.estimated = !d.agrees;
        issue.frequent = frequent;
        issues.push_back(std::move(issue));
    }
    return issues;
}

std::vector<Issue> forOrders(const std::vector<SerialOrderRow>& orders, const QDate& until,
                             const QString& code)
{
    // One subscription per kind, code and period; the first order gives the title.
    using Subscription = std::tuple<int, QString, QString>;
    std::map<Subscription, std::pair<const SerialOrderRow*, int>> subscriptions;
    for (const SerialOrderRow& o : orders) {
        if (!code.isEmpty() && o.code != code)
            continue;
        auto [it, added] = subscriptions.try_emplace(Subscription{o.kind, o.code, o.period}, &o, 0);
        it->second.second += o.copies;
    }
    std::vector<Issue> issues;
    for (const auto& [key, value] : subscriptions) {
        SerialOrderRow order = *value.first;
        order.copies = value.second;
        for (Issue& i : forOrder(order)) {
            if (until.isValid() && i.expected > until)
                break;
            issues.push_back(std::move(i));
        }
    }
    return issues;
}

std::vector<UnknownValue> unknownValues(const std::vector<SerialOrderRow>& orders)
{
    using namespace IssueRules;
    std::vector<UnknownValue> unknown;
    for (const SerialOrderRow& o : orders) {
        auto note = [&](const char* field, const QString& value) {
            unknown.push_back({o.code, o.kind, QString::fromUtf8(field), value});
        };
        if (!span(o.period).isValid())
            note("订期", o.period);
        if (!o.inCatalogue) {
            note("报刊代号", o.code);
            continue;
        }
        const Frequency f = frequency(o.frequency);
        const PublishDay day = publishDay(o.publishDay);
        if (f == Frequency::Unknown)
            note("刊期", o.frequency);
        if (day.kind == DayKind::Unknown)
            note("出版日期", o.publishDay);
        const bool agrees = agree(f, day);
        if (f != Frequency::Unknown && day.kind != DayKind::Unknown && !agrees)
            note("刊期/出版日期", o.frequency + QLatin1Char('/') + o.publishDay);
        if (!agrees && estimatedCount(o.annualPrice.toDouble(), o.unitPrice.toDouble(), 12) == 0)
            note("单价", o.unitPrice.toString() + QLatin1Char('/') + o.annualPrice.toString());
    }
    return unknown;
}

} // namespace ExpectedIssues
