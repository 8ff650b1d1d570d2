#pragma once

#include <QDate>
#include <QString>
#include <vector>

// How often a periodical appears (刊期) and on which day (出版日期), read from
// the catalogue's texts through two small tables, and the dates of its issues
// in a span of days. Every function is pure; no rule looks at the clock.
namespace IssueRules {

enum class Frequency {
    Unknown,
    Daily,
    ThreePerWeek,
    TwoPerWeek,
    Weekly,
    TenDaily,
    HalfMonthly,
    Monthly,
    BiMonthly,
    Quarterly
};

enum class DayKind { Unknown, EveryDay, Weekday, MonthDay, OddMonthDay, EvenMonthDay, QuarterEnd };

// A parsed 出版日期: `value` is the weekday (1 = Monday .. 7 = Sunday) or the day of the month.
struct PublishDay {
    DayKind kind = DayKind::Unknown;
    int value = 0;
};

Frequency frequency(const QString& text); // "日刊", "周刊", ...; Unknown for anything else
PublishDay publishDay(const QString& text); // "每日", "周五", "每月15日", "单月10日", "季末", ...
// Daily and weekly periodicals get the shorter grace period before an issue counts as late.
bool isFrequent(Frequency f);

// The issue dates from `first` to `last` (inclusive) when the 刊期 and the
// 出版日期 agree; `agrees` false and no dates when they do not, or when either
// is unknown (the caller then estimates).
// Whether a 刊期 and a 出版日期 name one schedule (see scheduled()).
bool agree(Frequency f, PublishDay day);

struct Dates {
    bool agrees = false;
    std::vector<QDate> dates;
};
Dates scheduled(Frequency f, PublishDay day, const QDate& first, const QDate& last);

// `count` issues spread evenly over first..last: issue i falls on the first
// day of the i-th of `count` equal slices of the span.
std::vector<QDate> spread(int count, const QDate& first, const QDate& last);

// Issues in a span of `months` months estimated from the prices: 全年价 ÷ 单价
// per year, scaled to the months and rounded; 0 when a price is missing or not positive.
int estimatedCount(double annualPrice, double unitPrice, int months);

} // namespace IssueRules
