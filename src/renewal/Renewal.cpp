#include "renewal/Renewal.h"

#include "backup/Backups.h"
#include "catalogue/CatalogueLookup.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "orders/OrderChecks.h"
#include "orders/PeriodRules.h"
#include "renewal/OrderHistory.h"
#include "store/Connection.h"
#include "store/Kind.h"

#include <QHash>
#include <array>
#include <cstring>

namespace Renewal {
namespace {

const QString goneReason = QStringLiteral("目录中已没有这个报刊代号");
const QString alreadyReason = QStringLiteral("新年度已订阅");
const QString wholeYearReason = QStringLiteral("自办发行报刊只能订全年，九月之前不能续订全年");
const QString closedReason = QStringLiteral("原订期的月份都已截止订阅");
const QString periodReason = QStringLiteral("原订期读不出月份");
const QString kindReason = QStringLiteral("报刊类型无效");

struct MonthRange {
    int start = 1;
    int end = 12;
};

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
// subscribe command reads them back.
struct DialogPrices {
    double annual = 0;
    double monthly = 0;
};

// That round trip depends on the price alone (and the decimal separator), and
// a catalogue repeats few prices: each is worked out once per plan.
class PriceTexts {
public:
    explicit PriceTexts(QChar sep) : m_sep(sep) {}
    double shown(double price)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &price, sizeof bits);
        const auto it = m_values.constFind(bits);
        if (it != m_values.constEnd())
            return *it;
        const double value = PeriodRules::priceValue(PeriodRules::priceText(price, m_sep), m_sep);
        m_values.insert(bits, value);
        return value;
    }

private:
    QChar m_sep;
    QHash<quint64, double> m_values;
};

// What every line of one plan shares: the day, the months chosen, the
// earliest open month, the new year's period texts.
class Renewer {
public:
    Renewer(Months months, const QDate& today, int toYear, QChar sep)
        : m_months(months), m_today(today), m_toYear(toYear),
          m_earliest(PeriodRules::earliestStartMonth(today)), m_prices(sep)
    {
    }

    // Fills the renewed side of `line`, or its reason. The values pass
    // through the same texts and rules as a subscription confirmed in the
    // order dialog.
    void renew(Line& line, const StoredOrder& old, const CatalogueLookup::Entry& entry)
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
        const DialogPrices shown{m_prices.shown(entry.annualPrice),
                                 m_prices.shown(entry.monthlyPrice)};
        try {
            line.newAmount = PeriodRules::amount(line.copies, range.start, range.end, shown.annual,
                                                 shown.monthly);
        } catch (const AppError& e) {
            line.reason = e.message();
            return;
        }
        line.code = entry.code;
        line.title = entry.title;
        line.annualPrice = shown.annual;
        line.monthlyPrice = shown.monthly;
        line.newPeriod = periodText(range.start, range.end);
        line.renewed = true;
    }

private:
    // The checks above let months 1 to 12 through only.
    QString periodText(int start, int end)
    {
        if (start < 1 || start > 12 || end < 1 || end > 12)
            return PeriodRules::periodText(m_toYear, start, end);
        QString& text = m_periods[size_t(start - 1)][size_t(end - 1)];
        if (text.isEmpty())
            text = PeriodRules::periodText(m_toYear, start, end);
        return text;
    }

    Months m_months;
    QDate m_today;
    int m_toYear;
    std::optional<int> m_earliest;
    PriceTexts m_prices;
    std::array<std::array<QString, 12>, 12> m_periods;
};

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

    const CatalogueLookup catalogues(db);
    Renewer renewer(months, today, p.toYear, sep);
    auto table = std::make_shared<RenewalPlanTable>(db);
    table->fill(p.fromYear, p.toYear, [&](const StoredOrder& o, bool orderedAlready) {
        Line line;
        line.code = o.code();
        line.title = o.title();
        line.kind = o.kind();
        line.copies = o.copies();
        line.oldPeriod = o.period();
        line.oldAmount = o.amount();
        const CatalogueLookup::Entry* entry = catalogues.find(line.kind, line.code);
        if (!Kind::isValid(line.kind)) {
            line.reason = kindReason;
        } else if (!entry) {
            line.reason = goneReason;
        } else if (orderedAlready) {
            line.reason = alreadyReason;
        } else {
            renewer.renew(line, o, *entry);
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
    // Every order of the year moves: a copy of the file first, or nothing.
    Backups::automatic(db, Backups::Command::renew);
    return OrderHistory::post(db, posting);
}

} // namespace Renewal
