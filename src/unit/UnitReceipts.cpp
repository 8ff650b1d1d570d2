#include "unit/UnitReceipts.h"

#include "unit/UnitCharge.h"

#include <algorithm>

namespace UnitReceipts {

namespace {
const QString departmentField = QStringLiteral("部门");
const QString payerField = QStringLiteral("付款");
const QString linesField = QStringLiteral("条数");
const QString copiesField = QStringLiteral("份数");
const QString amountField = QStringLiteral("金额");
} // namespace

UnitStore::Payer payerOf(const std::vector<UnitStore::PayerMark>& marks, qint64 department,
                         const QString& code, const QString& period)
{
    std::optional<UnitStore::Payer> list;
    for (const UnitStore::PayerMark& m : marks) {
        if (m.department != department)
            continue;
        if (m.code.isEmpty())
            list = m.payer;
        else if (m.code == code && m.period == period)
            return m.payer;
    }
    return list.value_or(UnitStore::Payer::Unit);
}

Receipts of(const UnitStore& store, const CatalogueLookup& catalogue)
{
    const std::vector<UnitStore::PayerMark> marks = store.payerMarks();
    std::vector<UnitStore::Department> departments =
        store.departments(UnitStore::DepartmentDetails{false, false});
    std::sort(departments.begin(), departments.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    Receipts r;
    for (const UnitStore::Department& d : departments) {
        Receipt byPayer[2];
        for (int p = 0; p < 2; ++p) {
            byPayer[p].department = d.name;
            byPayer[p].payer = p == 0 ? UnitStore::Payer::Unit : UnitStore::Payer::Person;
        }
        store.forEachLineOf(d.id, [&](const UnitStore::LineCopies& l) {
            const CatalogueLookup::Entry* entry = catalogue.find(l.kind, l.code);
            const double amount =
                entry ? UnitCharge::catalogueAmount(l.copies, l.period, *entry).value_or(l.amount)
                      : l.amount;
            Receipt& to =
                byPayer[payerOf(marks, d.id, l.code, l.period) == UnitStore::Payer::Person ? 1 : 0];
            ++to.lineCount;
            to.copies += l.copies;
            to.amount += amount;
        });
        for (const Receipt& one : byPayer) {
            if (one.lineCount == 0)
                continue;
            (one.payer == UnitStore::Payer::Person ? r.personTotal : r.unitTotal) += one.amount;
            r.lines.push_back(one);
        }
    }
    return r;
}

ValueTable table(const Receipts& receipts)
{
    ValueTable t({{departmentField, FieldKind::Text},
                  {payerField, FieldKind::Text},
                  {linesField, FieldKind::Integer},
                  {copiesField, FieldKind::Integer},
                  {amountField, FieldKind::Float}});
    for (const Receipt& r : receipts.lines)
        t.addRow({r.department, UnitStore::payerText(r.payer), r.lineCount, r.copies, r.amount});
    t.addRow({QStringLiteral("公费合计"), QString(), QVariant(), QVariant(), receipts.unitTotal});
    t.addRow({QStringLiteral("自费合计"), QString(), QVariant(), QVariant(), receipts.personTotal});
    t.addRow({QStringLiteral("合计"), QString(), QVariant(), QVariant(), receipts.total()});
    return t;
}

GridColumns columns()
{
    GridColumns cols;
    const auto add = [&](const QString& field, int width, const QString& format) {
        GridColumn c;
        c.field = field;
        c.width = width;
        c.displayFormat = format;
        cols.push_back(c);
    };
    add(departmentField, 160, QString());
    add(payerField, 60, QString());
    add(linesField, 60, QString());
    add(copiesField, 60, QString());
    add(amountField, 100, QStringLiteral("0.00"));
    return cols;
}

QString title()
{
    return QStringLiteral("收款清单");
}

} // namespace UnitReceipts
