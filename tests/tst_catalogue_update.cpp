#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/CatalogueUpdate.h"
#include "common/AppError.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// Makes the twelve fields of a catalogue line; callers append a thirteenth for kind 1. An empty
// monthly price leaves an empty field: "1-3", "读者", "", "96" gives
// 1-3,读者,北京,综合,每日,1,,96,,日刊,报纸,CN.
QString row(const QString& code, const QString& title, const QString& monthly,
            const QString& annual)
{
    return QStringLiteral("%1,%2,北京,综合,每日,1,%3,%4,,日刊,报纸,CN")
        .arg(code, title, monthly, annual);
}

// The amount is passed in and not worked out here. Every order is for 2 copies, so callers give
// twice the annual price, such as 720 for 360. The fields are set between append and post, which
// completes the row.
void addOrder(DataSet& orders, const QString& code, const QString& title, int kind, double annual,
              double monthly, double amount)
{
    orders.append();
    orders.setField(QStringLiteral("报刊代号"), code);
    orders.setField(QStringLiteral("报刊名称"), title);
    orders.setField(QStringLiteral("份数"), 2);
    orders.setField(QStringLiteral("报刊类型"), kind);
    orders.setField(QStringLiteral("订期"), QStringLiteral("2012.01.01-12.31"));
    orders.setField(QStringLiteral("全年价"), annual);
    orders.setField(QStringLiteral("月价"), monthly);
    orders.setField(QStringLiteral("金额"), amount);
    orders.post();
}

// Every row of the order list and the customer record as text.
QStringList ordersAndCustomer(const QString& dir)
{
    // Opens the folder anew on each call, so the text shows what is stored in the file and not
    // what an earlier Database object holds in memory.
    Database db;
    db.open(dir, TestDatabase::password());
    QStringList rows;
    // Orders come first, then the customer, each in its stored order, so a changed row order shows
    // up as a difference too.
    for (DataSet* ds : {&db.orders, &db.customer}) {
        for (int r = 0; r < ds->recordCount(); ++r) {
            QStringList cells;
            for (const QString& f : ds->fieldNames())
                cells << ds->value(r, f).toString();
            rows << cells.join(QLatin1Char(','));
        }
    }
    return rows;
}

// Gives an empty array if the file cannot be opened.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCatalogueUpdate : public QObject {
    Q_OBJECT

    // A database with orders and a customer, and a folder for new catalogue files.
    void prepare(TestDatabase& t)
    {
        // Chosen against the rows of newCatalogue: 1-1 gets a new price there, 1-2 is gone, while
        // 1-3, which has no monthly price, and ZB1 stay the same.
        t.build({row("1-1", "人民日报", "30", "360"), row("1-2", "北京日报", "30", "360"),
                 row("1-3", "读者", "", "96")},
                {row("ZB1", "家庭医生", "5", "60") + QStringLiteral(",1234-5678")});
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        addOrder(db.orders, "1-1", "人民日报", 0, 360, 30, 720);
        addOrder(db.orders, "1-2", "北京日报", 0, 360, 30, 720);
        addOrder(db.orders, "1-3", "读者", 0, 96, 0, 192);
        addOrder(db.orders, "ZB1", "家庭医生", 1, 60, 5, 120);
        addOrder(db.orders, "1-1", "人民日报", 2, 360, 30, 720); // no such code among the imports
        db.customer.append();
        db.customer.setField(QStringLiteral("客户名称"), QStringLiteral("某单位"));
        db.customer.post();
    }

    // Writes one CSV file per kind into a subfolder, apart from the files the database was built
    // from, and returns its path. The file is closed when the lambda returns, so the content is on
    // disk before an update reads it.
    QString newCatalogue(TestDatabase& t)
    {
        QString dir = QDir(t.dir.path()).filePath(QStringLiteral("new"));
        QDir().mkpath(dir);
        auto write = [&](int kind, const QStringList& rows) {
            QFile f(QDir(dir).filePath(Kind::table(kind) + QStringLiteral(".csv")));
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot write");
            f.write((TestDatabase::header(kind) + QLatin1Char('\n') + rows.join(QLatin1Char('\n')))
                        .toUtf8());
        };
        write(0, {row("1-1", "人民日报", "31.5", "378"), row("1-3", "读者", "", "96"),
                  row("1-4", "新民晚报", "20", "240")});
        write(1, {row("ZB1", "家庭医生", "5", "60") + QStringLiteral(",1234-5678")});
        // No rows gives a file with just the header line, which is a valid catalogue of 0 rows and
        // not a missing file.
        write(2, {});
        return dir;
    }

private Q_SLOTS:
    void update_newCatalogue_replacesRowsKeepsOrdersAndReports()
    {
        TestDatabase t;
        prepare(t);
        const QStringList before = ordersAndCustomer(t.dir.path());
        const CatalogueUpdate::Report report =
            CatalogueUpdate::run(t.dbPath(), TestDatabase::password(), newCatalogue(t),
                                 CatalogueBuilder::importOptions());

        QCOMPARE(report.catalogue.rows[0], 3);
        QCOMPARE(report.catalogue.rows[1], 1);
        QCOMPARE(report.catalogue.rows[2], 0);
        QCOMPARE(report.missing.size(), 2);
        QCOMPARE(report.missing[0].code, QStringLiteral("1-2"));
        QCOMPARE(report.missing[0].kind, 0);
        QCOMPARE(report.missing[1].code, QStringLiteral("1-1"));
        QCOMPARE(report.missing[1].kind, 2);
        QCOMPARE(report.priceChanged.size(), 1);
        const CatalogueUpdate::OrderNote& changed = report.priceChanged[0];
        QCOMPARE(changed.code, QStringLiteral("1-1"));
        QCOMPARE(changed.orderAnnual, 360.0);
        QCOMPARE(changed.catalogueAnnual, 378.0);
        QCOMPARE(changed.orderMonthly, 30.0);
        QCOMPARE(changed.catalogueMonthly, 31.5);

        // Orders (amounts included) and the customer are as they were.
        QCOMPARE(ordersAndCustomer(t.dir.path()), before);
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        db.postCatalogue.openTable(QStringLiteral("POST"));
        QCOMPARE(db.postCatalogue.recordCount(), 3);
        // The pinyin keys follow the new rows.
        CatalogueSearch::run(db.postCatalogue,
                             CatalogueSearch::makeRequest(0, 1, QStringLiteral("xmwb"), true));
        QCOMPARE(db.postCatalogue.recordCount(), 1);
        QCOMPARE(db.postCatalogue.text(QStringLiteral("报刊代号")), QStringLiteral("1-4"));
        CatalogueSearch::run(db.postCatalogue,
                             CatalogueSearch::makeRequest(0, 1, QStringLiteral("bjrb"), true));
        QCOMPARE(db.postCatalogue.recordCount(), 0);
        CatalogueSearch::run(db.postCatalogue,
                             CatalogueSearch::makeRequest(0, 1, QStringLiteral("dz"), true));
        QCOMPARE(db.postCatalogue.text(QStringLiteral("报刊代号")), QStringLiteral("1-3"));
    }

    void update_badCatalogue_databaseUnchanged_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: the file is missing
        QTest::addColumn<QString>("error");
        const QByteArray nopostHeader = TestDatabase::header(1).toUtf8();
        QTest::newRow("bad price in the second file")
            << "NOPOST" << nopostHeader + "\nZB1,t,北京,a,b,1,inf,60,,月刊,期刊,1234-5678,CN\n"
            << "NOPOST.csv:2: 月价 'inf' is not a finite number";
        QTest::newRow("absurd price")
            << "NOPOST" << nopostHeader + "\nZB1,t,北京,a,b,1,1,1e308,,月刊,期刊,1234-5678,CN\n"
            << "NOPOST.csv:2: 全年价 '1e308' is above the largest price 1000000000";
        QTest::newRow("duplicate column in the last file")
            << "POSTFOREIGN" << (TestDatabase::header(2) + QStringLiteral(",ISSN\n")).toUtf8()
            << "POSTFOREIGN.csv:1: duplicate column 'ISSN'";
        QTest::newRow("invalid bytes")
            << "NOPOST" << nopostHeader + "\nZB1,\xFF,a,b,c,1,1,1,,d,e,f,g\n"
            << "NOPOST.csv:2: invalid UTF-8 (byte 0xFF)";
        QTest::newRow("missing file")
            << "POSTFOREIGN" << QByteArray() << "POSTFOREIGN.csv: file not found";
    }
    void update_badCatalogue_databaseUnchanged()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        TestDatabase t;
        prepare(t);
        const QString dir = newCatalogue(t);
        const QString path = QDir(dir).filePath(file + QStringLiteral(".csv"));
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const QByteArray before = bytesOf(t.dbPath());
        try {
            CatalogueUpdate::run(t.dbPath(), TestDatabase::password(), dir,
                                 CatalogueBuilder::importOptions());
            QFAIL("a bad catalogue was accepted");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains(error), qPrintable(e.message()));
        }
        QCOMPARE(bytesOf(t.dbPath()), before);
        QVERIFY(!QFile::exists(t.dbPath() + QStringLiteral("-journal")));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueUpdate)
#include "tst_catalogue_update.moc"
