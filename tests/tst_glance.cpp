// The catalogue by category (counts, the category as a term of the search's
// condition, its index), the date line's text over a table of dates, and the
// year series against the history's and the order list's own sums.
#include "catalogue/CatalogueCategories.h"
#include "catalogue/CatalogueSearch.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "output/BarChart.h"
#include "renewal/OrderHistory.h"
#include "renewal/Renewal.h"
#include "renewal/SubscriptionCalendar.h"
#include "renewal/YearSeries.h"
#include "store/CatalogueIndexes.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoredOrder.h"
#include "store/TableReader.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

QStringList codesOf(TableReader& reader)
{
    QStringList codes;
    while (!reader.atEnd())
        reader.read(256, [&](const Statement& row) { codes << row.text(1); }); // 0: rowid
    return codes;
}

bool indexExists(const Connection& c, const QString& name)
{
    Statement st(c.handle(),
                 QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?"));
    st.bind(1, name);
    return st.step();
}

QString catalogueRow(const QString& code, const QString& title, const QString& category)
{
    return QStringLiteral("%1,%2,北京,%3,日,1,15,180,,日刊,报纸,CN").arg(code, title, category);
}

} // namespace

class TestGlance : public QObject {
    Q_OBJECT

    TestDatabase m_db;
    QString m_path;

private Q_SLOTS:
    void initTestCase()
    {
        m_path = m_db.build(
            {catalogueRow(QStringLiteral("1-1"), QStringLiteral("教育报"), QStringLiteral("教育")),
             catalogueRow(QStringLiteral("1-2"), QStringLiteral("中国教师报"),
                          QStringLiteral("教育")),
             catalogueRow(QStringLiteral("1-3"), QStringLiteral("经济日报"),
                          QStringLiteral("经济")),
             catalogueRow(QStringLiteral("1-4"), QStringLiteral("文学报"),
                          QStringLiteral("文学艺术")),
             catalogueRow(QStringLiteral("1-5"), QStringLiteral("无名报"), QString()),
             catalogueRow(QStringLiteral("1-6"), QStringLiteral("教育经济报"),
                          QStringLiteral("经济"))});
        Connection c;
        c.open(m_path, TestDatabase::password());
        // A row another program wrote with NULL: also "no category".
        c.exec(QStringLiteral("INSERT INTO POST (报刊代号, 报刊名称) VALUES ('1-7', '空报')"));
    }

    void categories_counts_oneLinePerCategory()
    {
        Connection c;
        c.open(m_path, TestDatabase::password());
        const auto counts = CatalogueCategories::counts(c, 0);
        QStringList seen;
        for (const auto& n : counts)
            seen << QStringLiteral("%1=%2").arg(n.name).arg(n.rows);
        QCOMPARE(seen, QStringList({QStringLiteral("=2"), QStringLiteral("教育=2"),
                                    QStringLiteral("文学艺术=1"), QStringLiteral("经济=2")}));
        QVERIFY(CatalogueCategories::counts(c, 1).empty());
    }

    void categories_countReadsTheIndex()
    {
        Connection c;
        c.open(m_path, TestDatabase::password());
        QVERIFY(indexExists(c, QStringLiteral("POST_分类_group")));
        Statement plan(
            c.handle(),
            QStringLiteral("EXPLAIN QUERY PLAN SELECT 分类, COUNT(*) FROM POST GROUP BY 分类"));
        QString text;
        while (plan.step())
            text += plan.text(3) + QLatin1Char('\n');
        QVERIFY2(text.contains(QStringLiteral("COVERING INDEX POST_分类_group")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("TEMP B-TREE")), qPrintable(text));
    }

    void categories_indexAddedToAnOlderFileAtOpen()
    {
        TestDatabase old;
        const QString path = old.build(
            {catalogueRow(QStringLiteral("9-1"), QStringLiteral("报"), QStringLiteral("综合"))});
        {
            Connection c;
            c.open(path, TestDatabase::password());
            c.exec(QStringLiteral("DROP INDEX POST_分类_group"));
            QVERIFY(!indexExists(c, QStringLiteral("POST_分类_group")));
        }
        Database db;
        db.openFile(old.dir.path(), TestDatabase::password());
        QVERIFY(indexExists(db.connection, QStringLiteral("POST_分类_group")));
        QVERIFY(indexExists(db.connection, QStringLiteral("NOPOST_分类_group")));
    }

    void search_categoryAndKeyword_data()
    {
        QTest::addColumn<QString>("category"); // "*": none chosen
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("all, no keyword")
            << "*" << 1 << "" << false
            << QStringList{"1-1", "1-2", "1-3", "1-4", "1-5", "1-6", "1-7"};
        QTest::newRow("category alone") << "教育" << 1 << "" << false << QStringList{"1-1", "1-2"};
        QTest::newRow("category and contains keyword")
            << "经济" << 1 << "教育" << true << QStringList{"1-6"};
        QTest::newRow("keyword of another category: none")
            << "文学艺术" << 1 << "教育" << true << QStringList{};
        QTest::newRow("keyword alone spans categories")
            << "*" << 1 << "教育" << true << QStringList{"1-1", "1-6"};
        QTest::newRow("category and exact code")
            << "教育" << 0 << "1-2" << false << QStringList{"1-2"};
        QTest::newRow("no category: empty and NULL")
            << "" << 1 << "" << false << QStringList{"1-5", "1-7"};
        QTest::newRow("a category compares as stored, no contains")
            << "教" << 1 << "" << false << QStringList{};
    }
    void search_categoryAndKeyword()
    {
        QFETCH(QString, category);
        QFETCH(int, field);
        QFETCH(QString, keyword);
        QFETCH(bool, contains);
        QFETCH(QStringList, codes);
        Database db;
        db.openFile(m_db.dir.path(), TestDatabase::password());
        CatalogueSearch::Request r = CatalogueSearch::makeRequest(0, field, keyword, contains);
        if (category != QLatin1String("*"))
            r.category = category;
        const auto reader = CatalogueSearch::openReader(db, r);
        QCOMPARE(codesOf(*reader), codes);
    }

    // The date line: from September until the deadline, for next year's orders.
    void dates_lines_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("deadline");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QStringList>("lines");
        const QString renew = QStringLiteral("去年的订单还没有续订（业务 → 续订）");
        QTest::newRow("August: this year's orders, nothing")
            << QDate(2027, 8, 31) << "11-25" << true << QStringList{};
        QTest::newRow("1 September, not renewed")
            << QDate(2027, 9, 1) << "11-25" << true
            << QStringList{QStringLiteral("2028年度报刊征订截止：11月25日，还有 85 天"), renew};
        QTest::newRow("1 September, renewed")
            << QDate(2027, 9, 1) << "11-25" << false
            << QStringList{QStringLiteral("2028年度报刊征订截止：11月25日，还有 85 天")};
        QTest::newRow("13 November")
            << QDate(2027, 11, 13) << "11-25" << false
            << QStringList{QStringLiteral("2028年度报刊征订截止：11月25日，还有 12 天")};
        QTest::newRow("the day before the deadline, not renewed")
            << QDate(2027, 11, 24) << "11-25" << true
            << QStringList{QStringLiteral("2028年度报刊征订截止：11月25日，还有 1 天"), renew};
        QTest::newRow("the deadline")
            << QDate(2027, 11, 25) << "11-25" << false
            << QStringList{QStringLiteral("2028年度报刊征订截止：11月25日，今天截止")};
        QTest::newRow("after the deadline, not renewed: nothing")
            << QDate(2027, 11, 26) << "11-25" << true << QStringList{};
        QTest::newRow("31 December, after it")
            << QDate(2027, 12, 31) << "11-25" << false << QStringList{};
        QTest::newRow("January: the deadline was last autumn")
            << QDate(2028, 1, 10) << "11-25" << true << QStringList{};
        QTest::newRow("no deadline, September, not renewed")
            << QDate(2027, 9, 15) << "" << true << QStringList{renew};
        QTest::newRow("no deadline, renewed") << QDate(2027, 10, 1) << "" << false << QStringList{};
        QTest::newRow("single digits, December")
            << QDate(2027, 12, 1) << "12-5" << false
            << QStringList{QStringLiteral("2028年度报刊征订截止：12月5日，还有 4 天")};
    }
    void dates_lines()
    {
        QFETCH(QDate, today);
        QFETCH(QString, deadline);
        QFETCH(bool, pending);
        QFETCH(QStringList, lines);
        SubscriptionCalendar::State s;
        s.today = today;
        s.deadline = SubscriptionCalendar::parseDeadline(deadline);
        s.renewalPending = pending;
        QCOMPARE(SubscriptionCalendar::lines(s), lines);
    }

    void dates_invalidSetting_namesKeyAndValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("words") << "late November";
        QTest::newRow("no such day") << "11-31";
        QTest::newRow("month 13") << "13-01";
        QTest::newRow("before September") << "08-20";
        QTest::newRow("slashes") << "11/25";
    }
    void dates_invalidSetting_namesKeyAndValue()
    {
        QFETCH(QString, value);
        try {
            SubscriptionCalendar::parseDeadline(value);
            QFAIL("accepted");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Subscription/Deadline")),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(value), qPrintable(e.message()));
            QVERIFY(e.shownText().contains(value));
        }
    }

    void dates_renewalPending_followsTheOrderList()
    {
        TestDatabase t;
        const QString path = t.build({catalogueRow(QStringLiteral("1-1"), QStringLiteral("教育报"),
                                                   QStringLiteral("教育"))});
        Connection c;
        c.open(path, TestDatabase::password());
        const QDate november(2027, 11, 13);
        QVERIFY(!SubscriptionCalendar::renewalPending(c, november)); // no orders at all
        c.exec(QStringLiteral("INSERT INTO tOrder VALUES "
                              "('1-1','教育报',1,0,'2027.01.01-12.31',180,15,180)"));
        QVERIFY(SubscriptionCalendar::renewalPending(c, november));
        QVERIFY(!SubscriptionCalendar::renewalPending(c, QDate(2027, 8, 1))); // before September
        Clock::setFixed(QDateTime(november, QTime(10, 0)));
        const Renewal::Plan plan =
            Renewal::plan(c, november, Renewal::Months::WholeYear, QLatin1Char('.'));
        Renewal::apply(c, plan);
        Clock::reset();
        QVERIFY(!SubscriptionCalendar::renewalPending(c, november));
    }

    // The chart's numbers are the history's and the order list's own sums.
    void years_series_matchesHistoryAndOrderList()
    {
        TestDatabase t;
        const QString path = t.build(
            {catalogueRow(QStringLiteral("1-1"), QStringLiteral("教育报"), QStringLiteral("教育")),
             catalogueRow(QStringLiteral("1-2"), QStringLiteral("经济日报"),
                          QStringLiteral("经济"))},
            {QStringLiteral("5-1,内刊,北京,教育,月,2,,24.3,,月刊,期刊,,CN")});
        Connection c;
        c.open(path, TestDatabase::password());
        c.exec(QStringLiteral(
            "INSERT INTO tOrder VALUES ('1-1','教育报',1,0,'2026.01.01-12.31',180,15,180.1),"
            "('1-2','经济日报',3,0,'2026.01.01-12.31',180,15,540.2),"
            "('5-1','内刊',2,1,'2026.01.01-12.31',24.3,0,48.6)"));
        const QDate november(2026, 11, 1);
        Clock::setFixed(QDateTime(november, QTime(9, 0)));
        Renewal::apply(c, Renewal::plan(c, november, Renewal::Months::WholeYear, QLatin1Char('.')));
        Clock::reset();
        // One more order of the new year, typed by hand.
        c.exec(QStringLiteral(
            "INSERT INTO tOrder VALUES ('1-2','经济日报',1,0,'2027.03.01-12.31',180,15,150)"));

        const std::vector<YearSeries::Year> years = YearSeries::of(c);
        QCOMPARE(int(years.size()), 2);
        QCOMPARE(years[0].year, 2026);
        QVERIFY(!years[0].inOrderList);
        QCOMPARE(years[1].year, 2027);
        QVERIFY(years[1].inOrderList);
        for (int k = 0; k < 3; ++k) {
            const auto rows = OrderHistory::rows(c, 2026, k);
            double sum = 0;
            for (const auto& r : rows)
                sum += r.values.value(7).toDouble();
            QCOMPARE(years[0].orders[k], int(rows.size()));
            QCOMPARE(years[0].amount[k], sum); // bit for bit: the same additions
            double listed = 0;
            int count = 0;
            for (const StoredOrder& o : StoredOrders::all(c))
                if (o.kind() == k && o.year() == 2027) {
                    listed += o.amount();
                    ++count;
                }
            QCOMPARE(years[1].orders[k], count);
            QCOMPARE(years[1].amount[k], listed);
        }
        QCOMPARE(years[0].orders[0], 2);
        QCOMPARE(years[0].orders[1], 1);

        const BarChart chart = YearSeries::chart(years);
        QCOMPARE(chart.groups,
                 QStringList({QStringLiteral("2026"), QStringLiteral("2027（当前）")}));
        const ValueTable table = chart.table();
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.value(0, QStringLiteral("合计")).toDouble(), years[0].total());
        const QByteArray svg = chart.svg();
        QVERIFY(svg.startsWith("<?xml"));
        QVERIFY(svg.contains("<title>历年订阅金额（元）</title>"));
        QCOMPARE(svg.count("<rect x="), 2 * 3 + 3); // a bar per year and kind, the legend's keys
        QVERIFY(svg.contains(QStringLiteral("2026 %1：%2")
                                 .arg(QStringLiteral("邮政发行报刊"))
                                 .arg(years[0].amount[0], 0, 'f', 2)
                                 .toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TestGlance)
#include "tst_glance.moc"
