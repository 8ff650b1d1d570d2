#include "common/AppError.h"
#include "store/CatalogueBuilder.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "support/TestDatabase.h"

#include <QtTest>

class TestMakeDb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void build_demoCatalogue_roundTrips()
    {
        const QString demo = qEnvironmentVariable("VEDOSYS_TEST_DATA") + QStringLiteral("/demo");
        QTemporaryDir dir;
        const QString out = Database::pathIn(dir.path());
        const auto result = CatalogueBuilder::build(demo, out, TestDatabase::password(), false);
        QVERIFY(result.rows[0] > 200 && result.rows[1] > 150 && result.rows[2] > 150);
        Database db;
        db.open(dir.path(), TestDatabase::password());
        for (int kind = 0; kind < 3; ++kind) {
            db.catalogue(kind).openTable(Kind::table(kind));
            QCOMPARE(db.catalogue(kind).recordCount(), result.rows[kind]);
            QCOMPARE(db.catalogue(kind).fieldNames(), Kind::catalogueFields(kind));
        }
        QCOMPARE(db.qOrder.recordCount(), 0);
        QCOMPARE(db.qKh.recordCount(), 0);
        // Without --force the file is kept.
        QVERIFY_THROWS_EXCEPTION(AppError, CatalogueBuilder::build(demo, out, TestDatabase::password(), false));
    }

    void build_exactValues_kept()
    {
        TestDatabase t;
        t.build({QStringLiteral("82-421,\"读者, \"\"精华\"\"\",兰州,文学,月,5.00,,15.5,\"两行\n备注\",半月刊,期刊,CN 62-1118")});
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        db.qPost.openTable(QStringLiteral("POST"));
        QCOMPARE(db.qPost.text(QStringLiteral("报刊名称")), QStringLiteral("读者, \"精华\""));
        QCOMPARE(db.qPost.text(QStringLiteral("备注")), QStringLiteral("两行\n备注"));
        QCOMPARE(db.qPost.number(QStringLiteral("全年价")), 15.5);
        QVERIFY(db.qPost.field(QStringLiteral("月价")).isNull());
        QCOMPARE(db.qPost.text(QStringLiteral("单价")), QStringLiteral("5.00"));
    }

    void build_badInput_refusedWithLineAndNoFile_data()
    {
        QTest::addColumn<QString>("postCsv");
        QTest::addColumn<QString>("expected");
        const QString h = TestDatabase::header(0);
        QTest::newRow("missing column") << QString(h).remove(QStringLiteral(",国内统一刊号")) + "\n"
                                        << "POST.csv:1: missing column '国内统一刊号'";
        QTest::newRow("unterminated quote") << h + "\n1-1,\"open,北京,a,b,1,1,12,,日刊,报纸,CN\n"
                                            << "POST.csv:2: unterminated quoted field";
        QTest::newRow("price not a number") << h + "\n1-1,t,北京,a,b,1,1,12,,日刊,报纸,CN\n1-2,t,北京,a,b,1,abc,12,,日刊,报纸,CN\n"
                                            << "POST.csv:3: 月价 'abc' is not a number";
        QTest::newRow("short record") << h + "\n1-1,t,北京\n" << "POST.csv:2: 3 fields, expected 12";
        QTest::newRow("unknown column") << h + ",颜色\n" << "POST.csv:1: unknown column '颜色'";
    }
    void build_badInput_refusedWithLineAndNoFile()
    {
        QFETCH(QString, postCsv);
        QFETCH(QString, expected);
        TestDatabase t;
        t.writeCsv(QStringLiteral("POST"), postCsv);
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        try {
            CatalogueBuilder::build(t.csvDir(), t.dbPath(), TestDatabase::password(), false);
            QFAIL("bad input was accepted");
        } catch (const AppError& e) {
            QVERIFY2(e.message().endsWith(expected), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(t.dbPath()));
        QCOMPARE(QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0); // no temporary left
    }
};

QTEST_GUILESS_MAIN(TestMakeDb)
#include "tst_makedb.moc"
