// The unit's summary at a glance: the departments against their budgets and
// the consolidated order per 报刊种类, with the lists' own numbers.
#include "catalogue/CatalogueLookup.h"
#include "store/Connection.h"
#include "support/TestDatabase.h"
#include "support/UnitLists.h"
#include "unit/UnitCharts.h"
#include "unit/UnitDepartmentTotals.h"
#include "unit/UnitOrder.h"
#include "unit/UnitStore.h"

#include <QtTest>

namespace {

using UnitLists::line;
using UnitLists::list;

} // namespace

class TestUnitCharts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Budgets: none, under and over; lines of 报纸, 期刊 and a code the
    // catalogue does not hold (its own section, priced by the list).
    void charts_sameNumbersAsTheLists_data()
    {
        QTest::addColumn<bool>("withBudgets");
        QTest::newRow("no budgets") << false;
        QTest::newRow("budgets under and over") << true;
    }
    void charts_sameNumbersAsTheLists()
    {
        QFETCH(bool, withBudgets);
        TestDatabase t;
        Connection c;
        c.open(t.build({QStringLiteral("1-1,甲报,北京,教育,日,1,15,180,,日刊,报纸,CN"),
                        QStringLiteral("1-2,乙刊,北京,教育,月,10,10,120,,月刊,期刊,CN"),
                        QStringLiteral("2-5,丙刊,上海,经济,月,8,8,96.5,,月刊,期刊,CN")}),
               TestDatabase::password());
        UnitStore store(c);
        store.add(list(QStringLiteral("教务处"), {line(QStringLiteral("1-1"), 2, 360, 2),
                                                  line(QStringLiteral("1-2"), 1, 120, 3)}));
        store.add(list(QStringLiteral("财务处"), {line(QStringLiteral("1-2"), 3, 360, 2),
                                                  line(QStringLiteral("2-5"), 1, 96.5, 3),
                                                  line(QStringLiteral("9-9"), 1, 33.3, 4)}));
        store.add(list(QStringLiteral("工会"), {line(QStringLiteral("1-1"), 1, 180, 2)}));
        if (withBudgets) {
            store.setBudget(QStringLiteral("教务处"), 500.0);
            store.setBudget(QStringLiteral("财务处"), 100.0);
        }
        const CatalogueLookup catalogue(c);
        const std::vector<UnitDepartmentTotal> totals = unitDepartmentTotals(store, catalogue);
        const UnitOrder order = UnitOrder::of(store, catalogue);

        const BarChart byDepartment = UnitCharts::departments(totals);
        QCOMPARE(byDepartment.groups.size(), int(totals.size()));
        QCOMPARE(byDepartment.series, QStringList({"金额", "预算"}));
        QVERIFY(!byDepartment.withTotal);
        double charged = 0;
        for (int g = 0; g < int(totals.size()); ++g) {
            QCOMPARE(byDepartment.groups.at(g), totals[size_t(g)].name);
            QCOMPARE(byDepartment.value(g, 0), totals[size_t(g)].amount);
            QCOMPARE(byDepartment.value(g, 1), totals[size_t(g)].budget.value_or(0));
            charged += byDepartment.value(g, 0);
        }
        QCOMPARE(charged, 360.0 + 120.0 + 360.0 + 96.5 + 33.3 + 180.0);
        if (withBudgets) {
            const int jiaowu = int(byDepartment.groups.indexOf(QStringLiteral("教务处")));
            QCOMPARE(byDepartment.value(jiaowu, 1), 500.0);
        }

        const BarChart byCategory = UnitCharts::categories(order);
        QCOMPARE(byCategory.groups.size(), int(order.sections().size()));
        QCOMPARE(byCategory.groups.size(), 3); // 报纸, 期刊, the unknown code's
        double sum = 0;
        for (int g = 0; g < byCategory.groups.size(); ++g) {
            const UnitOrderSection& s = order.sections()[size_t(g)];
            QCOMPARE(byCategory.groups.at(g), s.sort);
            QCOMPARE(byCategory.value(g, 0), s.amount);
            sum += s.amount;
        }
        QCOMPARE(sum, order.totalAmount());
        const int papers = int(byCategory.groups.indexOf(QStringLiteral("报纸")));
        QVERIFY(papers >= 0);
        QCOMPARE(byCategory.value(papers, 0), 540.0); // 1-1: 3 copies at 180

        // The table beside the chart says the same numbers.
        const ValueTable table = byDepartment.table();
        QCOMPARE(table.rowCount(), int(totals.size()));
        for (int r = 0; r < table.rowCount(); ++r)
            QCOMPARE(table.value(r, QStringLiteral("金额")).toDouble(), totals[size_t(r)].amount);
        QVERIFY(byCategory.svg().contains("各报刊种类订阅金额"));
    }
};

QTEST_GUILESS_MAIN(TestUnitCharts)
#include "tst_unit_charts.moc"
