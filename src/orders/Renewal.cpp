#include "orders/Renewal.h"

#include "common/AppError.h"
#include "common/Clock.h"
#include "orders/OrderChecks.h"
#include "orders/PeriodRules.h"
#include "store/CatalogueEntries.h"
#include "store/Connection.h"
#include "store/Kind.h"
#include "store/OrderHistory.h"

#include <QHash>
#include <array>

namespace Renewal {
namespace {

const QString goneReason = QStringLiteral("目录中已没有这个报刊代号");
const QString alreadyReason = QStringLiteral("新年度已订阅");
const QString wholeYearReason = QStringLiteral("自办发行报刊只能订全年，九月之前不能续订全年");
const QString closedReason = QStringLiteral("原订期的月份都已截止订阅");
const QString periodReason = QStringLiteral("原订期读不出月份");
const QString kindReason = QStringLiteral("报刊类型无效");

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

// A catalogue row's prices as the order dialog shows them as text and the
// subscribe command reads them back: the same for every order of that row,
// so worked out once per row a renewal uses.
struct DialogPrices {
    double annual = 0;
    double monthly = 0;
};

class Catalogue {
public:
    Catalogue(const Connection& db, int kind, QChar sep) : m_sep(sep)
    {
        const QHash<QString, CatalogueEntries::Entry> entries = CatalogueEntries::read(db, kind);
        m_rows.reserve(entries.size());
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
            m_rows.insert(it.key(), Row{*it, std::nullopt});
    }

    struct Row {
        CatalogueEntries::Entry entry;
        std::optional<DialogPrices> shown;
    };
    Row* find(const QString& code)
    {
        const auto it = m_rows.find(code);
        return it == m_rows.end() ? nullptr : &*it;
    }
    DialogPrices prices(Row& row) const
    {
        if (!row.shown)
            row.shown = DialogPrices{
                PeriodRules::priceValue(PeriodRules::priceText(row.entry.annual, m_sep), m_sep),
                PeriodRules::priceValue(PeriodRules::priceText(row.entry.monthly, m_sep), m_sep)};
        return *row.shown;
    }

private:
    QHash<QString, Row> m_rows;
    QChar m_sep;
};

// What every line of one plan shares: the day, the months chosen, the
// earliest open month, the new year's period texts.
class Renewer {
public:
    Renewer(Months months, const QDate& today, int toYear)
        : m_months(months), m_today(today), m_toYear(toYear),
          m_earliest(PeriodRules::earliestStartMonth(today))
    {
    }

    // Fills the renewed side of `line`, or its reason. The values pass
    // through the same texts and rules as a subscription confirmed in the
    // order dialog.
    void renew(Line& line, const StoredOrder& old, Catalogue& catalogue, Catalogue::Row& row)
    {
        MonthRange range;
        if (m_months == Months::SameAsBefore) {
            const auto before = oldMonths(old.period());
            if (!before) {
                line.reason = periodReason;
                return;
            }
            range = *before;
        }
        if (m_earliest && range.start < *m_earliest)
            range.start = *m_earliest;
        if (!PeriodRules::wholeYearAllowed(line.kind, range.start, range.end)) {
            line.reason = wholeYearReason;
            return;
        }
        if (range.start > range.end) {
            line.reason = closedReason;
            return;
        }
        const OrderChecks::CheckResult checked = OrderChecks::check(
            QString::number(old.values.value(2).toLongLong()), QString::number(range.start),
            QString::number(range.end), line.kind, m_today);
        if (!checked.passed()) {
            line.reason = checked.message;
            return;
        }
        const DialogPrices shown = catalogue.prices(row);
        try {
            line.newAmount = PeriodRules::amount(line.copies, range.start, range.end, shown.annual,
                                                 shown.monthly);
        } catch (const AppError& e) {
            line.reason = e.message();
            return;
        }
        line.code = row.entry.code;
        line.title = row.entry.title;
        line.annualPrice = shown.annual;
        line.monthlyPrice = shown.monthly;
        line.newPeriod = periodText(range.start, range.end);
        line.renewed = true;
    }

private:
    // Months passed the checks above, so both are 1 to 12.
    QString periodText(int start, int end)
    {
        QString& text = m_periods[size_t(start - 1)][size_t(end - 1)];
        if (text.isEmpty())
            text = PeriodRules::periodText(m_toYear, start, end);
        return text;
    }

    Months m_months;
    QDate m_today;
    int m_toYear;
    std::optional<int> m_earliest;
    std::array<std::array<QString, 12>, 12> m_periods;
};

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

std::vector<int> pastYears(const Connection& db, const QDate& today)
{
    return RenewalPlanTable::pastYears(db, PeriodRules::subscriptionYear(today));
}

std::optional<int> latestPastYear(const Connection& db, const QDate& today)
{
    const std::vector<int> years = pastYears(db, today);
    if (years.empty())
        return std::nullopt;
    return years.front();
}

Plan plan(Connection& db, const QDate& today, Months months, QChar sep, std::optional<int> year)
{
    Plan p;
    p.today = today;
    p.months = months;
    p.toYear = PeriodRules::subscriptionYear(today);
    if (!year) {
        year = latestPastYear(db, today);
        if (!year)
            throw AppError(
                QStringLiteral("订单中没有 %1 年以前的订单，没有可以续订的。").arg(p.toYear));
    }
    if (*year >= p.toYear)
        throw AppError(QStringLiteral("只能续订 %1 年以前的订单，%2 年是今天订阅的年度或以后。")
                           .arg(p.toYear)
                           .arg(*year));
    p.fromYear = *year;

    std::vector<Catalogue> catalogues;
    catalogues.reserve(Kind::Count);
    for (int kind = 0; kind < Kind::Count; ++kind)
        catalogues.emplace_back(db, kind, sep);
    Renewer renewer(months, today, p.toYear);
    auto table = std::make_shared<RenewalPlanTable>(db);
    table->fill(p.fromYear, p.toYear, [&](const StoredOrder& o, bool orderedAlready) {
        Line line;
        line.code = o.code();
        line.title = o.title();
        line.kind = o.kind();
        line.copies = o.copies();
        line.oldPeriod = o.period();
        line.oldAmount = o.amount();
        Catalogue* catalogue = Kind::isValid(line.kind) ? &catalogues[size_t(line.kind)] : nullptr;
        Catalogue::Row* row = catalogue ? catalogue->find(line.code) : nullptr;
        if (!catalogue) {
            line.reason = kindReason;
        } else if (!row) {
            line.reason = goneReason;
        } else if (orderedAlready) {
            line.reason = alreadyReason;
        } else {
            renewer.renew(line, o, *catalogue, *row);
        }
        if (Kind::isValid(line.kind))
            count(p.kinds[line.kind], line);
        count(p.overall, line);
        return line;
    });
    if (table->lineCount() == 0)
        throw AppError(QStringLiteral("订单中没有 %1 年的订单。").arg(p.fromYear));
    p.lines.table = std::move(table);
    return p;
}

qint64 apply(Connection& db, const Plan& plan)
{
    OrderHistory::Posting posting;
    posting.fromYear = plan.fromYear;
    posting.toYear = plan.toYear;
    posting.when = Clock::now();
    posting.plan = plan.lines.table.get();
    return OrderHistory::post(db, posting);
}

} // namespace Renewal
