// One rule for finding a catalogue row by code: the codes catalogues really
// hold (blanks around them, full-width digits and dashes) are found by the
// code an order stores, through every job that looks one up.
#include "catalogue/CatalogueCode.h"
#include "catalogue/CatalogueLookup.h"
#include "orders/PeriodRules.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/ChildRun.h"
#include "support/TestDatabase.h"

#include <QtTest>

class TestCatalogueLookup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codeKey_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << "16-497"
                               << "16-497" << true;
        QTest::newRow("trailing blank") << "16-497 "
                                        << "16-497" << true;
        QTest::newRow("leading tab") << "\t16-497"
                                     << "16-497" << true;
        QTest::newRow("ideographic space") << QStringLiteral("16-497\u3000") << "16-497" << true;
        QTest::newRow("no-break space") << QStringLiteral("\u00a016-497") << "16-497" << true;
        QTest::newRow("full-width digits and dash")
            << QStringLiteral("８０－４４６") << "80-446" << true;
        QTest::newRow("full-width letter") << QStringLiteral("Ｍ４０３２") << "M4032" << true;
        QTest::newRow("en dash") << QStringLiteral("80\u2013446") << "80-446" << true;
        QTest::newRow("minus sign") << QStringLiteral("80\u2212446") << "80-446" << true;
        QTest::newRow("hyphen") << QStringLiteral("80\u2010446") << "80-446" << true;
        QTest::newRow("another code") << "16-497"
                                      << "16-4970" << false;
        QTest::newRow("case kept") << "m4032"
                                   << "M4032" << false;
        QTest::newRow("inner blank kept") << "16 -497"
                                          << "16-497" << false;
        QTest::newRow("empty") << ""
                               << "  " << true;
    }
    void codeKey()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, order);
        QFETCH(bool, same);
        QCOMPARE(CatalogueCode::key(catalogue) == CatalogueCode::key(order), same);
    }

    void stored_trimsBlanksOnly()
    {
        QCOMPARE(CatalogueCode::stored(QStringLiteral(" 16-497\t")), QStringLiteral("16-497"));
        // What subscribing stores is the catalogue's spelling, not the key.
        QCOMPARE(CatalogueCode::stored(QStringLiteral("８０－４４６ ")),
                 QStringLiteral("８０－４４６"));
    }

    void find_realCodes_firstRowOfACode()
    {
        TestDatabase t;
        t.build({QStringLiteral("16-497,北方旅游文艺,哈尔滨,文学艺术,每月1日,5,,60,,月刊,期刊,CN"),
                 QStringLiteral("８０－４４６,中国画报,北京,综合,每月1日,10,,120,,月刊,期刊,CN"),
                 QStringLiteral("36-91,数学（华师大版）,上海,教育,每月1日,3,,36,,月刊,期刊,CN"),
                 QStringLiteral("36-91,数学（北师大版）,北京,教育,每月1日,4,,48,,月刊,期刊,CN")});
        Connection c;
        c.open(t.dbPath(), TestDatabase::password());
        // A code stored with a blank after it, as some catalogues hold it.
        c.exec(QStringLiteral("UPDATE POST SET 报刊代号 = '16-497 ' WHERE 报刊代号 = '16-497'"));
        const CatalogueLookup lookup(c);

        const CatalogueLookup::Entry* e = lookup.find(0, QStringLiteral("16-497"));
        QVERIFY(e);
        QCOMPARE(e->code, QStringLiteral("16-497"));
        QCOMPARE(e->title, QStringLiteral("北方旅游文艺"));
        QCOMPARE(e->annualPrice, 60.0);
        QCOMPARE(e->issuePrice, 5.0);
        QVERIFY(e->hasIssuePrice);
        QCOMPARE(e->frequency, QStringLiteral("月刊"));
        QCOMPARE(e->sort, QStringLiteral("期刊"));

        e = lookup.find(0, QStringLiteral("80-446"));
        QVERIFY(e);
        QCOMPARE(e->title, QStringLiteral("中国画报"));

        e = lookup.find(0, QStringLiteral("36-91"));
        QVERIFY(e);
        QCOMPARE(e->title, QStringLiteral("数学（华师大版）"));
        QCOMPARE(e->monthlyPrice, 0.0); // empty reads as 0

        QVERIFY(!lookup.find(0, QStringLiteral("16-4970")));
        QVERIFY(!lookup.find(1, QStringLiteral("16-497"))); // another kind's catalogue
        QVERIFY(!lookup.find(7, QStringLiteral("16-497")));

        // By code and title: the edition of the title where the code is shared,
        // the code alone where it is not.
        e = lookup.find(0, QStringLiteral("36-91"), QStringLiteral(" 数学（北师大版） "));
        QVERIFY(e);
        QCOMPARE(e->title, QStringLiteral("数学（北师大版）"));
        QCOMPARE(e->annualPrice, 48.0);
        e = lookup.find(0, QStringLiteral("36-91"), QStringLiteral("数学（华师大版）"));
        QVERIFY(e);
        QCOMPARE(e->annualPrice, 36.0);
        QVERIFY(!lookup.find(0, QStringLiteral("36-91"), QStringLiteral("数学")));
        e = lookup.find(0, QStringLiteral("80-446"), QStringLiteral("画报（旧名）"));
        QVERIFY(e);
        QCOMPARE(e->title, QStringLiteral("中国画报"));
        QVERIFY(!lookup.find(0, QStringLiteral("16-4970"), QStringLiteral("北方旅游文艺")));
    }

    // The catalogue holds `16-497 ` and the order `16-497`: renewal, the
    // unit and the serials all find the catalogue row.
    void trailingBlankCode_foundByEveryCommand()
    {
        const int newYear = PeriodRules::subscriptionYear(QDate::currentDate());
        const int oldYear = newYear - 1;
        TestDatabase clerk;
        clerk.build(
            {QStringLiteral("16-497,北方旅游文艺,哈尔滨,文学艺术,每月1日,5,,60,,月刊,期刊,CN")});
        TestDatabase desk;
        desk.build(
            {QStringLiteral("16-497,北方旅游文艺,哈尔滨,文学艺术,每月1日,5,,60,,月刊,期刊,CN")});
        const QString period = QStringLiteral("%1.01.01-12.31").arg(oldYear);
        for (TestDatabase* d : {&clerk, &desk}) {
            Connection c;
            c.open(d->dbPath(), TestDatabase::password());
            c.exec(
                QStringLiteral("UPDATE POST SET 报刊代号 = '16-497 ' WHERE 报刊代号 = '16-497'"));
            Statement s(c.handle(),
                        QStringLiteral("INSERT INTO tOrder VALUES "
                                       "('16-497', '北方旅游文艺', 2, 0, ?, 60, 0, 120)"));
            s.bind(1, period);
            s.run();
        }
        {
            Connection c;
            c.open(desk.dbPath(), TestDatabase::password());
            c.exec(QStringLiteral("INSERT INTO KH VALUES ('教务处', '', '')"));
        }
        // The settings' password is the build's; key both files with it.
        const QString password = ChildRun::iniPassword();
        for (TestDatabase* d : {&clerk, &desk}) {
            Connection c;
            c.open(d->dbPath(), TestDatabase::password());
            Statement k(c.handle(), QStringLiteral("PRAGMA rekey = '%1'").arg(password));
            k.run();
        }
        const QString folder = clerk.dir.path();
        auto cli = [&](QStringList args) {
            args << QStringLiteral("--folder") << folder;
            return ChildRun::run(QStringLiteral(VEDOSYS_CLI), args, folder);
        };

        ChildRun::Result r = cli({QStringLiteral("renew"), QStringLiteral("--dry-run"),
                                  QStringLiteral("--year"), QString::number(oldYear)});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("16-497")), qPrintable(r.out));
        QVERIFY2(!r.out.contains(QStringLiteral("目录中已没有")), qPrintable(r.out));

        r = cli({QStringLiteral("expected"), QStringLiteral("--code"), QStringLiteral("16-497"),
                 QStringLiteral("--until"), QStringLiteral("%1-03-31").arg(oldYear)});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("16-497\t")), qPrintable(r.out));
        QVERIFY2(!r.err.contains(QStringLiteral("报刊代号")), qPrintable(r.err));

        r = cli({QStringLiteral("unit"), QStringLiteral("add"), desk.dbPath()});
        QVERIFY2(r.code == 0, qPrintable(r.err + r.out));
        QVERIFY2(!r.out.contains(QStringLiteral("目录中没有")), qPrintable(r.out));
        r = cli({QStringLiteral("unit"), QStringLiteral("summary"), QStringLiteral("--view"),
                 QStringLiteral("order")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("16-497")), qPrintable(r.out));
        QVERIFY2(!r.out.contains(QStringLiteral("目录中没有")), qPrintable(r.out));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueLookup)
#include "tst_catalogue_lookup.moc"
