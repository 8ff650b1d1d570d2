// 公费 and 自费 in the unit: marks on a department's list or one line keep
// the payers apart in the receipts and their totals, while the consolidated
// order for the post office stays one line per code, unchanged.
#include "catalogue/CatalogueLookup.h"
#include "common/AppError.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/TestDatabase.h"
#include "support/UnitLists.h"
#include "unit/UnitDepartmentTotals.h"
#include "unit/UnitOrder.h"
#include "unit/UnitReceipts.h"
#include "unit/UnitSheet.h"
#include "unit/UnitStore.h"

#include <QtTest>

namespace {

using UnitLists::line;
using UnitLists::list;

QStringList orderLines(const UnitOrder& order)
{
    QStringList out;
    for (const UnitOrderSection& s : order.sections())
        for (const UnitOrderLine& l : s.lines)
            out << QStringLiteral("%1 %2 %3").arg(l.code).arg(l.copies).arg(l.amount, 0, 'f', 2);
    out << QStringLiteral("total %1").arg(order.totalAmount(), 0, 'f', 2);
    return out;
}

QStringList receiptLines(const UnitReceipts::Receipts& r)
{
    QStringList out;
    for (const auto& one : r.lines)
        out << QStringLiteral("%1 %2 %3")
                   .arg(one.department, UnitStore::payerText(one.payer))
                   .arg(one.amount, 0, 'f', 2);
    return out;
}

// Each row of a sheet as "first column|code|amount".
QStringList sheetRows(const UnitSheet& sheet)
{
    QStringList out;
    for (int r = 0; r < sheet.rowCount(); ++r)
        out << QStringLiteral("%1|%2|%3")
                   .arg(sheet.value(r, QStringLiteral("部门")).toString(),
                        sheet.value(r, QStringLiteral("报刊代号")).toString())
                   .arg(sheet.value(r, QStringLiteral("金额")).toDouble(), 0, 'f', 2);
    return out;
}

// 教务处: 1-1 ×2, 1-2 ×1; 财务处: 1-1 ×1, 1-2 ×3; the catalogue prices 1-1 at
// 180 a year and 1-2 at 120.
void addTwoDepartments(UnitStore& store)
{
    store.add(list(QStringLiteral("教务处"), {line(QStringLiteral("1-1"), 2, 360, 2),
                                              line(QStringLiteral("1-2"), 1, 120, 3)}));
    store.add(list(QStringLiteral("财务处"), {line(QStringLiteral("1-1"), 1, 180, 2),
                                              line(QStringLiteral("1-2"), 3, 360, 3)}));
}

const QStringList twoCodes = {QStringLiteral("1-1,甲报,北京,教育,日,1,15,180,,日刊,报纸,CN"),
                              QStringLiteral("1-2,乙刊,北京,教育,月,10,10,120,,月刊,期刊,CN")};

void applyMarks(UnitStore& store, const QStringList& marks)
{
    for (const QString& m : marks) {
        const QStringList parts = m.split(QLatin1Char('|'));
        const QString& code = parts[1];
        store.setPayer(parts[0], *UnitStore::payerOf(parts[2]), code,
                       code.isEmpty() ? QString() : QStringLiteral("2027.01.01-12.31"));
    }
}

} // namespace

class TestUnitPayer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each mark: department, code ("" for the whole list), payer.
    void marks_keepPayersApart_orderUnchanged_data()
    {
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("receipts");
        QTest::addColumn<double>("unitTotal");
        QTest::addColumn<double>("personTotal");
        // Catalogue: 1-1 at 180 a year, 1-2 at 120; the lines are whole years.
        QTest::newRow("no marks: all 公费")
            << QStringList{} << QStringList{"教务处 公费 480.00", "财务处 公费 540.00"} << 1020.0
            << 0.0;
        QTest::newRow("a list 自费")
            << QStringList{"教务处||自费"}
            << QStringList{"教务处 自费 480.00", "财务处 公费 540.00"} << 540.0 << 480.0;
        QTest::newRow("one line 自费 in a 公费 list")
            << QStringList{"财务处|1-2|自费"}
            << QStringList{"教务处 公费 480.00", "财务处 公费 180.00", "财务处 自费 360.00"}
            << 660.0 << 360.0;
        QTest::newRow("one line 公费 in a 自费 list")
            << QStringList{"教务处||自费", "教务处|1-1|公费"}
            << QStringList{"教务处 公费 360.00", "教务处 自费 120.00", "财务处 公费 540.00"}
            << 900.0 << 120.0;
        QTest::newRow("a list back to 公费")
            << QStringList{"教务处||自费", "教务处||公费"}
            << QStringList{"教务处 公费 480.00", "财务处 公费 540.00"} << 1020.0 << 0.0;
        QTest::newRow("both lists 自费")
            << QStringList{"教务处||自费", "财务处||自费"}
            << QStringList{"教务处 自费 480.00", "财务处 自费 540.00"} << 0.0 << 1020.0;
    }
    void marks_keepPayersApart_orderUnchanged()
    {
        QFETCH(QStringList, marks);
        QFETCH(QStringList, receipts);
        QFETCH(double, unitTotal);
        QFETCH(double, personTotal);
        TestDatabase t;
        const QString path =
            t.build({QStringLiteral("1-1,甲报,北京,教育,日,1,15,180,,日刊,报纸,CN"),
                     QStringLiteral("1-2,乙刊,北京,教育,月,10,10,120,,月刊,期刊,CN")});
        Connection c;
        c.open(path, TestDatabase::password());
        UnitStore store(c);
        // 教务处: 1-1 ×2, 1-2 ×1; 财务处: 1-1 ×1, 1-2 ×3.
        store.add(list(QStringLiteral("教务处"), {line(QStringLiteral("1-1"), 2, 360, 2),
                                                  line(QStringLiteral("1-2"), 1, 120, 3)}));
        store.add(list(QStringLiteral("财务处"), {line(QStringLiteral("1-1"), 1, 180, 2),
                                                  line(QStringLiteral("1-2"), 3, 360, 3)}));
        const CatalogueLookup catalogue(c);
        const QStringList before = orderLines(UnitOrder::of(store, catalogue));
        const auto totalsBefore = unitDepartmentTotals(store, catalogue);

        for (const QString& m : marks) {
            const QStringList parts = m.split(QLatin1Char('|'));
            const QString& code = parts[1];
            store.setPayer(parts[0], *UnitStore::payerOf(parts[2]), code,
                           code.isEmpty() ? QString() : QStringLiteral("2027.01.01-12.31"));
        }

        // The post office's order: one line per code, as before.
        QCOMPARE(orderLines(UnitOrder::of(store, catalogue)), before);
        QCOMPARE(before, QStringList({"1-1 3 540.00", "1-2 4 480.00", "total 1020.00"}));
        const UnitReceipts::Receipts r = UnitReceipts::of(store, catalogue);
        QCOMPARE(receiptLines(r), receipts);
        QCOMPARE(r.unitTotal, unitTotal);
        QCOMPARE(r.personTotal, personTotal);
        // Split, the receipts add up to each department's charged total.
        const auto totals = unitDepartmentTotals(store, catalogue);
        QCOMPARE(totals.size(), totalsBefore.size());
        for (const UnitDepartmentTotal& d : totals) {
            double sum = 0;
            for (const auto& one : r.lines)
                if (one.department == d.name)
                    sum += one.amount;
            QCOMPARE(sum, d.amount);
        }
        const ValueTable table = UnitReceipts::table(r);
        QCOMPARE(table.rowCount(), int(r.lines.size()) + 3);
        QCOMPARE(table.value(table.rowCount() - 1, QStringLiteral("金额")).toDouble(), 1020.0);
    }

    // The departments view: a department with a 自费 line lists each payer's
    // lines under its own subtotal, then the department's; one without is
    // shown as it always was.
    void departmentsView_splitByPayer_data()
    {
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("rows");
        const QStringList jiaowu = {"教务处|1-1|360.00", "教务处|1-2|120.00",
                                    "教务处 小计||480.00"};
        const QStringList caiwu = {"财务处|1-1|180.00", "财务处|1-2|360.00", "财务处 小计||540.00"};
        QTest::newRow("no marks: as before")
            << QStringList{} << jiaowu + caiwu + QStringList{"总计||1020.00"};
        QTest::newRow("a list 自费")
            << QStringList{"教务处||自费"}
            << QStringList{"教务处|1-1|360.00", "教务处|1-2|120.00", "教务处 自费 小计||480.00",
                           "教务处 小计||480.00"} +
                   caiwu + QStringList{"公费合计||540.00", "自费合计||480.00", "总计||1020.00"};
        QTest::newRow("one line 自费 in a 公费 list")
            << QStringList{"财务处|1-2|自费"}
            << jiaowu + QStringList{"财务处|1-1|180.00",   "财务处 公费 小计||180.00",
                                    "财务处|1-2|360.00",   "财务处 自费 小计||360.00",
                                    "财务处 小计||540.00", "公费合计||660.00",
                                    "自费合计||360.00",    "总计||1020.00"};
        QTest::newRow("one line 公费 in a 自费 list")
            << QStringList{"教务处||自费", "教务处|1-1|公费"}
            << QStringList{"教务处|1-1|360.00", "教务处 公费 小计||360.00", "教务处|1-2|120.00",
                           "教务处 自费 小计||120.00", "教务处 小计||480.00"} +
                   caiwu + QStringList{"公费合计||900.00", "自费合计||120.00", "总计||1020.00"};
        QTest::newRow("a list back to 公费") << QStringList{"教务处||自费", "教务处||公费"}
                                             << jiaowu + caiwu + QStringList{"总计||1020.00"};
        QTest::newRow("a line marked 公费 only: nothing to split")
            << QStringList{"财务处|1-1|公费"} << jiaowu + caiwu + QStringList{"总计||1020.00"};
    }
    void departmentsView_splitByPayer()
    {
        QFETCH(QStringList, marks);
        QFETCH(QStringList, rows);
        TestDatabase t;
        Connection c;
        c.open(t.build(twoCodes), TestDatabase::password());
        UnitStore store(c);
        addTwoDepartments(store);
        const CatalogueLookup catalogue(c);
        const auto orderBefore =
            sheetRows(*UnitSheet::read(UnitSheet::View::Order, store, catalogue));
        applyMarks(store, marks);

        const auto sheet = UnitSheet::read(UnitSheet::View::Departments, store, catalogue);
        QCOMPARE(sheetRows(*sheet), rows);
        // The lines name their stored line; the subtotals none.
        for (int r = 0; r < sheet->rowCount(); ++r) {
            const auto key = sheet->lineAt(r);
            QCOMPARE(bool(key), !sheet->isSumRow(r));
            if (key) {
                QCOMPARE(key->department, sheet->value(r, QStringLiteral("部门")).toString());
                QCOMPARE(key->code, sheet->value(r, QStringLiteral("报刊代号")).toString());
                QCOMPARE(key->period, QStringLiteral("2027.01.01-12.31"));
            }
        }
        // Each payer's subtotal is its receipt.
        const UnitReceipts::Receipts receipts = UnitReceipts::of(store, catalogue);
        const QStringList shown = sheetRows(*sheet);
        for (const UnitReceipts::Receipt& one : receipts.lines) {
            const QString split = QStringLiteral("%1 %2 小计||%3")
                                      .arg(one.department, UnitStore::payerText(one.payer))
                                      .arg(one.amount, 0, 'f', 2);
            const QString whole =
                QStringLiteral("%1 小计||%2").arg(one.department).arg(one.amount, 0, 'f', 2);
            QVERIFY2(shown.contains(split) ||
                         (one.payer == UnitStore::Payer::Unit && shown.contains(whole)),
                     qPrintable(split));
        }
        // The consolidated order does not change with the marks.
        QCOMPARE(sheetRows(*UnitSheet::read(UnitSheet::View::Order, store, catalogue)),
                 orderBefore);
    }

    // The receipts as a view of the summary: the rows and totals of the list.
    void receiptsView_rowsOfTheReceiptsList()
    {
        TestDatabase t;
        Connection c;
        c.open(t.build(twoCodes), TestDatabase::password());
        UnitStore store(c);
        addTwoDepartments(store);
        applyMarks(store, {QStringLiteral("财务处|1-2|自费")});
        const CatalogueLookup catalogue(c);
        const auto sheet = UnitSheet::read(UnitSheet::View::Receipts, store, catalogue);
        const ValueTable table = UnitReceipts::table(UnitReceipts::of(store, catalogue));
        QCOMPARE(UnitSheet::title(sheet->view()), QStringLiteral("收款清单"));
        QCOMPARE(sheet->rowCount(), table.rowCount());
        QCOMPARE(sheet->rowCount(), 6); // three payers' lines, three totals
        for (int r = 0; r < table.rowCount(); ++r) {
            for (const GridColumn& col : sheet->columns())
                QCOMPARE(sheet->value(r, col.field), table.value(r, col.field));
            QCOMPARE(sheet->isSumRow(r), r >= 3);
        }
        QCOMPARE(sheet->value(4, QStringLiteral("金额")).toDouble(), 360.0); // 自费合计
        QCOMPARE(sheet->fieldKind(QStringLiteral("条数")), FieldKind::Integer);
        QCOMPARE(sheet->fieldKind(QStringLiteral("金额")), FieldKind::Float);
    }

    void setPayer_refusals_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("period");
        QTest::newRow("unknown department") << "后勤处"
                                            << ""
                                            << "";
        QTest::newRow("a line it does not have") << "教务处"
                                                 << "9-9"
                                                 << "2027.01.01-12.31";
        QTest::newRow("a code without its period") << "教务处"
                                                   << "1-1"
                                                   << "";
    }
    void setPayer_refusals()
    {
        QFETCH(QString, department);
        QFETCH(QString, code);
        QFETCH(QString, period);
        TestDatabase t;
        const QString path =
            t.build({QStringLiteral("1-1,甲报,北京,教育,日,1,15,180,,日刊,报纸,CN")});
        Connection c;
        c.open(path, TestDatabase::password());
        UnitStore store(c);
        store.add(list(QStringLiteral("教务处"), {line(QStringLiteral("1-1"), 2, 360, 2)}));
        QVERIFY_THROWS_EXCEPTION(
            AppError, store.setPayer(department, UnitStore::Payer::Person, code, period));
        QVERIFY(store.payerMarks().empty());
    }

    void payerTable_versionedBesideTheUnitsTables()
    {
        TestDatabase t;
        const QString path =
            t.build({QStringLiteral("1-1,甲报,北京,教育,日,1,15,180,,日刊,报纸,CN")});
        Connection c;
        c.open(path, TestDatabase::password());
        UnitStore store(c);
        store.add(list(QStringLiteral("教务处"), {line(QStringLiteral("1-1"), 2, 360, 2)}));
        store.setPayer(QStringLiteral("教务处"), UnitStore::Payer::Person);
        Statement v(c.handle(),
                    QStringLiteral("SELECT version FROM schema_version WHERE part = 'unit_payer'"));
        QVERIFY(v.step());
        QCOMPARE(v.int64(0), qint64(UnitStore::payerSchemaVersion));
        // A removed department's mark reaches no later one of the same name.
        store.remove(QStringLiteral("教务处"));
        store.add(list(QStringLiteral("教务处"), {line(QStringLiteral("1-1"), 1, 180, 2)}));
        QVERIFY(store.payerMarks().empty());
        const UnitReceipts::Receipts r = UnitReceipts::of(store, CatalogueLookup(c));
        QCOMPARE(receiptLines(r), QStringList{"教务处 公费 180.00"});
    }
};

QTEST_GUILESS_MAIN(TestUnitPayer)
#include "tst_unit_payer.moc"
