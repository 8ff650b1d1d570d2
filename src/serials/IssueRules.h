#pragma once

#include <QDate>
#include <QString>
#include <vector>

// How often a periodical appears (刊期) and on which day (出版日期), read from
// the catalogue's texts as real catalogues spell them, and the dates of its
// issues in a span of days. Every function is pure; no rule looks at the clock.
//
// Three ways to a date, in this order:
//  1. 刊期 and 出版日期 name one schedule: the exact dates (scheduled()).
//  2. Only 刊期 is known (or 出版日期 does not fit it; or 刊期 is unknown and
//     出版日期 alone names a schedule): as many issues as the 刊期 brings,
//     each expected on the last day of its slice of the period, estimated.
//  3. Neither says how many: the prices (全年价 ÷ 单价), estimated the same way.
namespace IssueRules {

enum class Frequency {
    Unknown,   // empty or unreadable
    Irregular, // 不定期: no count
    Daily,
    PerWeek,  // `perWeek` issues a week: 周刊 1, 周二刊 2, ...
    Biweekly, // 双周
    TenDaily,
    HalfMonthly,
    Monthly,
    BiMonthly,
    FourMonthly, // 四月一期
    Quarterly,
    HalfYearly,
    Yearly
};

struct Rate {
    Frequency frequency = Frequency::Unknown;
    int perWeek = 0;     // PerWeek only
    int perYear() const; // 0 for Unknown and Irregular
    bool isCount() const { return perYear() > 0; }
    bool operator==(const Rate& o) const
    {
        return frequency == o.frequency && perWeek == o.perWeek;
    }
};

enum class DayKind {
    Unknown,
    EveryDay, // 每日
    Weekdays, // 周五, 周二、五, 周一至周五: `mask` bits 1 (Monday) .. 7
    MonthDays, // 每月10日, 每月5日、20日, 月末: `mask` bits 1..31 (31: the month's last day)
    OddMonthDay,  // 单月10日: `value` the day
    EvenMonthDay, // 双月10日
    QuarterEnd,   // 季末
    MonthPart,    // 每月上旬/中旬/下旬: `value` 1..3
    Months        // 3月、9月: `mask` bits 1..12, the day not named
};

// A parsed 出版日期.
struct PublishDay {
    DayKind kind = DayKind::Unknown;
    int value = 0;
    unsigned mask = 0;
    int count() const; // days in `mask`
};

Rate rate(const QString& text); // 刊期: "月刊", "双月", "周二刊", "四月一期", ...
PublishDay publishDay(const QString& text); // 出版日期: "每月15日", "周二、五", "季末", ...
// The 刊期 a 出版日期 names by itself (每日: daily, 单月10日: bimonthly, ...);
// Unknown when it names none.
Rate impliedRate(const PublishDay& day);
// Daily and weekly periodicals get the shorter grace period before an issue counts as late.
bool isFrequent(const Rate& r);
// Whether a 刊期 and a 出版日期 name one schedule (see scheduled()).
bool agree(const Rate& r, const PublishDay& day);

struct Dates {
    bool agrees = false;   // 刊期 and 出版日期 named the dates
    bool estimated = true; // the days are not named exactly
    std::vector<QDate> dates;
};
// The issue dates from `first` to `last` (inclusive) when the 刊期 and the
// 出版日期 agree (dates estimated only for 上旬/中旬/下旬 and months without a day);
// `agrees` false and no dates when they do not.
Dates scheduled(const Rate& r, const PublishDay& day, const QDate& first, const QDate& last);

// The issues of a 刊期 in first..last when the day is not known: the
// period cut into the 刊期's slices (calendar months, quarters, ... counted
// from January, or weeks counted from `first`), one issue on the last day of
// each slice that lies wholly in the period. Empty for Unknown and Irregular.
std::vector<QDate> slices(const Rate& r, const QDate& first, const QDate& last);

// `count` issues spread evenly over first..last: issue i falls on the last
// day of the i-th of `count` equal slices of the span, never before it could have come.
std::vector<QDate> spread(int count, const QDate& first, const QDate& last);

// `perYear` issues a year over first..last, one on the last day of each
// 1/perYear of a year that lies wholly in the span (a clerk's count).
std::vector<QDate> perYear(int perYear, const QDate& first, const QDate& last);

// Issues in a span of `months` months estimated from the prices: 全年价 ÷ 单价
// per year, scaled to the months and rounded; 0 when a price is missing or not positive.
int estimatedCount(double annualPrice, double unitPrice, int months);

} // namespace IssueRules
