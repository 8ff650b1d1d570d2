#include "serials/IssueRules.h"

#include <QRegularExpression>
#include <QtAlgorithms>
#include <algorithm>
#include <cmath>

namespace IssueRules {

namespace {

struct RateName {
    const char* text;
    Frequency frequency;
    int perWeek;
};

// The 刊期 spellings of the catalogues, with and without 刊. Anything else is
// Unknown and reported. 周N刊 is read apart (N issues a week).
const RateName rateNames[] = {
    {"日刊", Frequency::Daily, 0},         {"日", Frequency::Daily, 0},
    {"每日", Frequency::Daily, 0},         {"日报", Frequency::Daily, 0},
    {"周刊", Frequency::PerWeek, 1},       {"周", Frequency::PerWeek, 1},
    {"周报", Frequency::PerWeek, 1},       {"双周", Frequency::Biweekly, 0},
    {"双周刊", Frequency::Biweekly, 0},    {"旬刊", Frequency::TenDaily, 0},
    {"旬", Frequency::TenDaily, 0},        {"半月", Frequency::HalfMonthly, 0},
    {"半月刊", Frequency::HalfMonthly, 0}, {"月刊", Frequency::Monthly, 0},
    {"月", Frequency::Monthly, 0},         {"双月", Frequency::BiMonthly, 0},
    {"双月刊", Frequency::BiMonthly, 0},   {"四月一期", Frequency::FourMonthly, 0},
    {"四月刊", Frequency::FourMonthly, 0}, {"季刊", Frequency::Quarterly, 0},
    {"季", Frequency::Quarterly, 0},       {"季度刊", Frequency::Quarterly, 0},
    {"半年", Frequency::HalfYearly, 0},    {"半年刊", Frequency::HalfYearly, 0},
    {"年刊", Frequency::Yearly, 0},        {"年", Frequency::Yearly, 0},
    {"不定期", Frequency::Irregular, 0},   {"不定期刊", Frequency::Irregular, 0},
};

const QString weekdayChars = QStringLiteral("一二三四五六日");

int weekdayOf(QChar c)
{
    if (c == QChar(0x5929)) // 天
        return 7;
    const qsizetype i = weekdayChars.indexOf(c);
    return i < 0 ? 0 : int(i) + 1;
}

int chineseNumber(QChar c)
{
    static const QString digits = QStringLiteral("一二三四五六七");
    const qsizetype i = digits.indexOf(c);
    if (i >= 0)
        return int(i) + 1;
    return c.isDigit() ? c.digitValue() : 0;
}

// The text as catalogues vary it: full-width digits and punctuation folded,
// blanks dropped, every list separator made 、.
QString folded(const QString& text)
{
    QString t = text.normalized(QString::NormalizationForm_KC);
    // Compiled once: a pattern built on every call costs more than the
    // rest of the reading together, over the orders of a whole file.
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    t.remove(blanks);
    static const QRegularExpression separators(QStringLiteral("[,，;；/及和]"));
    t.replace(separators, QStringLiteral("、"));
    return t;
}

QDate lastOfMonth(int year, int month)
{
    return QDate(year, month, QDate(year, month, 1).daysInMonth());
}

// The day `day` of a month, or the month's last day when it is shorter.
QDate clampedDay(int year, int month, int day)
{
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

void pushDay(std::vector<QDate>& out, const QDate& date, const QDate& first, const QDate& last)
{
    if (date >= first && date <= last && (out.empty() || out.back() < date))
        out.push_back(date);
}

// Every date in first..last on one of `days` of the month (sorted), for the
// months `monthStep` apart counted from `firstMonth` (1 = every month from January).
void monthDays(std::vector<QDate>& out, const QDate& first, const QDate& last,
               const std::vector<int>& days, int firstMonth, int monthStep)
{
    for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1)) {
        if ((m.month() - firstMonth + 12) % monthStep != 0)
            continue;
        for (int d : days)
            pushDay(out, clampedDay(m.year(), m.month(), d), first, last);
    }
}

std::vector<int> daysOf(unsigned mask, int from, int to)
{
    std::vector<int> days;
    for (int d = from; d <= to; ++d) {
        if (mask & (1u << d))
            days.push_back(d);
    }
    return days;
}

// Every date in first..last on a weekday of `mask` (bits 1..7).
void weekdays(std::vector<QDate>& out, const QDate& first, const QDate& last, unsigned mask)
{
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (mask & (1u << d.dayOfWeek()))
            out.push_back(d);
    }
}

// The last day of each slice of `months` calendar months (counted from
// January) lying wholly in first..last.
void monthSlices(std::vector<QDate>& out, const QDate& first, const QDate& last, int months)
{
    for (QDate start(first.year(), 1, 1); start <= last; start = start.addMonths(months)) {
        const QDate end = start.addMonths(months).addDays(-1);
        if (start >= first && end <= last)
            out.push_back(end);
    }
}

// `count` issues on the last days of `count` slices of `sliceDays` days from `first`.
void daySlices(std::vector<QDate>& out, const QDate& first, qint64 count, qint64 num, qint64 den)
{
    // Issue i ends its slice at day ceil(i * num / den) of the span.
    for (qint64 i = 1; i <= count; ++i)
        out.push_back(first.addDays((i * num + den - 1) / den - 1));
}

PublishDay weekdayPhrase(const QString& t)
{
    // 周五, 星期五, 每周五, 周二、五, 周二、周五, 周一至周五, 周一至五
    static const QRegularExpression re(
        QStringLiteral("^每?(?:周|星期|礼拜)([一二三四五六日天](?:(?:、|至|到|-|~)?(?:周|星期)?["
                       "一二三四五六日天])*)$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return {};
    const QString list = m.captured(1);
    unsigned mask = 0;
    int previous = 0;
    bool range = false;
    for (const QChar c : list) {
        if (c == QChar(0x81f3) || c == QChar(0x5230) || c == QLatin1Char('-') ||
            c == QLatin1Char('~')) { // 至 到
            range = true;
            continue;
        }
        const int w = weekdayOf(c);
        if (!w)
            continue;
        if (range && previous) {
            for (int d = previous; d != w; d = d % 7 + 1)
                mask |= 1u << d;
        }
        mask |= 1u << w;
        previous = w;
        range = false;
    }
    return {DayKind::Weekdays, 0, mask};
}

PublishDay monthDayPhrase(const QString& t)
{
    // 每月10日, 10日, 每月5日、20日, 每月5、20日, 单月10日, 逢双月5日
    static const QRegularExpression re(QStringLiteral(
        "^(每月|逢单月|单月|逢双月|双月|月)?(\\d{1,2}[日号]?(?:、\\d{1,2}[日号]?)*[日号])$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return {};
    unsigned mask = 0;
    static const QRegularExpression number(QStringLiteral("\\d{1,2}"));
    for (auto it = number.globalMatch(m.captured(2)); it.hasNext();) {
        const int d = it.next().captured().toInt();
        if (d < 1 || d > 31)
            return {};
        mask |= 1u << d;
    }
    const QString which = m.captured(1);
    const bool odd = which.endsWith(QStringLiteral("单月"));
    const bool even = which.endsWith(QStringLiteral("双月"));
    if (odd || even) {
        if (qPopulationCount(mask) != 1)
            return {};
        return {odd ? DayKind::OddMonthDay : DayKind::EvenMonthDay,
                int(qCountTrailingZeroBits(mask)), 0};
    }
    return {DayKind::MonthDays, 0, mask};
}

PublishDay monthsPhrase(const QString& t)
{
    // 3月、9月, 3、9月, 12月
    static const QRegularExpression re(QStringLiteral("^\\d{1,2}月?(?:、\\d{1,2}月?)*月(?:份)?$"));
    if (!re.match(t).hasMatch())
        return {};
    unsigned mask = 0;
    static const QRegularExpression number(QStringLiteral("\\d{1,2}"));
    for (auto it = number.globalMatch(t); it.hasNext();) {
        const int month = it.next().captured().toInt();
        if (month < 1 || month > 12)
            return {};
        mask |= 1u << month;
    }
    return {DayKind::Months, 0, mask};
}

} // namespace

int Rate::perYear() const
{
    switch (frequency) {
    case Frequency::Daily:
        return 365;
    case Frequency::PerWeek:
        return 52 * perWeek;
    case Frequency::Biweekly:
        return 26;
    case Frequency::TenDaily:
        return 36;
    case Frequency::HalfMonthly:
        return 24;
    case Frequency::Monthly:
        return 12;
    case Frequency::BiMonthly:
        return 6;
    case Frequency::FourMonthly:
        return 3;
    case Frequency::Quarterly:
        return 4;
    case Frequency::HalfYearly:
        return 2;
    case Frequency::Yearly:
        return 1;
    case Frequency::Unknown:
    case Frequency::Irregular:
        break;
    }
    return 0;
}

int PublishDay::count() const
{
    return qPopulationCount(mask);
}

Rate rate(const QString& text)
{
    const QString t = folded(text);
    for (const RateName& n : rateNames) {
        if (t == QString::fromUtf8(n.text))
            return {n.frequency, n.perWeek};
    }
    // 周二刊, 周三刊, 周5刊: N issues a week (周七刊: daily).
    static const QRegularExpression perWeek(QStringLiteral("^(?:周|每周)(.)(?:刊|期)$"));
    if (const auto m = perWeek.match(t); m.hasMatch()) {
        const int n = chineseNumber(m.captured(1).at(0));
        if (n >= 1 && n <= 6)
            return {Frequency::PerWeek, n};
        if (n == 7)
            return {Frequency::Daily, 0};
    }
    return {};
}

PublishDay publishDay(const QString& text)
{
    const QString t = folded(text);
    if (t == QStringLiteral("每日") || t == QStringLiteral("每天") || t == QStringLiteral("日刊") ||
        t == QStringLiteral("逐日"))
        return {DayKind::EveryDay, 0, 0};
    if (t == QStringLiteral("季末") || t == QStringLiteral("每季末") ||
        t == QStringLiteral("每季度末") || t == QStringLiteral("季度末"))
        return {DayKind::QuarterEnd, 0, 0};
    if (t == QStringLiteral("月末") || t == QStringLiteral("每月末") ||
        t == QStringLiteral("月底") || t == QStringLiteral("每月底"))
        return {DayKind::MonthDays, 0, 1u << 31};
    static const QRegularExpression part(QStringLiteral("^(?:每月)?([上中下])旬$"));
    if (const auto m = part.match(t); m.hasMatch())
        return {DayKind::MonthPart, int(QStringLiteral("上中下").indexOf(m.captured(1).at(0))) + 1,
                0};
    for (auto phrase : {weekdayPhrase, monthDayPhrase, monthsPhrase}) {
        const PublishDay d = phrase(t);
        if (d.kind != DayKind::Unknown)
            return d;
    }
    return {};
}

Rate impliedRate(const PublishDay& day)
{
    switch (day.kind) {
    case DayKind::EveryDay:
        return {Frequency::Daily, 0};
    case DayKind::Weekdays:
        return day.count() >= 7 ? Rate{Frequency::Daily, 0} : Rate{Frequency::PerWeek, day.count()};
    case DayKind::MonthDays:
        switch (day.count()) {
        case 1:
            return {Frequency::Monthly, 0};
        case 2:
            return {Frequency::HalfMonthly, 0};
        case 3:
            return {Frequency::TenDaily, 0};
        default:
            return {};
        }
    case DayKind::OddMonthDay:
    case DayKind::EvenMonthDay:
        return {Frequency::BiMonthly, 0};
    case DayKind::QuarterEnd:
        return {Frequency::Quarterly, 0};
    case DayKind::MonthPart:
        return {Frequency::Monthly, 0};
    case DayKind::Months:
        switch (day.count()) {
        case 1:
            return {Frequency::Yearly, 0};
        case 2:
            return {Frequency::HalfYearly, 0};
        case 3:
            return {Frequency::FourMonthly, 0};
        case 4:
            return {Frequency::Quarterly, 0};
        case 6:
            return {Frequency::BiMonthly, 0};
        case 12:
            return {Frequency::Monthly, 0};
        default:
            return {};
        }
    case DayKind::Unknown:
        break;
    }
    return {};
}

bool isFrequent(const Rate& r)
{
    return r.frequency == Frequency::Daily || r.frequency == Frequency::PerWeek;
}

bool agree(const Rate& r, const PublishDay& day)
{
    const int n = day.count();
    switch (r.frequency) {
    case Frequency::Daily:
        return day.kind == DayKind::EveryDay || (day.kind == DayKind::Weekdays && n >= 5);
    case Frequency::PerWeek:
        return day.kind == DayKind::Weekdays && (n == r.perWeek || n == 1);
    case Frequency::Biweekly:
        return day.kind == DayKind::Weekdays && n == 1;
    case Frequency::TenDaily:
        return day.kind == DayKind::MonthDays &&
               (n == 3 || (n == 1 && int(qCountTrailingZeroBits(day.mask)) <= 10));
    case Frequency::HalfMonthly:
        return day.kind == DayKind::MonthDays &&
               (n == 2 || (n == 1 && int(qCountTrailingZeroBits(day.mask)) <= 15));
    case Frequency::Monthly:
        return (day.kind == DayKind::MonthDays && n == 1) || day.kind == DayKind::MonthPart;
    case Frequency::BiMonthly:
        return (day.kind == DayKind::MonthDays && n == 1) || day.kind == DayKind::OddMonthDay ||
               day.kind == DayKind::EvenMonthDay || (day.kind == DayKind::Months && n == 6);
    case Frequency::Quarterly:
        return day.kind == DayKind::QuarterEnd || (day.kind == DayKind::Months && n == 4);
    case Frequency::FourMonthly:
        return day.kind == DayKind::Months && n == 3;
    case Frequency::HalfYearly:
        return day.kind == DayKind::Months && n == 2;
    case Frequency::Yearly:
        return day.kind == DayKind::Months && n == 1;
    case Frequency::Unknown:
    case Frequency::Irregular:
        break;
    }
    return false;
}

Dates scheduled(const Rate& r, const PublishDay& day, const QDate& first, const QDate& last)
{
    Dates out;
    out.agrees = agree(r, day);
    if (!out.agrees)
        return out;
    out.estimated = false;
    std::vector<QDate>& dates = out.dates;
    const int d =
        day.kind == DayKind::MonthDays ? int(qCountTrailingZeroBits(day.mask)) : day.value;
    switch (r.frequency) {
    case Frequency::Daily:
        weekdays(dates, first, last, day.kind == DayKind::EveryDay ? 0xfeu : day.mask);
        break;
    case Frequency::PerWeek:
        if (day.count() == 1 && r.perWeek > 1) {
            // One day named for several a week: that day and the next ones
            // evenly after it (周二刊 周一: Monday, Thursday; 周三刊 周五: Fri, Sun, Tue).
            const int start = int(qCountTrailingZeroBits(day.mask));
            const int step = r.perWeek == 2 ? 3 : r.perWeek == 3 ? 2 : 1;
            unsigned mask = 0;
            for (int i = 0; i < r.perWeek; ++i)
                mask |= 1u << ((start - 1 + i * step) % 7 + 1);
            weekdays(dates, first, last, mask);
        } else {
            weekdays(dates, first, last, day.mask);
        }
        break;
    case Frequency::Biweekly: {
        std::vector<QDate> weekly;
        weekdays(weekly, first, last, day.mask);
        for (size_t i = 0; i < weekly.size(); i += 2)
            dates.push_back(weekly[i]);
        break;
    }
    case Frequency::TenDaily:
        monthDays(dates, first, last,
                  day.count() == 1 ? std::vector<int>{d, d + 10, d + 20} : daysOf(day.mask, 1, 31),
                  1, 1);
        break;
    case Frequency::HalfMonthly:
        monthDays(dates, first, last,
                  day.count() == 1 ? std::vector<int>{d, d + 15} : daysOf(day.mask, 1, 31), 1, 1);
        break;
    case Frequency::Monthly:
        if (day.kind == DayKind::MonthPart) {
            // The part of the month is named, not the day: its last day, estimated.
            monthDays(dates, first, last, {day.value * 10 < 30 ? day.value * 10 : 31}, 1, 1);
            out.estimated = true;
        } else {
            monthDays(dates, first, last, {d}, 1, 1);
        }
        break;
    case Frequency::BiMonthly:
        if (day.kind == DayKind::Months) {
            for (int m : daysOf(day.mask, 1, 12))
                monthDays(dates, first, last, {31}, m, 12);
            std::sort(dates.begin(), dates.end());
            out.estimated = true;
        } else {
            // 每月N日 names the day only; the months are the odd ones, as for 单月N日.
            monthDays(dates, first, last, {d}, day.kind == DayKind::EvenMonthDay ? 2 : 1, 2);
        }
        break;
    case Frequency::Quarterly:
    case Frequency::FourMonthly:
    case Frequency::HalfYearly:
    case Frequency::Yearly:
        if (day.kind == DayKind::QuarterEnd) {
            monthDays(dates, first, last, {31}, 3, 3);
        } else {
            // The months are named, not the day: the month's last day, estimated.
            for (int m : daysOf(day.mask, 1, 12))
                monthDays(dates, first, last, {31}, m, 12);
            std::sort(dates.begin(), dates.end());
            out.estimated = true;
        }
        break;
    case Frequency::Unknown:
    case Frequency::Irregular:
        break;
    }
    return out;
}

std::vector<QDate> slices(const Rate& r, const QDate& first, const QDate& last)
{
    std::vector<QDate> dates;
    if (!first.isValid() || !last.isValid() || first > last)
        return dates;
    const qint64 days = first.daysTo(last) + 1;
    switch (r.frequency) {
    case Frequency::Daily:
        weekdays(dates, first, last, 0xfeu);
        break;
    case Frequency::PerWeek:
        daySlices(dates, first, days * r.perWeek / 7, 7, r.perWeek);
        break;
    case Frequency::Biweekly:
        daySlices(dates, first, days / 14, 14, 1);
        break;
    case Frequency::TenDaily:
        monthDays(dates, first, last, {10, 20, 31}, 1, 1);
        break;
    case Frequency::HalfMonthly:
        monthDays(dates, first, last, {15, 31}, 1, 1);
        break;
    case Frequency::Monthly:
        monthSlices(dates, first, last, 1);
        break;
    case Frequency::BiMonthly:
        monthSlices(dates, first, last, 2);
        break;
    case Frequency::FourMonthly:
        monthSlices(dates, first, last, 4);
        break;
    case Frequency::Quarterly:
        monthSlices(dates, first, last, 3);
        break;
    case Frequency::HalfYearly:
        monthSlices(dates, first, last, 6);
        break;
    case Frequency::Yearly:
        monthSlices(dates, first, last, 12);
        break;
    case Frequency::Unknown:
    case Frequency::Irregular:
        break;
    }
    return dates;
}

std::vector<QDate> spread(int count, const QDate& first, const QDate& last)
{
    std::vector<QDate> dates;
    const qint64 days = first.daysTo(last) + 1;
    if (count <= 0 || days <= 0)
        return dates;
    dates.reserve(size_t(count));
    daySlices(dates, first, std::min<qint64>(count, days), days, std::min<qint64>(count, days));
    return dates;
}

std::vector<QDate> perYear(int count, const QDate& first, const QDate& last)
{
    // A count a 刊期 has gets that 刊期's calendar slices.
    static const std::pair<int, Rate> known[] = {
        {1, {Frequency::Yearly, 0}},       {2, {Frequency::HalfYearly, 0}},
        {3, {Frequency::FourMonthly, 0}},  {4, {Frequency::Quarterly, 0}},
        {6, {Frequency::BiMonthly, 0}},    {12, {Frequency::Monthly, 0}},
        {24, {Frequency::HalfMonthly, 0}}, {36, {Frequency::TenDaily, 0}},
        {26, {Frequency::Biweekly, 0}},    {52, {Frequency::PerWeek, 1}},
        {104, {Frequency::PerWeek, 2}},    {156, {Frequency::PerWeek, 3}},
    };
    for (const auto& [n, r] : known) {
        if (n == count)
            return slices(r, first, last);
    }
    std::vector<QDate> dates;
    if (count <= 0 || !first.isValid() || first > last)
        return dates;
    const qint64 days = first.daysTo(last) + 1;
    const qint64 yearDays = first.daysInYear();
    if (count >= yearDays)
        return slices({Frequency::Daily, 0}, first, last);
    daySlices(dates, first, days * count / yearDays, yearDays, count);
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
