#include "unit/UnitSheet.h"

#include "store/Kind.h"
#include "store/StoredSchema.h"

#include <QHash>

namespace {

GridColumn column(const QString& field, int width, const QString& format = {})
{
    GridColumn c;
    c.field = field;
    c.width = width;
    c.displayFormat = format;
    return c;
}

const QString sortField = QStringLiteral("报刊种类");
const QString codeField = StoredSchema::code;
const QString kindField = StoredSchema::kind;
const QString nameField = StoredSchema::title;
const QString periodField = StoredSchema::period;
const QString copiesField = StoredSchema::copies;
const QString amountField = StoredSchema::amount;
const QString noteField = QStringLiteral("备注");
const QString departmentField = QStringLiteral("部门");
const QString linesField = QStringLiteral("条数"); // the receipts'

QString money(double v)
{
    return QString::number(v, 'f', 2);
}

QString kindText(int kind)
{
    QString label = Kind::label(kind); // "（邮发报刊）"
    return label.mid(1, label.size() - 2);
}

// Widths within the order list's, so a view prints on one page's width.
GridColumns orderColumns()
{
    return {column(sortField, 60),
            column(codeField, 56),
            column(kindField, 56),
            column(nameField, 110),
            column(periodField, 110),
            column(copiesField, 40),
            column(amountField, 64, QStringLiteral("0.00")),
            column(noteField, 64)};
}

} // namespace

UnitSheet::UnitSheet(const UnitOrder& order) : m_view(View::Order), m_columns(orderColumns())
{
    buildOrder(order);
}

UnitSheet::UnitSheet(const UnitReceipts::Receipts& receipts)
    : m_view(View::Receipts), m_columns(UnitReceipts::columns())
{
    buildReceipts(receipts);
}

UnitSheet::UnitSheet(View view, const UnitSummary& summary,
                     const std::vector<UnitStore::PayerMark>& marks)
    : m_view(view)
{
    switch (view) {
    case View::Order:
        m_columns = orderColumns();
        buildOrder(summary.consolidated());
        break;
    case View::Distribution:
        // Sections as in the consolidated order: the 报刊种类 says why a code
        // follows a higher one.
        m_columns = {column(sortField, 60),  column(codeField, 56),    column(kindField, 56),
                     column(nameField, 120), column(periodField, 110), column(departmentField, 100),
                     column(copiesField, 40)};
        buildDistribution(summary);
        break;
    case View::Departments:
        m_columns = {column(departmentField, 70), column(codeField, 56),
                     column(nameField, 90),       column(periodField, 100),
                     column(copiesField, 40),     column(amountField, 64, QStringLiteral("0.00")),
                     column(noteField, 190)};
        buildDepartments(summary, marks);
        break;
    case View::Receipts:
        m_columns = UnitReceipts::columns();
        buildReceipts(UnitReceipts::Receipts{});
        break;
    }
}

std::unique_ptr<UnitSheet> UnitSheet::read(View view, const UnitStore& store,
                                           const CatalogueLookup& catalogue)
{
    if (view == View::Order)
        return std::make_unique<UnitSheet>(UnitOrder::of(store, catalogue));
    if (view == View::Receipts)
        return std::make_unique<UnitSheet>(UnitReceipts::of(store, catalogue));
    return std::make_unique<UnitSheet>(
        view, UnitSummary::of(store, catalogue),
        view == View::Departments ? store.payerMarks() : std::vector<UnitStore::PayerMark>());
}

QString UnitSheet::title(View view)
{
    switch (view) {
    case View::Order:
        return QStringLiteral("汇总订单");
    case View::Distribution:
        return QStringLiteral("分送表");
    case View::Departments:
        return QStringLiteral("部门订单与预算");
    case View::Receipts:
        return UnitReceipts::title();
    }
    return {};
}

bool UnitSheet::parse(const QString& name, View* view)
{
    static const QHash<QString, View> names = {{QStringLiteral("order"), View::Order},
                                               {QStringLiteral("distribution"), View::Distribution},
                                               {QStringLiteral("departments"), View::Departments}};
    const auto it = names.constFind(name);
    if (it == names.cend())
        return false;
    *view = it.value();
    return true;
}

QVariant UnitSheet::value(int row, const QString& field) const
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field == field)
            return m_rows[size_t(row)].cells.value(qsizetype(c));
    return QVariant();
}

FieldKind UnitSheet::fieldKind(const QString& field) const
{
    if (field == copiesField || (m_view == View::Receipts && field == linesField))
        return FieldKind::Integer;
    if (field == amountField)
        return FieldKind::Float;
    for (const GridColumn& c : m_columns)
        if (c.field == field)
            return FieldKind::Text;
    return FieldKind::Missing;
}

void UnitSheet::addRow(QVariantList cells, bool sum, bool marked, const QString& group)
{
    m_rows.push_back({std::move(cells), sum, marked, group, std::nullopt});
}

std::optional<UnitSheet::LineKey> UnitSheet::lineAt(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return std::nullopt;
    return m_rows[size_t(row)].line;
}

void UnitSheet::buildOrder(const UnitOrder& s)
{
    for (const UnitOrderSection& section : s.sections()) {
        for (const UnitOrderLine& o : section.lines)
            addRow({section.sort, o.code, kindText(o.kind), o.name, o.period, o.copies, o.amount,
                    o.unknownCode ? QStringLiteral("目录中没有") : QVariant()},
                   false, o.unknownCode, section.sort);
        addRow({section.sort + QStringLiteral(" 小计"), QVariant(), QVariant(), QVariant(),
                QVariant(), section.copies, section.amount, QVariant()},
               true, false, section.sort);
    }
    addRow({QStringLiteral("总计"), QVariant(), QVariant(), QVariant(), QVariant(), s.totalCopies(),
            s.totalAmount(), QVariant()},
           true);
}

void UnitSheet::buildDistribution(const UnitSummary& s)
{
    QHash<qint64, QString> names;
    for (const UnitSummary::DepartmentTotal& t : s.departments())
        names.insert(t.department.id, t.department.name);
    for (const UnitSummary::Section& section : s.order()) {
        for (const UnitSummary::OrderLine& o : section.lines) {
            for (const UnitSummary::OrderLine::Share& share : o.shares)
                addRow({section.sort, o.code, kindText(o.kind), o.name, o.period,
                        names.value(share.department), qint64(share.copies)},
                       false, false, section.sort);
            if (o.shares.size() > 1)
                addRow({section.sort, o.code, kindText(o.kind), o.name, o.period,
                        QStringLiteral("共计"), o.copies},
                       true, false, section.sort);
        }
    }
}

void UnitSheet::buildDepartments(const UnitSummary& s,
                                 const std::vector<UnitStore::PayerMark>& marks)
{
    using Payer = UnitStore::Payer;
    qint64 copies = 0;
    double amount = 0; // what the departments are charged, summed
    qint64 payerCopies[2] = {};
    double payerAmount[2] = {}; // 公费, 自费
    bool anyPerson = false;
    for (const UnitSummary::DepartmentTotal& t : s.departments()) {
        copies += t.copies;
        amount += t.amount;
        std::vector<int> payerOfLine; // 0 公费, 1 自费, in the lines' order
        payerOfLine.reserve(t.lines.size());
        bool split = false;
        for (const UnitSummary::DepartmentLine& l : t.lines) {
            const bool person = UnitReceipts::payerOf(marks, t.department.id, l.line.code,
                                                      l.line.period) == Payer::Person;
            payerOfLine.push_back(person ? 1 : 0);
            split = split || person;
        }
        anyPerson = anyPerson || split;
        // Unsplit, one pass over the lines as they are; split, the 公费 lines
        // and their subtotal, then the 自费 lines and theirs.
        for (int p = 0; p < (split ? 2 : 1); ++p) {
            qint64 partCopies = 0;
            double partAmount = 0;
            int partLines = 0;
            for (size_t i = 0; i < t.lines.size(); ++i) {
                const UnitSummary::DepartmentLine& l = t.lines[i];
                const int payer = payerOfLine[i];
                if (split && payer != p)
                    continue;
                payerCopies[payer] += l.line.copies;
                payerAmount[payer] += l.amount;
                partCopies += l.line.copies;
                partAmount += l.amount;
                ++partLines;
                QStringList notes;
                if (l.duplicate)
                    notes << QStringLiteral("订期重叠");
                if (l.unknownCode)
                    notes << QStringLiteral("目录中没有");
                if (l.priceDiffers)
                    notes << QStringLiteral("价格与目录不同");
                addRow({t.department.name, l.line.code, l.line.name, l.line.period,
                        qint64(l.line.copies), l.amount,
                        notes.isEmpty() ? QVariant() : QVariant(notes.join(QStringLiteral("；")))},
                       false, !notes.isEmpty(), t.department.name);
                m_rows.back().line = LineKey{t.department.name, l.line.code, l.line.period};
            }
            if (split && partLines > 0)
                addRow({QStringLiteral("%1 %2 小计")
                            .arg(t.department.name,
                                 UnitStore::payerText(p == 1 ? Payer::Person : Payer::Unit)),
                        QVariant(), QVariant(), QVariant(), partCopies, partAmount, QVariant()},
                       true, false, t.department.name);
        }
        QString budget;
        if (t.department.budget) {
            budget = QStringLiteral("预算 %1，").arg(money(*t.department.budget));
            budget += t.overBudget() ? QStringLiteral("超支 %1").arg(money(-*t.remaining))
                                     : QStringLiteral("余 %1").arg(money(*t.remaining));
        }
        addRow({t.department.name + QStringLiteral(" 小计"), QVariant(), QVariant(), QVariant(),
                t.copies, t.amount, budget.isEmpty() ? QVariant() : QVariant(budget)},
               true, t.overBudget(), t.department.name);
    }
    if (anyPerson)
        for (int p = 0; p < 2; ++p)
            addRow({UnitStore::payerText(p == 1 ? Payer::Person : Payer::Unit) +
                        QStringLiteral("合计"),
                    QVariant(), QVariant(), QVariant(), payerCopies[p], payerAmount[p], QVariant()},
                   true);
    addRow({QStringLiteral("总计"), QVariant(), QVariant(), QVariant(), copies, amount, QVariant()},
           true);
}

void UnitSheet::buildReceipts(const UnitReceipts::Receipts& r)
{
    const ValueTable table = UnitReceipts::table(r);
    const int lines = int(r.lines.size());
    for (int row = 0; row < table.rowCount(); ++row) {
        QVariantList cells;
        for (const GridColumn& c : m_columns)
            cells << table.value(row, c.field);
        const bool sum = row >= lines;
        addRow(std::move(cells), sum, false, sum ? QString() : r.lines[size_t(row)].department);
    }
}
