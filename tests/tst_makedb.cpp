#include "catalogue/CatalogueBuilder.h"
#include "common/AppError.h"
#include "common/TemporaryFolder.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "support/Gb18030.h"
#include "support/TestDatabase.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestMakeDb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Builds from the demo CSV files, then compares the counts the builder reported with what a
    // fresh Database reads back for the three kinds.
    void build_demoCatalogue_roundTrips()
    {
        // VEDOSYS_TEST_DATA must be set before the run. Unset, it reads as an empty string and the
        // path becomes /demo.
        const QString demo = qEnvironmentVariable("VEDOSYS_TEST_DATA") + QStringLiteral("/demo");
        QTemporaryDir dir;
        const QString out = Database::pathIn(dir.path());
        const auto result = CatalogueBuilder::build(demo, out, TestDatabase::password(), false);
        // These floors matter because the loop below only compares two counts with each other, and
        // that would also hold if both were zero.
        QVERIFY(result.rows[0] > 200 && result.rows[1] > 150 && result.rows[2] > 150);
        Database db;
        db.open(dir.path(), TestDatabase::password());
        for (int kind = 0; kind < 3; ++kind) {
            db.catalogue(kind).openTable(Kind::table(kind));
            db.catalogue(kind).fetchAll();
            QCOMPARE(db.catalogue(kind).recordCount(), result.rows[kind]);
            QCOMPARE(db.catalogue(kind).fieldNames(), Kind::catalogueFields(kind));
        }
        // The order and customer tables exist in a new database but start empty; the build fills
        // only the catalogues.
        QCOMPARE(db.orders.recordCount(), 0);
        QCOMPARE(db.customer.recordCount(), 0);
        // Without --force the file is kept.
        QVERIFY_THROWS_EXCEPTION(
            AppError, CatalogueBuilder::build(demo, out, TestDatabase::password(), false));
    }

    // One record holds the hard cases of CSV: a comma and doubled quotes inside a quoted field, a
    // line break inside another, and an empty price.
    void build_exactValues_kept()
    {
        TestDatabase t;
        // By position, 单价 is 5.00, 月价 is empty and 全年价 is 15.5. The checks below expect the text
        // 5.00 with its zeros kept, a null rather than 0, and the number 15.5.
        t.build({QStringLiteral(
            "82-421,\"读者, \"\"精华\"\"\",兰州,文学,月,5.00,,15.5,\"两行\n备注\",半月刊,期刊,CN "
            "62-1118")});
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        db.postCatalogue.openTable(QStringLiteral("POST"));
        QCOMPARE(db.postCatalogue.text(QStringLiteral("报刊名称")),
                 QStringLiteral("读者, \"精华\""));
        QCOMPARE(db.postCatalogue.text(QStringLiteral("备注")), QStringLiteral("两行\n备注"));
        QCOMPARE(db.postCatalogue.number(QStringLiteral("全年价")), 15.5);
        QVERIFY(db.postCatalogue.field(QStringLiteral("月价")).isNull());
        QCOMPARE(db.postCatalogue.text(QStringLiteral("单价")), QStringLiteral("5.00"));
    }

    // A price of exactly 1000000000 is still accepted, whether written in digits or as 1e9. The
    // refusal row for 1000000000.01 below covers the other side of this limit.
    void build_priceOfABillion_kept()
    {
        TestDatabase t;
        t.build({QStringLiteral("1-1,t,北京,a,b,1,1000000000,1e9,,日刊,报纸,CN")});
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        db.postCatalogue.openTable(QStringLiteral("POST"));
        QCOMPARE(db.postCatalogue.number(QStringLiteral("月价")), 1e9);
        QCOMPARE(db.postCatalogue.number(QStringLiteral("全年价")), 1e9);
    }

    void build_badInput_refusedWithLineAndNoFile_data()
    {
        QTest::addColumn<QString>("postCsv");
        QTest::addColumn<QString>("expected");
        const QString h = TestDatabase::header(0);
        // The comma is removed together with the name, so the header stays well formed and merely
        // has one column fewer.
        QTest::newRow("missing column") << QString(h).remove(QStringLiteral(",国内统一刊号")) + "\n"
                                        << "POST.csv:1: missing column '国内统一刊号'";
        QTest::newRow("unterminated quote") << h + "\n1-1,\"open,北京,a,b,1,1,12,,日刊,报纸,CN\n"
                                            << "POST.csv:2: unterminated quoted field";
        // The first record is good and the second is not, which shows that the line number follows
        // the records: header 1, good record 2, bad record 3.
        QTest::newRow("price not a number")
            << h + "\n1-1,t,北京,a,b,1,1,12,,日刊,报纸,CN\n1-2,t,北京,a,b,1,abc,12,,日刊,报纸,CN\n"
            << "POST.csv:3: 月价 'abc' is not a number";
        QTest::newRow("short record") << h + "\n1-1,t,北京\n"
                                      << "POST.csv:2: 3 fields, expected 12";
        QTest::newRow("unknown column") << h + ",颜色\n"
                                        << "POST.csv:1: unknown column '颜色'";
        // %1 is 月价 and %2 is 全年价. The text begins with a line break, so it can be appended
        // directly to a header that has none.
        const QString row = QStringLiteral("\n1-1,t,北京,a,b,1,%1,%2,,日刊,报纸,CN\n");
        QTest::newRow("price nan")
            << h + row.arg("nan", "12") << "POST.csv:2: 月价 'nan' is not a finite number";
        QTest::newRow("price inf")
            << h + row.arg("1", "inf") << "POST.csv:2: 全年价 'inf' is not a finite number";
        QTest::newRow("price -inf")
            << h + row.arg("-inf", "1") << "POST.csv:2: 月价 '-inf' is not a finite number";
        QTest::newRow("price negative")
            << h + row.arg("1", "-12.5") << "POST.csv:2: 全年价 '-12.5' is negative";
        // 1e308 fits in a double and so passes the test for a finite number; only the upper limit
        // can refuse it.
        QTest::newRow("price 1e308, finite but absurd")
            << h + row.arg("1", "1e308")
            << "POST.csv:2: 全年价 '1e308' is above the largest price 1000000000";
        QTest::newRow("price just above a billion")
            << h + row.arg("1000000000.01", "12")
            << "POST.csv:2: 月价 '1000000000.01' is above the largest price 1000000000";
        QTest::newRow("duplicate column") << h + ",报刊名称\n"
                                          << "POST.csv:1: duplicate column '报刊名称'";
        // Each row text both starts and ends with a line break, so joining two leaves an empty
        // line between them: header 1, first record 2, empty 3, second record 4. The empty line
        // counts towards the number but is not itself reported as a short record. With every line
        // break turned into a lone CR, the count must come out the same.
        QTest::newRow("error line after CR-only lines")
            << QString(h + row.arg("1", "12") + row.arg("x", "1"))
                   .replace(QLatin1Char('\n'), QLatin1Char('\r'))
            << "POST.csv:4: 月价 'x' is not a number";
    }
    void build_badInput_refusedWithLineAndNoFile()
    {
        QFETCH(QString, postCsv);
        QFETCH(QString, expected);
        TestDatabase t;
        t.writeCsv(QStringLiteral("POST"), postCsv);
        // The other two catalogues are valid files with a header and no records, so an error can
        // only come from POST.csv.
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        try {
            CatalogueBuilder::build(t.csvDir(), t.dbPath(), TestDatabase::password(), false);
            QFAIL("bad input was accepted");
        } catch (const AppError& e) {
            // Only the end is compared, because the message may begin with the temporary folder's
            // path, which differs from run to run.
            QVERIFY2(e.message().endsWith(expected), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(t.dbPath()));
        // No temporary file or folder left: only the CSV folder is there.
        const QDir folder(t.dir.path());
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("csv")});
    }

    void build_catalogueEncoding_readOrRefused_data()
    {
        QTest::addColumn<QByteArray>("postBytes");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("used"); // -1: refused
        QTest::addColumn<QString>("error");
        const QString csv =
            TestDatabase::header(0) +
            QStringLiteral("\r\n1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN\r\n");
        const int detect = int(TextDecoding::Encoding::Detect);
        const int utf8 = int(TextDecoding::Encoding::Utf8);
        const int gb = int(TextDecoding::Encoding::Gb18030);
        QTest::newRow("GB18030 detected") << toGb18030(csv) << detect << gb << QString();
        QTest::newRow("GB18030 asked") << toGb18030(csv) << gb << gb << QString();
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF") + csv.toUtf8() << detect << utf8 << QString();
        QTest::newRow("GB18030 file, UTF-8 asked")
            << toGb18030(csv) << utf8 << -1
            << "POST.csv:1: invalid UTF-8 (byte 0xB1); the file seems not to be UTF-8";
        QTest::newRow("neither")
            << csv.toUtf8().replace("人民", "\xFF\xFE") << detect << -1
            << "POST.csv:2: invalid UTF-8 (byte 0xFF); the file seems not to be UTF-8, and it "
               "does not read as GB18030 either";
    }
    void build_catalogueEncoding_readOrRefused()
    {
        QFETCH(QByteArray, postBytes);
        QFETCH(int, asked);
        QFETCH(int, used);
        QFETCH(QString, error);
        TestDatabase t;
        t.writeCsv(QStringLiteral("POST"), QString()); // makes the folder
        // An encoding given applies to all three files.
        const bool gb = asked == int(TextDecoding::Encoding::Gb18030);
        for (int kind = 0; kind < 3; ++kind) {
            const QByteArray header = (TestDatabase::header(kind) + QLatin1Char('\n')).toUtf8();
            QFile f(CatalogueBuilder::csvPath(t.csvDir(), kind));
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray bytes = kind == 0 ? postBytes
                                     : gb      ? toGb18030(QString::fromUtf8(header))
                                               : header;
            QCOMPARE(f.write(bytes), bytes.size());
        }
        CatalogueBuilder::Options options =
            CatalogueBuilder::importOptions(TextDecoding::Encoding(asked));
        if (used < 0) {
            try {
                CatalogueBuilder::build(t.csvDir(), t.dbPath(), TestDatabase::password(), false,
                                        options);
                QFAIL("the file was accepted");
            } catch (const AppError& e) {
                QVERIFY2(e.message().contains(error), qPrintable(e.message()));
            }
            QVERIFY(!QFile::exists(t.dbPath()));
            return;
        }
        const auto result = CatalogueBuilder::build(t.csvDir(), t.dbPath(),
                                                    TestDatabase::password(), false, options);
        QCOMPARE(int(result.encodings[0]), used);
        QCOMPARE(int(result.encodings[1]), gb ? asked : int(TextDecoding::Encoding::Utf8));
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        db.postCatalogue.openTable(QStringLiteral("POST"));
        QCOMPARE(db.postCatalogue.text(QStringLiteral("报刊名称")), QStringLiteral("人民日报"));
        QCOMPARE(db.postCatalogue.text(QStringLiteral("报刊代号")),
                 QStringLiteral("1-1")); // no BOM in the first name
    }

    void build_outputCannotBeWritten_namesUserPathAndReason_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing folder") << ""
                                        << "nofolder/x.gdb"
                                        << "nofolder/x.gdb: cannot write: folder ";
        QTest::newRow("folder is a file") << "file"
                                          << "file/x.gdb"
                                          << "file/x.gdb: is not a folder";
        QTest::newRow("target is a folder") << "folder"
                                            << "folder"
                                            << "folder is not a regular file; it is left as it is";
        QTest::newRow("target is a link") << "link"
                                          << "link"
                                          << "link is not a regular file; it is left as it is";
        if (::geteuid() != 0) // root writes anywhere
            QTest::newRow("read-only folder") << "readonly"
                                              << "readonly/x.gdb"
                                              << "readonly/x.gdb: cannot write: Permission denied";
    }
    void build_outputCannotBeWritten_namesUserPathAndReason()
    {
        QFETCH(QString, setup);
        QFETCH(QString, out);
        QFETCH(QString, expected);
        TestDatabase t;
        t.writeCsv(QStringLiteral("POST"), TestDatabase::header(0) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        const QDir root(t.dir.path());
        if (setup == QLatin1String("file")) {
            QFile f(root.filePath(setup));
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (setup == QLatin1String("folder") || setup == QLatin1String("readonly")) {
            QVERIFY(root.mkdir(setup));
            if (setup == QLatin1String("readonly"))
                QFile::setPermissions(root.filePath(setup), QFile::ReadOwner | QFile::ExeOwner);
        } else if (setup == QLatin1String("link")) {
            QVERIFY(
                QFile::link(root.filePath(QStringLiteral("csv/POST.csv")), root.filePath(setup)));
        }
        try {
            CatalogueBuilder::build(t.csvDir(), root.filePath(out), TestDatabase::password(), true,
                                    CatalogueBuilder::importOptions());
            QFAIL("an impossible output was accepted");
        } catch (const AppError& e) {
            QVERIFY2(
                e.message().startsWith(root.filePath(expected.section(QLatin1Char(' '), 0, 0))),
                qPrintable(e.message()));
            QVERIFY2(e.message().contains(expected.section(QLatin1Char(' '), 1)),
                     qPrintable(e.message()));
            QVERIFY2(!e.message().contains(QLatin1String(".tmp")), qPrintable(e.message()));
            QVERIFY2(!e.message().contains(QLatin1String("unable to open database file")),
                     qPrintable(e.message()));
        }
        if (setup == QLatin1String("link"))
            QVERIFY(QFileInfo(root.filePath(setup)).isSymLink());
        if (setup == QLatin1String("folder"))
            QVERIFY(QFileInfo(root.filePath(setup)).isDir());
        QFile::setPermissions(root.filePath(QStringLiteral("readonly")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void build_leftoversOfKilledRuns_removedLiveOnesKept()
    {
        TestDatabase t;
        t.build({QStringLiteral("1-1,人民日报,北京,a,b,1,1,12,,日刊,报纸,CN")});
        // A process that has ended: its id names a killed run's leftovers.
        QProcess ended;
        ended.start(QStringLiteral("true"), {});
        QVERIFY(ended.waitForFinished());
        const qint64 deadPid = ended.processId() ? ended.processId() : 999999;
        const QDir root(t.dir.path());
        const TemporaryFolder::Owner dead{deadPid, 1};
        const QString killedBuild = TemporaryFolder::nameFor("vedosys.gdb", dead, "k1");
        const QString killedExport = TemporaryFolder::nameFor("orders.xls", dead, "k2");
        const QString live = TemporaryFolder::nameFor("vedosys.gdb", TemporaryFolder::self(), "l1");
        // What earlier versions left: hidden files named with the process id.
        const QString oldBuild = QStringLiteral(".vedosys.gdb.makedb-%1.tmp").arg(deadPid);
        for (const QString& folder : {killedBuild, killedExport, live}) {
            QVERIFY(root.mkdir(folder));
            QFile f(root.filePath(folder + QStringLiteral("/file-x")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (const QString& name : {oldBuild, oldBuild + QStringLiteral("-journal")}) {
            QFile f(root.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        CatalogueBuilder::build(t.csvDir(), t.dbPath(), TestDatabase::password(), true,
                                CatalogueBuilder::importOptions());
        QStringList left = root.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.sort();
        QStringList expected{live, QStringLiteral("csv"), QStringLiteral("vedosys.gdb")};
        expected.sort();
        QCOMPARE(left, expected);
    }

    void buildForce_existingFile_modeAndOwnerKept_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherOwner"); // owned by another user: root only
        QTest::newRow("private file") << 0600 << false;
        QTest::newRow("group may read") << 0640 << false;
        QTest::newRow("another user's file") << 0600 << true;
    }
    void buildForce_existingFile_modeAndOwnerKept()
    {
        QFETCH(int, mode);
        QFETCH(bool, otherOwner);
        if (otherOwner && geteuid() != 0)
            QSKIP("only root may give a file to another user");
        TestDatabase t;
        t.build({QStringLiteral("1-1,人民日报,北京,a,b,1,1,12,,日刊,报纸,CN")});
        const QByteArray path = QFile::encodeName(t.dbPath());
        QCOMPARE(chmod(path.constData(), mode_t(mode)), 0);
        if (otherOwner)
            QCOMPARE(chown(path.constData(), 65534, 65534), 0);
        struct stat before = {};
        QCOMPARE(stat(path.constData(), &before), 0);

        CatalogueBuilder::build(t.csvDir(), t.dbPath(), TestDatabase::password(), true,
                                CatalogueBuilder::importOptions());
        struct stat after = {};
        QCOMPARE(stat(path.constData(), &after), 0);
        QVERIFY(after.st_ino != before.st_ino); // a new file took the name
        QCOMPARE(int(after.st_mode & 07777), mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        db.postCatalogue.openTable(QStringLiteral("POST"));
        db.postCatalogue.fetchAll();
        QCOMPARE(db.postCatalogue.recordCount(), 1);
    }
};

// Supplies a main with a QCoreApplication, so the tests run without a display. The moc include has
// to come after the class, because a Q_OBJECT class defined in a .cpp file needs its generated
// code compiled in the same unit.
QTEST_GUILESS_MAIN(TestMakeDb)
#include "tst_makedb.moc"
