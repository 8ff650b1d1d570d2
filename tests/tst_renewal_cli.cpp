// vedosys-cli's renewal commands on a small file: the dry runs leave the file
// byte for byte as it was; renew, history and renew --undo do what they say.
#include "catalogue/CatalogueBuilder.h"
#include "orders/PeriodRules.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/ChildRun.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QtTest>

class TestRenewalCli : public QObject {
    Q_OBJECT

    static QByteArray digest(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Hashes the content alone, so a rewrite with identical bytes counts as unchanged.
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // Gives the text of a POST file: header line, rows, closing newline. Header number 0 goes with
    // POST, as 1 does with NOPOST and 2 with POSTFOREIGN below.
    static QString post(const QStringList& rows)
    {
        return TestDatabase::header(0) + QLatin1Char('\n') + rows.join(QLatin1Char('\n')) +
               QLatin1Char('\n');
    }

private Q_SLOTS:
    void renewalCommands_onSmallFile_dryRunsUntouchedRenewUndo()
    {
        // A whole-year renewal starts at the earliest month still open today:
        // January from September on, next month before it.
        const QDate today = QDate::currentDate();
        const int newYear = PeriodRules::subscriptionYear(today);
        const int oldYear = newYear - 1;
        const int firstMonth = PeriodRules::earliestStartMonth(today).value_or(1);
        const double renewed11 = PeriodRules::amount(2, firstMonth, 12, 180, 15);
        const double renewed22 = PeriodRules::amount(1, firstMonth, 12, 120, 10);
        TestDatabase t;
        t.writeCsv(QStringLiteral("POST"),
                   post({QStringLiteral("1-1,人民日报,北京,综合,日,1,15,180,,日刊,报纸,CN"),
                         QStringLiteral("2-2,读者,兰州,综合,月,5,10,120,,月刊,期刊,CN")}));
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        const QString password = ChildRun::iniPassword();
        CatalogueBuilder::build(t.csvDir(), t.dbPath(), password, true);
        {
            Connection c;
            c.open(t.dbPath(), password);
            c.exec(
                QStringLiteral(
                    "INSERT INTO tOrder VALUES ('1-1','人民日报',2,0,'%1.01.01-12.31',180,15,360),"
                    "('2-2','读者',1,0,'%1.01.01-12.31',120,10,120)")
                    .arg(oldYear));
        }
        // The new catalogue: 1-1 dearer, 2-2 gone.
        const QString newCatalogue = QDir(t.dir.path()).filePath(QStringLiteral("new"));
        QDir().mkpath(newCatalogue);
        auto write = [&](const QString& name, const QString& text) {
            QFile f(QDir(newCatalogue).filePath(name + QStringLiteral(".csv")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        };
        write(QStringLiteral("POST"),
              post({QStringLiteral("1-1,人民日报,北京,综合,日,1,16.5,198,,日刊,报纸,CN")}));
        write(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        write(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));

        const QString folder = t.dir.path();
        const QByteArray before = digest(t.dbPath());
        const ChildRun::Result prices = ChildRun::run(
            QStringLiteral(VEDOSYS_CLI),
            {QStringLiteral("update-catalogue"), QStringLiteral("--catalogue"), newCatalogue,
             QStringLiteral("--dry-run"), QStringLiteral("--folder"), folder},
            folder);
        QVERIFY2(prices.code == 0, qPrintable(prices.err));
        QVERIFY2(prices.out.contains(
                     QStringLiteral("1-1\t人民日报\t（邮发报刊）\t全年价 180.00 -> 198.00; "
                                    "月价 15.00 -> 16.50; 金额 360.00 -> 396.00")),
                 qPrintable(prices.out));
        QVERIFY(prices.out.contains(
            QStringLiteral("2-2\t读者\t（邮发报刊）\tdropped from the catalogue")));
        QVERIFY(prices.out.contains(
            QStringLiteral("2 orders, 1 price changes, 1 dropped; 480.00 -> 396.00")));
        QCOMPARE(digest(t.dbPath()), before);

        const ChildRun::Result dry =
            ChildRun::run(QStringLiteral(VEDOSYS_CLI),
                          {QStringLiteral("renew"), QStringLiteral("--dry-run"),
                           QStringLiteral("--folder"), folder},
                          folder);
        QVERIFY2(dry.code == 0, qPrintable(dry.err));
        QVERIFY(dry.out.contains(QStringLiteral("合计：2 种，续订 2 种；原金额 480.00，新金额 %1")
                                     .arg(renewed11 + renewed22, 0, 'f', 2)));
        QCOMPARE(digest(t.dbPath()), before);

        const QString report = QDir(folder).filePath(QStringLiteral("report.csv"));
        const ChildRun::Result renewed =
            ChildRun::run(QStringLiteral(VEDOSYS_CLI),
                          {QStringLiteral("renew"), QStringLiteral("--report"), report,
                           QStringLiteral("--folder"), folder},
                          folder);
        QVERIFY2(renewed.code == 0, qPrintable(renewed.err));
        QFile csv(report);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString reportText = QString::fromUtf8(csv.readAll());
        // A negative percentage would read as a formula: the CSV writer marks it as text.
        QString percent = QString::number((renewed11 - 360) / 360 * 100.0, 'f', 2) + u'%';
        if (percent.startsWith(u'-'))
            percent.prepend(u'\'');
        QVERIFY2(reportText.contains(
                     QStringLiteral("1-1,人民日报,邮政发行报刊,2,%1.01.01-12.31,360,%2,%3,%4,%5")
                         .arg(oldYear)
                         .arg(PeriodRules::periodText(newYear, firstMonth, 12))
                         .arg(renewed11)
                         .arg(renewed11 - 360)
                         .arg(percent)),
                 qPrintable(reportText));

        const ChildRun::Result years =
            ChildRun::run(QStringLiteral(VEDOSYS_CLI),
                          {QStringLiteral("history"), QStringLiteral("--folder"), folder}, folder);
        QVERIFY2(years.out.startsWith(QString::number(oldYear) +
                                      QStringLiteral("\t邮政发行报刊 2 orders 480.00")),
                 qPrintable(years.out));

        const ChildRun::Result undone = ChildRun::run(
            QStringLiteral(VEDOSYS_CLI),
            {QStringLiteral("renew"), QStringLiteral("--undo"), QStringLiteral("--folder"), folder},
            folder);
        QVERIFY2(undone.code == 0, qPrintable(undone.err));
        Connection c;
        c.open(t.dbPath(), password);
        Statement st(c.handle(),
                     QStringLiteral(
                         "SELECT group_concat(\"报刊代号\" || ':' || \"订期\", ' ') FROM tOrder"));
        QVERIFY(st.step());
        QCOMPARE(st.value(0).toString(),
                 QStringLiteral("1-1:%1.01.01-12.31 2-2:%1.01.01-12.31").arg(oldYear));
    }
};

QTEST_GUILESS_MAIN(TestRenewalCli)
#include "tst_renewal_cli.moc"
