/*
 * Plans the renewal of one past year's orders and posts the result. plan() only reads: it picks
 * the year, loads orders and catalogues, and gives each old order a line that is either renewed or
 * carries the reason why not. apply() later hands the finished plan to the order history without
 * working anything out again, so what is posted is what the plan showed. A problem with a single
 * order stays in its line, while having nothing to renew throws.
 */
#include "orders/Renewal.h"

#include "common/AppError.h"
#include "common/Clock.h"
#include "orders/OrderChecks.h"
#include "orders/PeriodRules.h"
#include "store/CatalogueEntries.h"
#include "store/Connection.h"
#include "store/Kind.h"
#include "store/OrderHistory.h"
#include "store/OrderSerial.h"

#include <QSet>

namespace Renewal {
namespace {

const QString goneReason = QStringLiteral("目录中已没有这个报刊代号");
const QString alreadyReason = QStringLiteral("新年度已订阅");
const QString wholeYearReason = QStringLiteral("自办发行报刊只能订全年，九月之前不能续订全年");
const QString closedReason = QStringLiteral("原订期的月份都已截止订阅");
const QString periodReason = QStringLiteral("原订期读不出月份");
const QString kindReason = QStringLiteral("报刊类型无效");

// Joins kind and code because orders are matched on both: the same code under another kind is a
// different periodical. The kind is all digits, so the first colon separates the two parts.
QString kindKey(int kind, const QString& code)
{
    return QString::number(kind) + QLatin1Char(':') + code;
}

// The defaults are the whole-year choice; they stay in force unless the old months are asked for.
struct MonthRange {
    int start = 1;
    int end = 12;
};

// Checks only that both pieces are integers, not that they are valid months; renewLine() has the
// range judged later.
std::optional<MonthRange> oldMonths(const QString& period)
{
    const PeriodRules::PeriodMonths m = PeriodRules::periodMonths(period);
    const auto start = OrderChecks::integerValue(m.start);
    const auto end = OrderChecks::integerValue(m.end);
    if (!start || !end)
        return std::nullopt;
    return MonthRange{*start, *end};
}

// Fills the renewed side of `line`, or its reason. The values pass through
// the same texts and rules as a subscription confirmed in the order dialog.
void renewLine(Line& line, const StoredOrder& old, const CatalogueEntries::Entry& entry,
               Months months, const QDate& today, int toYear, QChar sep)
{
    MonthRange range;
    if (months == Months::SameAsBefore) {
        const auto before = oldMonths(old.period());
        if (!before) {
            line.reason = periodReason;
            return;
        }
        range = *before;
    }
    // Before September, months already closed are cut off. In March the earliest is 4, so 1-12
    // becomes 4-12; in June an old 2-5 becomes 7-5, which is refused below as closed. From
    // September on the range stays as it is.
    if (const auto earliest = PeriodRules::earliestStartMonth(today);
        earliest && range.start < *earliest)
        range.start = *earliest;
    // Tested after the start was moved, so that a whole year cut short is refused for kind 1. It
    // also comes before the closed-months test, so such an order gets this reason even when no
    // month is left.
    if (!PeriodRules::wholeYearAllowed(line.kind, range.start, range.end)) {
        line.reason = wholeYearReason;
        return;
    }
    if (range.start > range.end) {
        line.reason = closedReason;
        return;
    }
    // The copies come from the raw column as a 64-bit number, so a stored value beyond the range
    // of int reaches the check unshortened.
    const OrderChecks::CheckResult checked = OrderChecks::check(
        QString::number(old.values.value(2).toLongLong()), QString::number(range.start),
        QString::number(range.end), line.kind, today);
    if (!checked.passed()) {
        line.reason = checked.message;
        return;
    }
    // The dialog shows the prices as text and the command reads them back.
    const double annual = PeriodRules::priceValue(PeriodRules::priceText(entry.annual, sep), sep);
    const double monthly = PeriodRules::priceValue(PeriodRules::priceText(entry.monthly, sep), sep);
    try {
        // An amount that is not finite becomes this line's reason instead of ending the whole
        // plan. For 3 copies, months 4 to 12 and a monthly price of 10 it is 3 * 10 * 9 = 270.
        line.newAmount = PeriodRules::amount(line.copies, range.start, range.end, annual, monthly);
    } catch (const AppError& e) {
        line.reason = e.message();
        return;
    }
    // Code and title are replaced by the catalogue's only once every test has passed, so a refused
    // line still shows the old order's own.
    line.code = entry.code;
    line.title = entry.title;
    line.annualPrice = annual;
    line.monthlyPrice = monthly;
    line.newPeriod = PeriodRules::periodText(toYear, range.start, range.end);
    line.renewed = true;
}

// An order that is not renewed still adds its old amount, so the gap between the two totals
// includes the orders that fall away.
void count(Totals& t, const Line& line)
{
    ++t.lines;
    t.oldAmount += line.oldAmount;
    if (line.renewed) {
        ++t.renewed;
        t.newAmount += line.newAmount;
    }
}

} // namespace

// From 200 to 250 gives 25; a line that was not renewed has a new amount of 0 and gives -100.
std::optional<double> Line::percent() const
{
    if (oldAmount == 0)
        return std::nullopt;
    return difference() / oldAmount * 100.0;
}

// In October 2011 the subscription year is already 2012, so orders of 2011 count as past.
std::optional<int> latestPastYear(const Connection& db, const QDate& today)
{
    const int current = PeriodRules::subscriptionYear(today);
    std::optional<int> latest;
    for (const StoredOrder& o : StoredOrders::all(db)) {
        const int y = o.year();
        if (y > 0 && y < current && (!latest || y > *latest))
            latest = y;
    }
    return latest;
}

Plan plan(const Connection& db, const QDate& today, Months months, QChar sep,
          std::optional<int> year)
{
    Plan p;
    p.today = today;
    p.months = months;
    p.toYear = PeriodRules::subscriptionYear(today);
    const std::vector<StoredOrder> orders = StoredOrders::all(db);
    if (!year) {
        for (const StoredOrder& o : orders) {
            // The rule of latestPastYear(), applied to the list already read, so that the year and
            // the lines come from the same reading.
            if (o.year() > 0 && o.year() < p.toYear && (!year || o.year() > *year))
                year = o.year();
        }
        if (!year)
            throw AppError(
                QStringLiteral("订单中没有 %1 年以前的订单，没有可以续订的。").arg(p.toYear));
    }
    if (*year >= p.toYear)
        throw AppError(QStringLiteral("只能续订 %1 年以前的订单，%2 年是今天订阅的年度或以后。")
                           .arg(p.toYear)
                           .arg(*year));
    p.fromYear = *year;

    QSet<QString> ordered; // code and kind already ordered for the new year
    for (const StoredOrder& o : orders) {
        if (o.year() == p.toYear)
            ordered.insert(kindKey(o.kind(), o.code()));
    }
    QHash<QString, CatalogueEntries::Entry> catalogues[Kind::Count];
    for (int kind = 0; kind < Kind::Count; ++kind)
        catalogues[kind] = CatalogueEntries::read(db, kind);

    for (const StoredOrder& o : orders) {
        if (o.year() != p.fromYear)
            continue;
        Line line;
        line.code = o.code();
        line.title = o.title();
        line.kind = o.kind();
        line.copies = o.copies();
        line.oldPeriod = o.period();
        line.oldAmount = o.amount();
        // The kind has to be tested first because it indexes `catalogues` in the branches after
        // it.
        if (!Kind::isValid(line.kind)) {
            line.reason = kindReason;
        } else if (!catalogues[line.kind].contains(line.code)) {
            line.reason = goneReason;
        } else if (ordered.contains(kindKey(line.kind, line.code))) {
            line.reason = alreadyReason;
        } else {
            renewLine(line, o, catalogues[line.kind].value(line.code), months, today, p.toYear,
                      sep);
        }
        // An order with an invalid kind enters the overall totals only, so these can exceed the
        // sum over the kinds.
        if (Kind::isValid(line.kind))
            count(p.kinds[line.kind], line);
        count(p.overall, line);
        p.archived.push_back(o);
        // Comes last because `line` is moved from here and must not be read afterwards.
        p.lines.push_back(std::move(line));
    }
    if (p.archived.empty())
        throw AppError(QStringLiteral("订单中没有 %1 年的订单。").arg(p.fromYear));
    return p;
}

qint64 apply(Connection& db, const Plan& plan)
{
    OrderHistory::Posting posting;
    posting.fromYear = plan.fromYear;
    posting.toYear = plan.toYear;
    posting.when = Clock::now();
    posting.archived = plan.archived;
    // Every old order is archived, but only renewed lines add a row. The values are positional:
    // copies third, prices sixth and seventh, as the code that reads columns by index expects.
    for (const Line& l : plan.lines) {
        if (!l.renewed)
            continue;
        // The columns as subscribing sets them.
        posting.added.push_back({l.code, l.title, qint64(l.copies), qint64(l.kind), l.newPeriod,
                                 l.annualPrice, l.monthlyPrice, l.newAmount});
    }
    return OrderHistory::post(db, posting);
}

} // namespace Renewal
