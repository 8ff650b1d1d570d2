/*
 * Runs catalogue searches against a small database with three rows of kind 0 and one each of kinds
 * 1 and 2. initTestCase() builds and opens it once, and the searches then share its data sets. A
 * request names its field by index into searchFields(kind), so the same index can mean different
 * columns on different kinds.
 */
#include "catalogue/CatalogueSearch.h"
#include "common/AppError.h"
#include "store/Database.h"
#include "support/TestDatabase.h"

#include <QtTest>

class TestCatalogue : public QObject {
    Q_OBJECT

    TestDatabase t;
    // Declared after `t` so that it is destroyed first, before the temporary folder holding its
    // file is removed.
    Database db;

private Q_SLOTS:
    void initTestCase()
    {
        // %3 and %4 fill the last two columns, whose order depends on the kind: ISSN then national
        // number for kind 1, the reverse for kind 2.
        const QString row = QStringLiteral("%1,%2,北京,分类,每日,1,1,12,,日刊,报纸,%3,%4");
        t.build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065"),
                 QStringLiteral("1-2,北京日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0066"),
                 QStringLiteral("2-1,读者,兰州,文学,月,5,,96,,半月刊,期刊,CN 62-1118")},
                {row.arg(QStringLiteral("ZB1"), QStringLiteral("家庭医生"),
                         QStringLiteral("1234-5678"), QStringLiteral("CN 44"))},
                {row.arg(QStringLiteral("D1"), QStringLiteral("Time"), QStringLiteral("CN"),
                         QStringLiteral("0040-781X"))});
        db.open(t.dir.path(), TestDatabase::password());
    }

    void searchFields_issnOnlyOnTabsOneAndTwo()
    {
        QCOMPARE(CatalogueSearch::searchFields(0).size(), 7);
        QVERIFY(!CatalogueSearch::searchFields(0).contains(QStringLiteral("ISSN")));
        for (int kind : {1, 2}) {
            QCOMPARE(CatalogueSearch::searchFields(kind).size(), 8);
            // The ISSN takes index 6 and pushes the national number to 7. On kind 0 index 6 is the
            // national number, which the search rows below rely on.
            QCOMPARE(CatalogueSearch::searchFields(kind).at(6), QStringLiteral("ISSN"));
            QCOMPARE(CatalogueSearch::searchFields(kind).last(), QStringLiteral("国内统一刊号"));
        }
    }

    void search_keyword_rows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<int>("rows");
        // Trimming leaves an empty keyword, which lists everything even in an exact search.
        QTest::newRow("blanks only lists all") << 0 << 1 << "   \t " << false << 3;
        QTest::newRow("empty lists all") << 0 << 1 << "" << true << 3;
        QTest::newRow("exact trimmed") << 0 << 1 << "  读者  " << false << 1;
        // Two names end in this word but none equals it: no row here, two with `contains` below.
        QTest::newRow("exact needs whole field") << 0 << 1 << "日报" << false << 0;
        QTest::newRow("contains trimmed") << 0 << 1 << " 日报 " << true << 2;
        QTest::newRow("by code") << 0 << 0 << "1-2" << false << 1;
        QTest::newRow("by CN contains") << 0 << 6 << "11-006" << true << 2;
        QTest::newRow("issn on tab 1") << 1 << 6 << "1234-5678" << false << 1;
        QTest::newRow("issn on tab 2") << 2 << 6 << "781X" << true << 1;
        QTest::newRow("exact ignores Latin case") << 2 << 6 << "0040-781x" << false << 1;
        QTest::newRow("exact ignores case of code") << 1 << 0 << "zb1" << false << 1;
        QTest::newRow("exact upper-case keyword") << 2 << 1 << "TIME" << false << 1;
        // The stored value has a final X, so a mere prefix must not match.
        QTest::newRow("exact still whole field") << 2 << 6 << "0040-781" << false << 0;
        QTest::newRow("contains ignores Latin case") << 2 << 6 << "781x" << true << 1;
    }
    void search_keyword_rows()
    {
        QFETCH(int, kind);
        QFETCH(int, field);
        QFETCH(QString, keyword);
        QFETCH(bool, contains);
        QFETCH(int, rows);
        DataSet& ds = db.catalogue(kind);
        // Rows of one kind reuse a data set, so each run must replace the result of the one
        // before.
        CatalogueSearch::run(ds, CatalogueSearch::makeRequest(kind, field, keyword, contains));
        QCOMPARE(ds.recordCount(), rows);
    }

    void makeRequest_fieldOutsideList_refused()
    {
        // Kind 0 has seven fields, 0 to 6, so 7 is the first index refused, though it is valid for
        // kinds 1 and 2.
        QVERIFY_THROWS_EXCEPTION(AppError, CatalogueSearch::makeRequest(0, 7, QString(), false));
        // Here the field is fine and the kind is one past the last.
        QVERIFY_THROWS_EXCEPTION(AppError, CatalogueSearch::makeRequest(3, 0, QString(), false));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
