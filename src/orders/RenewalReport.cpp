/*
 * Turns a renewal plan into a printable grid and into summary text. columns() describes how the
 * grid looks and table() fills it; the two are tied by the field names, so a name changed in one
 * must change in the other. Rows are built by position in addLine() and addTotal(), whose eleven
 * cells follow the field order declared in table(). Subtotals come ready-made from the plan's
 * totals and are not summed again from the rows.
 */
#include "orders/RenewalReport.h"

#include "store/Kind.h"

namespace RenewalReport {
namespace {

GridColumn column(const QString& field, int width, const QString& format = QString())
{
    GridColumn c;
    c.field = field;
    c.width = width;
    c.displayFormat = format;
    return c;
}

// Gives an invalid QVariant instead of 0 when there is no amount, so an order that was not renewed
// stays distinct from one renewed at 0.00.
QVariant amountOrNull(bool present, double amount)
{
    return present ? QVariant(amount) : QVariant();
}

// A kind outside the known range shows as its bare number, so tabCaption() is asked only about
// valid kinds.
QString kindName(int kind)
{
    return Kind::isValid(kind) ? Kind::tabCaption(kind) : QString::number(kind);
}

void addLine(ValueTable& t, const Renewal::Line& l)
{
    // The new period, the amounts and the percentage are filled only for a renewed line, the
    // reason only for one that was not.
    t.addRow({l.code, l.title, kindName(l.kind), qint64(l.copies), l.oldPeriod, l.oldAmount,
              l.renewed ? l.newPeriod : QString(), amountOrNull(l.renewed, l.newAmount),
              amountOrNull(l.renewed, l.difference()), l.renewed ? percentText(l) : QString(),
              l.renewed ? QString() : l.reason});
}

void addTotal(ValueTable& t, const QString& label, const Renewal::Totals& totals)
{
    const double diff = totals.newAmount - totals.oldAmount;
    // An old amount of 0 leaves the percentage empty, which avoids dividing by zero. Otherwise 200
    // to 225 gives 25 / 200 * 100, shown as "12.50%".
    const QString percent =
        totals.oldAmount == 0
            ? QString()
            : QString::number(diff / totals.oldAmount * 100.0, 'f', 2) + QLatin1Char('%');
    t.addRow({label, QStringLiteral("%1 种，续订 %2 种").arg(totals.lines).arg(totals.renewed),
              QString(), QVariant(), QString(), totals.oldAmount, QString(), totals.newAmount, diff,
              percent, QString()});
}

} // namespace

GridColumns columns()
{
    return {column(QStringLiteral("报刊代号"), 66),
            column(QStringLiteral("报刊名称"), 180),
            column(QStringLiteral("类型"), 90),
            column(QStringLiteral("份数"), 40),
            column(QStringLiteral("原订期"), 120),
            column(QStringLiteral("原金额"), 64, QStringLiteral("0.00")),
            column(QStringLiteral("新订期"), 120),
            column(QStringLiteral("新金额"), 64, QStringLiteral("0.00")),
            column(QStringLiteral("差额"), 64, QStringLiteral("0.00")),
            column(QStringLiteral("涨幅"), 60),
            column(QStringLiteral("说明"), 200)};
}

ValueTable table(const Renewal::Plan& plan)
{
    ValueTable t({{QStringLiteral("报刊代号"), FieldKind::Text},
                  {QStringLiteral("报刊名称"), FieldKind::Text},
                  {QStringLiteral("类型"), FieldKind::Text},
                  {QStringLiteral("份数"), FieldKind::Integer},
                  {QStringLiteral("原订期"), FieldKind::Text},
                  {QStringLiteral("原金额"), FieldKind::Float},
                  {QStringLiteral("新订期"), FieldKind::Text},
                  {QStringLiteral("新金额"), FieldKind::Float},
                  {QStringLiteral("差额"), FieldKind::Float},
                  {QStringLiteral("涨幅"), FieldKind::Text},
                  {QStringLiteral("说明"), FieldKind::Text}});
    // Upper bound: at most one row per plan line, one subtotal per kind and the grand total.
    t.reserve(int(plan.lines.size()) + Kind::Count + 1);
    // One pass over the lines per kind groups them without sorting, so lines of the same kind keep
    // the plan's order.
    for (int kind = 0; kind < Kind::Count; ++kind) {
        for (const Renewal::Line& l : plan.lines) {
            if (l.renewed && l.kind == kind)
                addLine(t, l);
        }
    }
    for (const Renewal::Line& l : plan.lines) {
        if (!l.renewed)
            addLine(t, l);
    }
    for (int kind = 0; kind < Kind::Count; ++kind) {
        // Kinds without lines get no subtotal; totalsText() applies the same test, so both list
        // the same kinds.
        if (plan.kinds[kind].lines > 0)
            addTotal(t, QStringLiteral("小计 ") + Kind::tabCaption(kind), plan.kinds[kind]);
    }
    addTotal(t, QStringLiteral("合计"), plan.overall);
    return t;
}

QString percentText(const Renewal::Line& line)
{
    // The value is already a percentage, so 12.5 becomes "12.50%" without the factor of 100 that
    // addTotal() applies to its ratio.
    const auto p = line.percent();
    return p ? QString::number(*p, 'f', 2) + QLatin1Char('%') : QString();
}

QString money(double amount)
{
    return QString::number(amount, 'f', 2);
}

QString title(const Renewal::Plan& plan)
{
    return QStringLiteral("续订报告 %1 → %2").arg(plan.fromYear).arg(plan.toYear);
}

QStringList totalsText(const Renewal::Plan& plan)
{
    QStringList lines;
    // The amounts fill %4 to %6 in argument order, after the label and both counts have taken %1
    // to %3.
    auto one = [](const QString& label, const Renewal::Totals& t) {
        return QStringLiteral("%1：%2 种，续订 %3 种；原金额 %4，新金额 %5，差额 %6")
            .arg(label)
            .arg(t.lines)
            .arg(t.renewed)
            .arg(money(t.oldAmount), money(t.newAmount), money(t.newAmount - t.oldAmount));
    };
    for (int kind = 0; kind < Kind::Count; ++kind) {
        if (plan.kinds[kind].lines > 0)
            lines << one(Kind::tabCaption(kind), plan.kinds[kind]);
    }
    lines << one(QStringLiteral("合计"), plan.overall);
    return lines;
}

} // namespace RenewalReport
