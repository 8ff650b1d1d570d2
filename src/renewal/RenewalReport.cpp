#include "renewal/RenewalReport.h"

#include "store/Kind.h"

#include <QHash>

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

QVariant amountOrNull(bool present, double amount)
{
    return present ? QVariant(amount) : QVariant();
}

QString kindName(int kind)
{
    return Kind::isValid(kind) ? Kind::tabCaption(kind) : QString::number(kind);
}

QVariantList lineValues(const Renewal::Line& l)
{
    return {l.code,
            l.title,
            kindName(l.kind),
            qint64(l.copies),
            l.oldPeriod,
            l.oldAmount,
            l.renewed ? l.newPeriod : QString(),
            amountOrNull(l.renewed, l.newAmount),
            amountOrNull(l.renewed, l.difference()),
            l.renewed ? percentText(l) : QString(),
            l.renewed ? QString() : l.reason};
}

QVariantList totalValues(const QString& label, const Renewal::Totals& totals)
{
    const double diff = totals.newAmount - totals.oldAmount;
    const QString percent =
        totals.oldAmount == 0
            ? QString()
            : QString::number(diff / totals.oldAmount * 100.0, 'f', 2) + QLatin1Char('%');
    return {label,     QStringLiteral("%1 种，续订 %2 种").arg(totals.lines).arg(totals.renewed),
            QString(), QVariant(),
            QString(), totals.oldAmount,
            QString(), totals.newAmount,
            diff,      percent,
            QString()};
}

struct Field {
    QString name;
    FieldKind kind;
};

const std::vector<Field>& fields()
{
    static const std::vector<Field> list = {{QStringLiteral("报刊代号"), FieldKind::Text},
                                            {QStringLiteral("报刊名称"), FieldKind::Text},
                                            {QStringLiteral("类型"), FieldKind::Text},
                                            {QStringLiteral("份数"), FieldKind::Integer},
                                            {QStringLiteral("原订期"), FieldKind::Text},
                                            {QStringLiteral("原金额"), FieldKind::Float},
                                            {QStringLiteral("新订期"), FieldKind::Text},
                                            {QStringLiteral("新金额"), FieldKind::Float},
                                            {QStringLiteral("差额"), FieldKind::Float},
                                            {QStringLiteral("涨幅"), FieldKind::Text},
                                            {QStringLiteral("说明"), FieldKind::Text}};
    return list;
}

int fieldIndex(const QString& name)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < int(fields().size()); ++i)
            h.insert(fields()[size_t(i)].name, i);
        return h;
    }();
    return index.value(name, -1);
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

Rows::Rows(Renewal::Plan plan, int windowRows)
    : m_plan(std::move(plan)), m_windowRows(qMax(1, windowRows)), m_lineCount(m_plan.lines.size())
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        if (m_plan.kinds[kind].lines > 0)
            m_totals.push_back(
                totalValues(QStringLiteral("小计 ") + Kind::tabCaption(kind), m_plan.kinds[kind]));
    }
    m_totals.push_back(totalValues(QStringLiteral("合计"), m_plan.overall));
}

QVariant Rows::value(int row, const QString& field) const
{
    const int f = fieldIndex(field);
    if (f < 0 || row < 0 || row >= rowCount())
        return QVariant();
    if (row >= m_lineCount)
        return m_totals[size_t(row - m_lineCount)].value(f);
    return lineRow(row).value(f);
}

FieldKind Rows::fieldKind(const QString& field) const
{
    const int f = fieldIndex(field);
    return f < 0 ? FieldKind::Missing : fields()[size_t(f)].kind;
}

const QVariantList& Rows::lineRow(int row) const
{
    const int number = row / m_windowRows;
    int slot = -1;
    for (int i = 0; i < 2; ++i) {
        if (m_windows[i].number == number)
            slot = i;
    }
    if (slot < 0) {
        // Replace the window not used last.
        slot = 1 - m_lastUsed;
        Window& w = m_windows[slot];
        w.number = -1;
        w.rows.clear();
        m_plan.lines.table->readReport(
            number * m_windowRows, m_windowRows,
            [&](const Renewal::Line& l) { w.rows.push_back(lineValues(l)); });
        w.number = number;
        ++m_windowsRead;
    }
    m_lastUsed = slot;
    static const QVariantList none;
    const Window& w = m_windows[slot];
    const size_t at = size_t(row % m_windowRows);
    return at < w.rows.size() ? w.rows[at] : none;
}

Rows table(const Renewal::Plan& plan)
{
    return Rows(plan);
}

QString percentText(const Renewal::Line& line)
{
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
