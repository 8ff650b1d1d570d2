/*
 * Reads the catalogue's frequency and publishing-day texts and computes issue dates from them.
 * frequency() and publishDay() parse the texts, agree() decides whether the two fit together, and
 * scheduled() then hands the work to weekdays() or monthDays(). When they do not fit, a caller can
 * use estimatedCount() and spread() instead. Spans include both end days, and dates come out in
 * ascending order.
 */
#include "serials/IssueRules.h"

#include <QRegularExpression>
#include <cmath>

namespace IssueRules {

namespace {

struct FrequencyName {
    const char* text;
    Frequency frequency;
};

// The 刊期 texts the catalogues use. Anything else is Unknown and reported.
const FrequencyName frequencyNames[] = {
    {"日刊", Frequency::Daily},        {"周三刊", Frequency::ThreePerWeek},
    {"周二刊", Frequency::TwoPerWeek}, {"周刊", Frequency::Weekly},
    {"旬刊", Frequency::TenDaily},     {"半月刊", Frequency::HalfMonthly},
    {"月刊", Frequency::Monthly},      {"双月刊", Frequency::BiMonthly},
    {"季刊", Frequency::Quarterly},
};

// The order matters: index plus one is the weekday number QDate::dayOfWeek() uses, with Monday as
// 1.
const char* const weekdayNames[] = {"一", "二", "三", "四", "五", "六", "日"};

int weekdayOf(const QString& name)
{
    for (int i = 0; i < 7; ++i) {
        if (name == QString::fromUtf8(weekdayNames[i]))
            return i + 1;
    }
    // Sunday has two names in Chinese; the table holds the other one.
    if (name == QStringLiteral("天"))
        return 7;
    return 0;
}

// The day `day` of a month, or the month's last day when it is shorter.
QDate clampedDay(int year, int month, int day)
{
    const QDate firstOfMonth(year, month, 1);
    // Day 31 in April becomes 30 April, where QDate would otherwise give an invalid date.
    return QDate(year, month, std::min(day, firstOfMonth.daysInMonth()));
}

// Every date in first..last that falls on one of `days` of the month, for
// the months `monthStep` apart counted from `firstMonth` (1 = every month from January).
void monthDays(std::vector<QDate>& out, const QDate& first, const QDate& last,
               std::initializer_list<int> days, int firstMonth, int monthStep)
{
    // Starts on the first of the month, so that stepping by months never hits a missing day. Days
    // before `first` are filtered out below.
    for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
        // Adding 12 keeps the left side from going negative and changes nothing for steps that
        // divide 12. With firstMonth 3 and step 3, January gives 10 % 3 = 1 and is skipped; June
        // gives 15 % 3 = 0 and is used.
        if ((m.month() - firstMonth + 12) % monthStep != 0)
            continue;
        for (int d : days) {
            const QDate date = clampedDay(m.year(), m.month(), d);
            // Clamping can turn two days into one date, as 30 and 31 would in April; the
            // comparison with the last date keeps it from being listed twice.
            if (date >= first && date <= last && (out.empty() || out.back() != date))
                out.push_back(date);
        }
    }
}

// Every date in first..last on one of the weekdays `start`, start+step, ...
// (`perWeek` of them, wrapping past Sunday).
void weekdays(std::vector<QDate>& out, const QDate& first, const QDate& last, int start, int step,
              int perWeek)
{
    // Indexed directly by dayOfWeek(), 1 to 7; element 0 is unused.
    bool on[8] = {};
    // For start 5, step 3 and two days a week this marks (4 + 0) % 7 + 1 = 5 and (4 + 3) % 7 + 1 =
    // 1, that is Friday and Monday.
    for (int i = 0; i < perWeek; ++i)
        on[(start - 1 + i * step) % 7 + 1] = true;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (on[d.dayOfWeek()])
            out.push_back(d);
    }
}

} // namespace

Frequency frequency(const QString& text)
{
    const QString t = text.trimmed();
    for (const FrequencyName& n : frequencyNames) {
        if (t == QString::fromUtf8(n.text))
            return n.frequency;
    }
    return Frequency::Unknown;
}

PublishDay publishDay(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QStringLiteral("每日") || t == QStringLiteral("每天"))
        return {DayKind::EveryDay, 0};
    if (t == QStringLiteral("季末"))
        return {DayKind::QuarterEnd, 0};
    static const QRegularExpression week(QStringLiteral("^(?:周|星期)(.)$"));
    if (const auto m = week.match(t); m.hasMatch()) {
        // The pattern accepts any single character after the prefix; weekdayOf() returns 0 for one
        // that names no weekday, and the day is then Unknown.
        const int w = weekdayOf(m.captured(1));
        return w ? PublishDay{DayKind::Weekday, w} : PublishDay{};
    }
    static const QRegularExpression month(QStringLiteral("^(每月|单月|双月)(\\d{1,2})日$"));
    if (const auto m = month.match(t); m.hasMatch()) {
        const int day = m.captured(2).toInt();
        // Two digits can also spell 0 or 99, so the range is checked here.
        if (day < 1 || day > 31)
            return {};
        const QString which = m.captured(1);
        const DayKind kind = which == QStringLiteral("每月")   ? DayKind::MonthDay
                             : which == QStringLiteral("单月") ? DayKind::OddMonthDay
                                                               : DayKind::EvenMonthDay;
        return {kind, day};
    }
    return {};
}

bool isFrequent(Frequency f)
{
    return f == Frequency::Daily || f == Frequency::ThreePerWeek || f == Frequency::TwoPerWeek ||
           f == Frequency::Weekly;
}

bool agree(Frequency f, PublishDay day)
{
    switch (f) {
    case Frequency::Daily:
        return day.kind == DayKind::EveryDay;
    case Frequency::Weekly:
    case Frequency::TwoPerWeek:
    case Frequency::ThreePerWeek:
        return day.kind == DayKind::Weekday;
    // The limit of 10 keeps the third issue, 20 days after the first, within day 30: day 10 gives
    // 10, 20 and 30.
    case Frequency::TenDaily:
        return day.kind == DayKind::MonthDay && day.value <= 10;
    // The same reasoning with one issue 15 days later: day 15 gives 15 and 30.
    case Frequency::HalfMonthly:
        return day.kind == DayKind::MonthDay && day.value <= 15;
    case Frequency::Monthly:
        return day.kind == DayKind::MonthDay;
    case Frequency::BiMonthly:
        return day.kind == DayKind::MonthDay || day.kind == DayKind::OddMonthDay ||
               day.kind == DayKind::EvenMonthDay;
    case Frequency::Quarterly:
        return day.kind == DayKind::QuarterEnd;
    case Frequency::Unknown:
        break;
    }
    return false;
}

Dates scheduled(Frequency f, PublishDay day, const QDate& first, const QDate& last)
{
    Dates r;
    r.agrees = agree(f, day);
    // Past this point day.value suits the frequency: a weekday from 1 to 7 for weekdays(), or a
    // day of the month for monthDays().
    if (!r.agrees)
        return r;
    const int d = day.value;
    switch (f) {
    // The parsed day carries no value here, so all seven weekdays are marked from Monday on.
    case Frequency::Daily:
        weekdays(r.dates, first, last, 1, 1, 7);
        break;
    case Frequency::Weekly:
        weekdays(r.dates, first, last, d, 1, 1);
        break;
    case Frequency::TwoPerWeek: // the named day and three days later (周一: Mon, Thu)
        weekdays(r.dates, first, last, d, 3, 2);
        break;
    case Frequency::ThreePerWeek: // the named day and every second day after it (周一: Mon, Wed,
                                  // Fri)
        weekdays(r.dates, first, last, d, 2, 3);
        break;
    case Frequency::TenDaily:
        monthDays(r.dates, first, last, {d, d + 10, d + 20}, 1, 1);
        break;
    case Frequency::HalfMonthly:
        monthDays(r.dates, first, last, {d, d + 15}, 1, 1);
        break;
    case Frequency::Monthly:
        monthDays(r.dates, first, last, {d}, 1, 1);
        break;
    case Frequency::BiMonthly:
        // 每月N日 names the day only; the months are the odd ones, as for 单月N日.
        monthDays(r.dates, first, last, {d}, day.kind == DayKind::EvenMonthDay ? 2 : 1, 2);
        break;
    // Day 31 is clamped to each month's end, giving 31 March, 30 June, 30 September and 31
    // December.
    case Frequency::Quarterly:
        monthDays(r.dates, first, last, {31}, 3, 3);
        break;
    case Frequency::Unknown:
        break;
    }
    return r;
}

std::vector<QDate> spread(int count, const QDate& first, const QDate& last)
{
    std::vector<QDate> dates;
    const qint64 days = first.daysTo(last) + 1;
    if (count <= 0 || days <= 0)
        return dates;
    dates.reserve(count);
    // Three issues over the 31 days of January get offsets 0, 10 and 20: the 1st, 11th and 21st.
    // Dates repeat if count exceeds the number of days, so the caller must cap it. The product is
    // taken in 64 bits before dividing.
    for (int i = 0; i < count; ++i)
        dates.push_back(first.addDays(qint64(i) * days / count));
    return dates;
}

int estimatedCount(double annualPrice, double unitPrice, int months)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative prices.
    if (!(annualPrice > 0) || !(unitPrice > 0) || months <= 0)
        return 0;
    const double perYear = annualPrice / unitPrice;
    // Annual price 100 and unit price 8 make 12.5 issues a year; six months give 6.25, rounded to
    // 6.
    return int(std::lround(perYear * months / 12.0));
}

} // namespace IssueRules
