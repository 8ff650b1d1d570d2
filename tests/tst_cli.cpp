// End-to-end tests of the vedosys-cli program: each test runs the built
// binary in a temporary folder and reads back what it wrote with independent
// tools (the database through the store, .xls through python3-xlrd, PDF
// through pdftotext).
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueSearch.h"
#include "customer/CustomerRecord.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "support/ChildRun.h"
#include "support/CliArgs.h"
#include "support/FileTargets.h"
#include "support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Run = ChildRun::Result;
using ChildRun::iniPassword;

// Runs any program through ChildRun and returns its exit code and both output streams. Tests call
// it directly when the program is not the built command-line binary itself: a copy of it in
// another folder, a shell that starts it, or the window program. The default environment is read
// anew at each call, so a change to this process's variables reaches later children.
Run runProgram(const QString& program, const QStringList& args, const QString& workDir,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    return ChildRun::run(program, args, workDir, env);
}

// Here `workDir` is more than a place for output. Without --folder the commands look for
// vedosys.gdb in their working folder, so this argument also chooses the database, and relative
// output names land there too.
Run runCli(const QStringList& args, const QString& workDir,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    return runProgram(QStringLiteral(VEDOSYS_CLI), args, workDir, env);
}

// As runCli(), with every file write of the child limited to `fileSizeLimit`
// bytes: a full disk without root.
Run runCliLimited(const QStringList& args, const QString& workDir, rlim_t fileSizeLimit)
{
    return ChildRun::run(QStringLiteral(VEDOSYS_CLI), args, workDir,
                         QProcessEnvironment::systemEnvironment(),
                         FileTargets::childFileSizeLimit(fileSizeLimit));
}

// This process's environment as an ordinary ssh or cron session has it: no
// display, no session runtime folder, no platform chosen.
QProcessEnvironment sessionlessEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM has to go along with the display variables. If the test run itself was
    // started with "offscreen", a child inheriting that value would start without a display, and a
    // command that wrongly needs one would go unnoticed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// Runs an independent checking tool and collects its output as UTF-8. A tool that cannot be
// started gives back the untouched Run, and callers that skip a test on `code < 0` count on a
// fresh Run holding a negative code. A tool that did run and returned an error has a code of its
// own, with its message in `err`.
Run runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    Run r;
    if (!p.waitForStarted())
        return r;
    p.waitForFinished(60000);
    // After a crash QProcess::exitCode() has no meaning, so a crash is mapped to -1 and cannot
    // pass for a normal exit with code 0.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A file that cannot be opened reads as an empty array. Comparing the result for equality with
// non-empty old content therefore fails both when the file was changed and when it has vanished.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One row for the order table, in the shape addOrders() writes it. `kind` is the catalogue number
// 0 to 2 that the --kind option selects by.
struct Order {
    QString code;
    QString title;
    int copies;
    int kind;
    QString period;
    double annual;
    double monthly;
    // Stored as given, not worked out from copies and prices: the first sample order has 2 copies
    // at 360 a year and still an amount of 36.25. The totals in exports and prints can so be
    // checked against freely chosen numbers.
    double amount;
};

// A small catalogue built with the settings' password, as the program opens it.
struct CliDatabase {
    TestDatabase t;

    // Writes the three CSV files and only then builds the database from their folder. Several rows
    // exist as pairs that differ in one character: 50%文摘 and 500文摘 show whether % is taken
    // literally, O'Neil and ONeil whether the quote survives. Row 9-5 has a remark with a real
    // line break and a tab. Changing rows here changes the expected codes of the search tests and
    // the row count of 8 in the --force test.
    CliDatabase()
    {
        const QString h0 = TestDatabase::header(0) + QLatin1Char('\n');
        t.writeCsv(QStringLiteral("POST"),
                   h0 + QStringLiteral(
                            "1-1,人民日报,北京,综合类报纸,每日,1.00,30,360,,日刊,报纸,CN 11-0065\n"
                            "1-2,北京晚报,北京,综合类报纸,每日,0.50,15,180,,日刊,报纸,CN 11-0012\n"
                            "82-1,读者,兰州,文学艺术,单月1日,5.00,,60,,半月刊,期刊,CN 62-1118\n"
                            "9-9,50%文摘,上海,生活,月,1.00,,12,,月刊,期刊,CN 31-0001\n"
                            "9-8,500文摘,上海,生活,月,1.00,,12,,月刊,期刊,CN 31-0002\n"
                            "9-7,O'Neil周刊,上海,生活,周,1.00,,52,,周刊,期刊,CN 31-0003\n"
                            "9-6,ONeil周刊,上海,生活,周,1.00,,52,,周刊,期刊,CN 31-0004\n"
                            "9-5,两行备注,上海,生活,周,1.00,,52,\"第一行\n第二行\t后\",周刊,期刊,"
                            "CN 31-0005\n"));
        t.writeCsv(
            QStringLiteral("NOPOST"),
            TestDatabase::header(1) +
                QStringLiteral(
                    "\nZ-1,英语周报,太原,教育,周,1.00,,48,,周刊,报纸,1005-0001,CN 14-0700\n"));
        // The foreign catalogue gets a header and no rows, so its table exists but is empty. The
        // build reads one file for each kind from the same folder.
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        CatalogueBuilder::build(t.csvDir(), t.dbPath(), iniPassword(), true);
    }

    QString dir() const { return t.dir.path(); }

    // Appends the orders straight through the store, with no check against the catalogue: Z-2 of
    // the sample orders is in no catalogue table. Each row needs its own append() and post()
    // around the field values. The Database is local, so it is gone before a test starts the child
    // on the same file.
    void addOrders(const QList<Order>& orders)
    {
        Database db;
        db.open(dir(), iniPassword());
        for (const Order& o : orders) {
            db.orders.append();
            db.orders.setField(QStringLiteral("报刊代号"), o.code);
            db.orders.setField(QStringLiteral("报刊名称"), o.title);
            db.orders.setField(QStringLiteral("份数"), o.copies);
            db.orders.setField(QStringLiteral("报刊类型"), o.kind);
            db.orders.setField(QStringLiteral("订期"), o.period);
            db.orders.setField(QStringLiteral("全年价"), o.annual);
            db.orders.setField(QStringLiteral("月价"), o.monthly);
            db.orders.setField(QStringLiteral("金额"), o.amount);
            db.orders.post();
        }
    }

    // Written through the store, not the CSV reader, so that any text fits.
    void addCatalogueRow(const QString& code, const QString& title)
    {
        Database db;
        db.open(dir(), iniPassword());
        // The catalogue data set has to be placed on a table before a row can be appended, and it
        // is POST here, so the added rows are found by searches with kind 0. Only code and title
        // are filled in; the other columns stay unset.
        db.postCatalogue.openTable(QStringLiteral("POST"));
        db.postCatalogue.append();
        db.postCatalogue.setField(QStringLiteral("报刊代号"), code);
        db.postCatalogue.setField(QStringLiteral("报刊名称"), title);
        db.postCatalogue.post();
    }

    // Saves the customer that heads the printed list. The print command refuses to run without
    // this record, while an export succeeds without it, as export_namesNotUtf8_takenAsGiven()
    // shows.
    void setCustomer(const CustomerRecord::Customer& c)
    {
        Database db;
        db.open(dir(), iniPassword());
        CustomerRecord::save(db.customer, c);
    }
};

const QList<Order> sampleOrders = {
    {QStringLiteral("1-1"), QStringLiteral("人民日报"), 2, 0, QStringLiteral("2027年1月至12月"),
     360, 30, 36.25},
    {QStringLiteral("82-1"), QStringLiteral("读者"), 3, 0, QStringLiteral("2027年1月至6月"), 60, 0,
     36.25},
    {QStringLiteral("Z-1"), QStringLiteral("英语周报"), 1, 1, QStringLiteral("2027年1月至12月"), 48,
     0, 48},
    {QStringLiteral("Z-2"), QStringLiteral("少年文艺"), 4, 1, QStringLiteral("2027年1月至12月"),
     24.625, 0, 98.5},
};

} // namespace

// Qt Test calls initTestCase() first and then the other slots. A slot ending in _data fills a
// table, and the slot of the same name without the ending runs once for each row. QFETCH finds a
// column by its name and type, so both must agree between the two slots. The tests set up their
// own temporary folders and databases and share only m_password, so one can be run alone.
class TestCli : public QObject {
    Q_OBJECT

    QString m_password;

    // To be called after a run whose output matters. QVERIFY2 returns only from this helper: a hit
    // marks the test as failed, but the calling test goes on with its next line.
    void verifyNoPassword(const Run& r)
    {
        QVERIFY2(!r.out.contains(m_password), "password on stdout");
        QVERIFY2(!r.err.contains(m_password), "password on stderr");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase() keeps Qt Test from running the other slots, so a missing
        // binary is reported once, with its path, and not by every test in turn.
        QVERIFY2(QFileInfo::exists(QStringLiteral(VEDOSYS_CLI)), VEDOSYS_CLI);
        m_password = iniPassword();
        // A short password could occur in any text by chance; the check below needs a real one.
        QVERIFY2(m_password.size() >= 4, "VEDOSYS_CONFIG names no settings file with a password");
    }

    // ---- makedb ----

    void makedb_demoCatalogue_buildsReadableDatabase()
    {
        QTemporaryDir dir;
        // The demo catalogue is found through the environment variable VEDOSYS_TEST_DATA, which
        // the test run has to set. Without it the path becomes "/demo" and makedb fails.
        const QString demo = qEnvironmentVariable("VEDOSYS_TEST_DATA") + QStringLiteral("/demo");
        const Run r = runCli(CliArgs::makedb(demo), dir.path());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        verifyNoPassword(r);
        Database db;
        // Opening with the settings' password also proves which key makedb used, since the command
        // line carries none.
        db.open(dir.path(), m_password);
        for (int kind = 0; kind < Kind::Count; ++kind) {
            db.catalogue(kind).openTable(Kind::table(kind));
            db.catalogue(kind).fetchAll();
            // The stored count is needed twice, for this lower bound and for the summary text. A
            // POST table with 120 rows, for instance, must appear in the output as "POST 120
            // rows".
            QVERIFY(db.catalogue(kind).recordCount() > 100);
            // The summary line reports what was really stored.
            QVERIFY2(r.out.contains(QStringLiteral("%1 %2 rows")
                                        .arg(Kind::table(kind))
                                        .arg(db.catalogue(kind).recordCount())),
                     qPrintable(r.out));
        }
        // A newly built database has an order table already, and it starts empty.
        QCOMPARE(db.orders.recordCount(), 0);
    }

    void makedb_existingOutput_replacedOnlyWithForce_data()
    {
        QTest::addColumn<bool>("force");
        QTest::newRow("without --force") << false;
        QTest::newRow("with --force") << true;
    }
    void makedb_existingOutput_replacedOnlyWithForce()
    {
        QFETCH(bool, force);
        CliDatabase d;
        const QString out = QDir(d.dir()).filePath(QStringLiteral("out.gdb"));
        // The old content is no database at all. The refusal and the replacement must depend only
        // on a file being there, not on what it holds.
        const QByteArray old("an older file that must survive");
        {
            // The inner block closes the file, which writes out its buffer before the child looks
            // at it.
            QFile f(out);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        QStringList args = CliArgs::makedb(d.t.csvDir(), out);
        if (force)
            args << QStringLiteral("--force");
        const Run r = runCli(args, d.dir());
        verifyNoPassword(r);
        if (!force) {
            // Without --force the run has to fail, name the option that would allow the
            // replacement, and leave the old bytes as they were.
            QVERIFY(r.code != 0);
            QVERIFY2(r.err.contains(QStringLiteral("--force")), qPrintable(r.err));
            QCOMPARE(fileBytes(out), old);
            return;
        }
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(fileBytes(out) != old);
        // The output is called out.gdb, not the vedosys.gdb that Database looks for in a folder,
        // so the file is opened by its path through a bare Connection with a DataSet attached.
        Connection c;
        c.open(out, m_password);
        DataSet post;
        post.setConnection(&c);
        post.openTable(QStringLiteral("POST"));
        // The 8 POST rows of CliDatabase: the new file holds the whole catalogue and nothing of
        // the old content.
        QCOMPARE(post.recordCount(), 8);
    }

    void makedb_badCsv_failsNamingFileAndLine_data()
    {
        QTest::addColumn<QString>("postCsv");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>(
            "existingWithForce"); // an older database is there and --force is given
        const QString h = TestDatabase::header(0) + QLatin1Char('\n');
        QTest::newRow("price not a number")
            << h + "1-1,t,北京,a,b,1,1,12,,日刊,报纸,CN\n1-2,t,北京,a,b,1,abc,12,,日刊,报纸,CN\n"
            << "POST.csv:3: 月价 'abc' is not a number" << false;
        QTest::newRow("short record") << h + "1-1,t,北京\n"
                                      << "POST.csv:2: 3 fields, expected 12" << false;
        QTest::newRow("unterminated quote") << h + "1-1,\"open,北京,a,b,1,1,12,,日刊,报纸,CN\n"
                                            << "POST.csv:2: unterminated quoted field" << false;
        QTest::newRow("forced over an older file")
            << h + "1-1,t,北京,a,b,1,1,12,,日刊,报纸,CN\n1-2,t\n"
            << "POST.csv:3: 2 fields, expected 12" << true;
    }
    void makedb_badCsv_failsNamingFileAndLine()
    {
        QFETCH(QString, postCsv);
        QFETCH(QString, expected);
        QFETCH(bool, existingWithForce);
        TestDatabase t;
        t.writeCsv(QStringLiteral("POST"), postCsv);
        // The other two files hold a correct header and no rows, so the failure can come only from
        // POST.csv.
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        const QByteArray old("the database of last year");
        // No output path is given, so CliArgs supplies the name. The checks below expect the
        // database at t.dbPath(), inside the folder the child runs in.
        QStringList args = CliArgs::makedb(t.csvDir());
        if (existingWithForce) {
            QFile f(t.dbPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
            args << QStringLiteral("--force");
        }
        const Run r = runCli(args, t.dir.path());
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(expected), qPrintable(r.err));
        verifyNoPassword(r);
        // A refused input replaces nothing and leaves no temporary file.
        if (existingWithForce)
            QCOMPARE(fileBytes(t.dbPath()), old);
        else
            QVERIFY(!QFile::exists(t.dbPath()));
        // Besides the CSV folder, the old file if there was one; no temporary folder either.
        QCOMPARE(QDir(t.dir.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 existingWithForce ? 2 : 1);
    }

    // ---- search ----

    void search_keyword_printsHeaderAndMatchingRows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("exact code") << 0 << "报刊代号" << false << "1-1" << QStringList{"1-1"};
        QTest::newRow("exact place")
            << 0 << "出版地" << false << "北京" << QStringList{"1-1", "1-2"};
        // 日报 is part of the title 人民日报, but without --contains the whole field has to be equal, so
        // nothing is found. An empty result is still a success with a header line.
        QTest::newRow("exact is not contains")
            << 0 << "报刊名称" << false << "日报" << QStringList{};
        QTest::newRow("contains title")
            << 0 << "报刊名称" << true << "报" << QStringList{"1-1", "1-2"};
        QTest::newRow("contains period")
            << 0 << "刊期" << true << "月" << QStringList{"82-1", "9-9", "9-8"};
        // With % left as a wildcard, the keyword 0% would also match 500文摘 (9-8). Only 9-9 really
        // has a percent sign after the 0.
        QTest::newRow("percent literal") << 0 << "报刊名称" << true << "0%" << QStringList{"9-9"};
        QTest::newRow("percent exact")
            << 0 << "报刊名称" << false << "50%文摘" << QStringList{"9-9"};
        QTest::newRow("quote contains") << 0 << "报刊名称" << true << "'" << QStringList{"9-7"};
        QTest::newRow("quote exact")
            << 0 << "报刊名称" << false << "O'Neil周刊" << QStringList{"9-7"};
        // ISSN is a column of kind 1 only among the kinds tried here;
        // search_unknownField_failsListingFields() checks that kind 0 refuses it.
        QTest::newRow("issn on kind 1")
            << 1 << "ISSN" << false << "1005-0001" << QStringList{"Z-1"};
        QTest::newRow("multi-line remark stays on one line, escaped")
            << 0 << "报刊名称" << false << "两行备注" << QStringList{"9-5"};
        QTest::newRow("no match") << 0 << "分类" << true << "军事" << QStringList{};
    }
    // Reads the output as a table: a header line, then one line for each row, with cells parted by
    // tabs. Columns are looked up by their header name, so the test holds for any column order.
    // The order of the rows does matter, because the found codes are compared as a list.
    void search_keyword_printsHeaderAndMatchingRows()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(bool, contains);
        QFETCH(QString, keyword);
        QFETCH(QStringList, codes);
        CliDatabase d;
        QStringList args = CliArgs::search(kind, field);
        if (contains)
            args << QStringLiteral("--contains");
        args << keyword;
        const Run r = runCli(args, d.dir());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        verifyNoPassword(r);

        QStringList lines = r.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.takeLast(), QString()); // ends with a line break
        QVERIFY(!lines.isEmpty());
        const QStringList header = lines.takeFirst().split(QLatin1Char('\t'));
        const QStringList fields = Kind::catalogueFields(kind);
        // Compared as sets, so every catalogue field must be present and no other, in whatever
        // order they are printed.
        QCOMPARE(QSet<QString>(header.begin(), header.end()),
                 QSet<QString>(fields.begin(), fields.end()));
        const int codeAt = header.indexOf(QStringLiteral("报刊代号"));
        QStringList found;
        for (const QString& line : lines) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            // This catches control characters that slip through: a raw tab in a value would give
            // one cell too many, a raw line break would leave a line with too few.
            QCOMPARE(cells.size(), header.size());
            found << cells.at(codeAt);
            if (cells.at(codeAt) == QLatin1String("1-1")) {
                // One whole row, numbers as stored.
                auto cell = [&](const char* name) {
                    return cells.at(header.indexOf(QString::fromUtf8(name)));
                };
                QCOMPARE(cell("报刊名称"), QStringLiteral("人民日报"));
                QCOMPARE(cell("出版地"), QStringLiteral("北京"));
                QCOMPARE(cell("月价"), QStringLiteral("30"));
                QCOMPARE(cell("全年价"), QStringLiteral("360"));
                // 单价 keeps the two decimals of the CSV text, while the prices above print as plain
                // numbers, 30 and 360.
                QCOMPARE(cell("单价"), QStringLiteral("1.00"));
                QCOMPARE(cell("备注"), QString());
                QCOMPARE(cell("国内统一刊号"), QStringLiteral("CN 11-0065"));
            }
            // The remark was stored with a real line break and a real tab. The output must show a
            // backslash followed by n or t, two visible characters each.
            if (cells.at(codeAt) == QLatin1String("9-5"))
                QCOMPARE(cells.at(header.indexOf(QStringLiteral("备注"))),
                         QStringLiteral("第一行\\n第二行\\t后"));
        }
        // A list comparison also fails on duplicates and on a changed order. The expected codes
        // stand in the order of the CSV rows, for example 82-1, 9-9, 9-8.
        QCOMPARE(found, codes);
    }

    void search_unknownField_failsListingFields_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::newRow("no such field") << 0 << "颜色";
        QTest::newRow("ISSN not on kind 0") << 0 << "ISSN";
        // 全年价 is a real column and appears in the search output, but it is not among the fields
        // that may be searched. The program must therefore check against the searchable fields,
        // not against the columns of the table.
        QTest::newRow("catalogue field not searchable") << 1 << "全年价";
    }
    void search_unknownField_failsListingFields()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        CliDatabase d;
        const Run r = runCli(CliArgs::search(kind, field, {QStringLiteral("x")}), d.dir());
        QVERIFY(r.code != 0);
        // Nothing may reach stdout, not even the header line, so a script reading the table cannot
        // take a refused search for an empty result.
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(CatalogueSearch::searchFields(kind).join(QStringLiteral(", "))),
                 qPrintable(r.err));
    }

    void search_noDatabase_failsWithClearMessage()
    {
        // SQLite by default creates a missing database file when it is opened. A program that
        // simply opened vedosys.gdb would leave a new file here and complain about its tables
        // instead of saying that the file was not found.
        QTemporaryDir empty;
        const Run r = runCli(
            CliArgs::search(0, QStringLiteral("报刊名称"), {QStringLiteral("读者")}), empty.path());
        QVERIFY(r.code != 0);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(QStringLiteral("vedosys.gdb")) &&
                     r.err.contains(QStringLiteral("not found")),
                 qPrintable(r.err));
        // Looking must not leave an empty database file behind.
        QCOMPARE(QDir(empty.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // ---- export ----

    void export_ordersOfKind_everyCellReadsBack()
    {
        // Importing the module tests for Python and xlrd in one go: a missing interpreter and a
        // missing module both end with a code other than 0.
        if (runTool(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QStringLiteral("import xlrd")})
                .code != 0)
            QSKIP("python3-xlrd is not installed");
        CliDatabase d;
        d.addOrders(sampleOrders);
        d.setCustomer({QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")});
        const QString xls = QDir(d.dir()).filePath(QStringLiteral("订单.xls"));
        const Run r = runCli(CliArgs::exportOrders(0, xls), d.dir());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        verifyNoPassword(r);

        // The script prints the first sheet as one JSON array of rows, each cell as a pair of
        // xlrd's type number and the value. With ensure_ascii off the Chinese text comes out as it
        // is, and runTool() reads it as UTF-8.
        const char* dump =
            "import json, sys, xlrd\n"
            "s = xlrd.open_workbook(sys.argv[1], encoding_override='cp936').sheet_by_index(0)\n"
            "print(json.dumps([[[s.cell_type(r, c), s.cell_value(r, c)] for c in range(s.ncols)]"
            " for r in range(s.nrows)], ensure_ascii=False))\n";
        const Run py = runTool(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"), QString::fromUtf8(dump), xls});
        QVERIFY2(py.code == 0, qPrintable(py.err));
        const QJsonArray rows = QJsonDocument::fromJson(py.out.toUtf8()).array();

        // [xlrd cell type, value]; 1 text, 2 number.
        auto text = [](const QString& s) { return QJsonArray{1, s}; };
        auto number = [](double v) { return QJsonArray{2, v}; };
        // Only the two orders of kind 0 may appear, then a totals row with 2 + 3 = 5 copies and
        // 36.25 + 36.25 = 72.5. The cells without a total must be stored as empty text, type 1; a
        // cell left out or blank has another type in xlrd and fails the comparison.
        const QJsonArray expected{
            QJsonArray{text("报刊代号"), text("报刊名称"), text("份数"), text("订期"),
                       text("金额")},
            QJsonArray{text("1-1"), text("人民日报"), number(2), text("2027年1月至12月"),
                       number(36.25)},
            QJsonArray{text("82-1"), text("读者"), number(3), text("2027年1月至6月"),
                       number(36.25)},
            QJsonArray{text("合计"), text(""), number(5), text(""), number(72.5)},
        };
        // If the script's output were not valid JSON, the parsed array would be empty and the test
        // would stop here, before any row is read.
        QCOMPARE(rows.size(), expected.size());
        // Rows are compared as JSON text so that a failure shows their content. Python prints a
        // number cell as 2.0, but both sides pass through Qt's JSON classes and come out as 2.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(QJsonDocument(rows.at(i).toArray()).toJson(QJsonDocument::Compact),
                     QJsonDocument(expected.at(i).toArray()).toJson(QJsonDocument::Compact));
    }

    void export_kindWithoutOrders_failsWithoutFile()
    {
        CliDatabase d;
        d.addOrders(sampleOrders); // kinds 0 and 1 only
        const QString xls = QDir(d.dir()).filePath(QStringLiteral("out.xls"));
        // Kind 2 is a valid choice, so this is not a usage error. The command has to look into the
        // orders, find none, and stop before it creates the output file.
        const Run r = runCli(CliArgs::exportOrders(2, xls), d.dir());
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(QStringLiteral("no orders")), qPrintable(r.err));
        QVERIFY(!QFile::exists(xls));
    }

    void export_namesNotUtf8_takenAsGiven()
    {
        // A folder and a file name holding the byte 0xE9 (é in Latin-1): no
        // UTF-8, but names the system allows. The shell passes the bytes on
        // as they are; QProcess would turn them into U+FFFD first.
        CliDatabase d;
        d.addOrders(sampleOrders);
        const QByteArray dir = QFile::encodeName(d.dir());
        // The folder is made and the database moved with system calls on raw bytes, because a
        // QString cannot carry a lone 0xE9 through to the file system. With the database moved,
        // the export works only if --folder arrives byte for byte.
        QVERIFY(::mkdir((dir + "/f\xE9").constData(), 0700) == 0);
        QVERIFY(::rename((dir + "/vedosys.gdb").constData(),
                         (dir + "/f\xE9/vedosys.gdb").constData()) == 0);
        // With `sh -c`, the first argument after the script becomes $0, here the path of the
        // program. printf turns the octal \351 into the byte 0xE9 (3*64 + 5*8 + 1 = 233). The exec
        // replaces the shell, so the exit code read below is the program's own.
        const QString script =
            QStringLiteral("exec \"$0\" export --kind 0 --folder \"$(printf 'f\\351')\" "
                           "--out \"$(printf 'caf\\351.csv')\"");
        const Run r =
            runProgram(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), script, QStringLiteral(VEDOSYS_CLI)}, d.dir());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        struct stat st;
        // The check uses stat() on the raw bytes for the same reason as the set-up; a Qt file
        // class would look for a differently encoded name.
        QVERIFY(::stat((dir + "/caf\xE9.csv").constData(), &st) == 0);
        QVERIFY(S_ISREG(st.st_mode) && st.st_size > 0);
        // Nothing under the name Qt would have made of it.
        QVERIFY(!QFile::exists(d.dir() + QStringLiteral("/caf\uFFFD.csv")));
    }

    // ---- print ----

    void print_ordersOfKind_pdfShowsHeaderRowsAndTotals()
    {
        // Only a tool that could not be started skips the test. Any other code from the version
        // call is ignored, since it shows that the tool is there.
        if (runTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).code < 0)
            QSKIP("pdftotext (poppler-utils) is not installed");
        CliDatabase d;
        d.addOrders(sampleOrders);
        d.setCustomer({QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")});
        const QString pdf = QDir(d.dir()).filePath(QStringLiteral("清单.pdf"));
        const Run r = runCli(CliArgs::printPdf(1, pdf), d.dir());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        verifyNoPassword(r);
        QVERIFY2(r.out.contains(QStringLiteral("1 pages")), qPrintable(r.out));

        // The -layout option keeps the columns of a table row on one text line, which the line
        // lookups below depend on. The final dash sends the text to stdout.
        const Run text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(text.code == 0, qPrintable(text.err));
        const QStringList lines = text.out.split(QLatin1Char('\n'));
        // Returns the first line containing `s`, with the column padding squeezed to single
        // spaces, or an empty string if there is none. A missing line thus shows up as a failed
        // comparison with an empty value.
        auto lineWith = [&](const QString& s) {
            for (const QString& l : lines)
                if (l.contains(s))
                    return l.simplified();
            return QString();
        };
        QVERIFY2(!lineWith(QStringLiteral("报刊订阅清单（自办发行报刊）")).isEmpty(),
                 qPrintable(text.out));
        QCOMPARE(lineWith(QStringLiteral("客户名称")), QStringLiteral("客户名称：某单位"));
        QCOMPARE(lineWith(QStringLiteral("客户地址")), QStringLiteral("客户地址：北京"));
        QCOMPARE(lineWith(QStringLiteral("联系电话")), QStringLiteral("联系电话：123"));
        QCOMPARE(lineWith(QStringLiteral("Z-1 ")),
                 QStringLiteral("Z-1 英语周报 1 2027年1月至12月 48.00"));
        QCOMPARE(lineWith(QStringLiteral("Z-2 ")),
                 QStringLiteral("Z-2 少年文艺 4 2027年1月至12月 98.50"));
        // The footer sums show in general number format, not the cells' two decimals.
        QCOMPARE(lineWith(QStringLiteral("合计")), QStringLiteral("合计 5 146.5"));
        // Orders of the other kinds stay out.
        QVERIFY(!text.out.contains(QStringLiteral("人民日报")));
    }

    void print_missingInput_failsWithoutFile_data()
    {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // Each row leaves out just one thing. Kind 1 has orders but the customer is missing; in
        // the next row the customer is there but kind 2 has no orders.
        QTest::newRow("no customer") << false << 1 << "no customer record";
        QTest::newRow("no orders of the kind") << true << 2 << "no orders of kind 2";
    }
    void print_missingInput_failsWithoutFile()
    {
        QFETCH(bool, customer);
        QFETCH(int, kind);
        QFETCH(QString, message);
        CliDatabase d;
        d.addOrders(sampleOrders);
        if (customer)
            d.setCustomer(
                {QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")});
        const QString pdf = QDir(d.dir()).filePath(QStringLiteral("out.pdf"));
        const Run r = runCli(CliArgs::printPdf(kind, pdf), d.dir());
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(pdf));
    }

    void lightBuild_linksNoGraphicsLibrary()
    {
        // A search or an export must not pay for loading Qt Gui, fonts and
        // the display libraries; only vedosys-cli-print may link them.
        const Run ldd = runTool(QStringLiteral("ldd"), {QStringLiteral(VEDOSYS_CLI)});
        // A negative code means that ldd could not be started, which skips the test; an error that
        // ldd itself reports fails it on the next check.
        if (ldd.code < 0)
            QSKIP("ldd is not available");
        QVERIFY2(ldd.code == 0, qPrintable(ldd.err));
        // Finding Qt Core first proves that ldd really listed the libraries. The checks below only
        // look for names that must be absent, and an empty listing would pass them all.
        QVERIFY2(ldd.out.contains(QLatin1String("libQt6Core")), qPrintable(ldd.out));
        for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport",
                                    "libfontconfig", "libfreetype", "libX11", "libEGL"})
            QVERIFY2(!ldd.out.contains(QLatin1String(library)), library);
    }

    void print_pageDrawingProgramMissing_failsNamingIt()
    {
        // vedosys-cli alone, without vedosys-cli-print beside it or in
        // ../libexec/vedosys.
        CliDatabase d;
        d.addOrders(sampleOrders);
        d.setCustomer({QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")});
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString lonely = QDir(bin.path()).filePath(QStringLiteral("vedosys-cli"));
        // QFile::copy() keeps the permissions, so the copy can be run. In a folder of its own it
        // has no helper program beside it, whatever the build folder contains.
        QVERIFY(QFile::copy(QStringLiteral(VEDOSYS_CLI), lonely));
        const QString pdf = QDir(d.dir()).filePath(QStringLiteral("out.pdf"));
        const Run r = runProgram(lonely, CliArgs::printPdf(1, pdf), d.dir());
        QCOMPARE(r.code, 1);
        // The failure must name the libexec place. For a copy in /tmp/x the cleaned path is
        // /tmp/libexec/vedosys/vedosys-cli-print, because the ".." drops the folder of the
        // program.
        const QString expected =
            QDir::cleanPath(bin.path() + QStringLiteral("/../libexec/vedosys/vedosys-cli-print"));
        QVERIFY2(r.err.contains(
                     QStringLiteral("cannot start %1: No such file or directory").arg(expected)),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(pdf));
        // The other commands do not need it.
        const Run search =
            runProgram(lonely, CliArgs::search(1, QStringLiteral("报刊名称")), d.dir());
        QVERIFY2(search.code == 0, qPrintable(search.err));
    }

    // ---- both writers ----

    void output_missingFolder_failsWithMessage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("export") << "export"
                                << "--out"
                                << "out.xls";
        QTest::newRow("print") << "print"
                               << "--pdf"
                               << "out.pdf";
    }
    // Orders of kind 0 and the customer are both present, so only the missing folder can make
    // either command fail. The program must report the path and must not create the folder on its
    // own.
    void output_missingFolder_failsWithMessage()
    {
        QFETCH(QString, command);
        QFETCH(QString, option);
        QFETCH(QString, fileName);
        CliDatabase d;
        d.addOrders(sampleOrders);
        d.setCustomer({QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")});
        const QString path = QDir(d.dir()).filePath(QStringLiteral("missing/") + fileName);
        const Run r =
            runCli({command, QStringLiteral("--kind"), QStringLiteral("0"), option, path}, d.dir());
        QVERIFY(r.code != 0);
        // The program's name in front shows that the message is its own report, and the path tells
        // the user which output was meant.
        QVERIFY2(r.err.contains(QStringLiteral("vedosys-cli: ")) &&
                     r.err.contains(QStringLiteral("missing/") + fileName),
                 qPrintable(r.err));
        QVERIFY2(!r.out.contains(path), qPrintable(r.out)); // no success line
        QVERIFY(!QFileInfo::exists(QDir(d.dir()).filePath(QStringLiteral("missing"))));
    }

    void output_fullDisk_failsOldFileKept_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        QTest::newRow("xls") << "export"
                             << "--out"
                             << "订单.xls"
                             << "%1: Stream write error (";
        // The upper-case ending also checks that the format is chosen without regard to case. The
        // message patterns hold %1 for the output path, which is known only when the test runs.
        QTest::newRow("xlsx") << "export"
                              << "--out"
                              << "订单.XLSX"
                              << "%1: Stream write error (";
        QTest::newRow("csv") << "export"
                             << "--out"
                             << "订单.csv"
                             << "%1: Stream write error (";
        // The PDF is written by another route than the tables, so its message differs. "File too
        // large" is the system's text for a write beyond the file size limit.
        QTest::newRow("pdf") << "print"
                             << "--pdf"
                             << "清单.pdf"
                             << "Cannot write file \"%1\". File too large";
    }
    void output_fullDisk_failsOldFileKept()
    {
        QFETCH(QString, command);
        QFETCH(QString, option);
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        CliDatabase d;
        d.addOrders(sampleOrders);
        d.setCustomer({QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")});
        // The output gets a folder to itself, apart from the database, so that the listing below
        // shows every temporary file left behind.
        QTemporaryDir out;
        const QString path = out.filePath(fileName);
        // The old file is larger than the limit given to the child. It can be written because the
        // limit applies to the child process and not to this one.
        const QByteArray old(4096, 'o');
        QVERIFY(FileTargets::write(path, old));

        // Every output here is larger than 64 bytes.
        const Run r = runCliLimited(
            {command, QStringLiteral("--kind"), QStringLiteral("0"), option, path}, d.dir(), 64);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("vedosys-cli: ") + message.arg(path)),
                 qPrintable(r.err));
        QVERIFY2(!r.out.contains(path), qPrintable(r.out)); // no success line
        QCOMPARE(FileTargets::bytes(path), old);
        // Exactly the old file may remain. A half-written temporary file beside it would appear as
        // a second entry.
        QCOMPARE(FileTargets::entries(out.path()), QStringList{fileName});

        // Without the limit the same command replaces the file.
        const Run free =
            runCli({command, QStringLiteral("--kind"), QStringLiteral("0"), option, path}, d.dir());
        // This second run proves that the limit was the only cause of the failure; the same
        // options and data would otherwise leave the first result open to other explanations.
        QVERIFY2(free.code == 0, qPrintable(free.err));
        QVERIFY(FileTargets::bytes(path) != old);
        QCOMPARE(FileTargets::entries(out.path()), QStringList{fileName});
    }

    void output_fifoTarget_refusedStillFifo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("xls") << "export"
                             << "--out"
                             << "pipe.xls";
        QTest::newRow("xlsx") << "export"
                              << "--out"
                              << "pipe.xlsx";
        QTest::newRow("csv") << "export"
                             << "--out"
                             << "pipe.csv";
        QTest::newRow("pdf") << "print"
                             << "--pdf"
                             << "pipe.pdf";
    }
    // Opening a pipe for writing waits until some reader opens the other end, and there is none
    // here. The program therefore has to look at the file type before it opens the target, or it
    // would hang. Writing a new file and renaming it over the pipe would be wrong too, which the
    // check for a remaining FIFO catches.
    void output_fifoTarget_refusedStillFifo()
    {
        QFETCH(QString, command);
        QFETCH(QString, option);
        QFETCH(QString, fileName);
        CliDatabase d;
        d.addOrders(sampleOrders);
        d.setCustomer({QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")});
        QTemporaryDir out;
        const QString path = out.filePath(fileName);
        QVERIFY(FileTargets::makeFifo(path));
        const Run r =
            runCli({command, QStringLiteral("--kind"), QStringLiteral("0"), option, path}, d.dir());
        QCOMPARE(r.code, 1);
        const QString expected =
            QStringLiteral("vedosys-cli: Cannot create file \"%1\". Not a regular file\n")
                .arg(path);
        // Only the end of stderr is compared, so the refusal must be the last thing reported, with
        // nothing after it.
        QVERIFY2(r.err.endsWith(expected), qPrintable(r.err));
        QVERIFY(FileTargets::isFifo(path));
        QCOMPARE(FileTargets::entries(out.path()), QStringList{fileName});
    }

    // ---- command line ----

    void commandLine_helpVersionAndUsageErrors_exitCodesAndStreams_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("start"); // of stdout when code is 0, else of stderr
        // Builds a row from a command line written as one text, which also names the row. It is
        // split at spaces, so no argument here can contain one. Empty text needs its own case,
        // because splitting it would give one empty argument instead of none.
        auto row = [](const QString& args, int code, const QString& start) {
            QTest::newRow(qPrintable(args.isEmpty() ? QStringLiteral("(nothing)") : args))
                << (args.isEmpty() ? QStringList() : args.split(QLatin1Char(' '))) << code << start;
        };
        const QString overview = QStringLiteral("Usage: vedosys-cli COMMAND [options]\n");
        row("--help", 0, overview);
        row("-h", 0, overview);
        row("help", 0, overview);
        row("help help", 0, overview);
        // "VERSION" is a marker, not expected output: the test recognises it and matches the
        // version line against a pattern, so a new version number needs no change here.
        row("--version", 0, "VERSION");
        // Exit code 2 stands for a wrong command line. Failures while a valid command runs, such
        // as a missing database, end with 1 in the other tests.
        row("", 2, "vedosys-cli: no command given\n");
        row("frobnicate", 2, "vedosys-cli: unknown command 'frobnicate'\n");
        row("--bogus", 2, "vedosys-cli: Unknown option 'bogus'.\n");
        row("help frobnicate", 2, "vedosys-cli: unknown command 'frobnicate'\n");
        row("help search export", 2, "vedosys-cli: help takes one command name\n");
        // Every command answers --help, --version, help COMMAND and refuses a wrong line.
        const QStringList requiredFirst{"catalogue", "kind", "kind", "kind"};
        const QStringList commands{"makedb", "search", "export", "print"};
        // Adds the same seven rows for each command. `requiredFirst` runs parallel to `commands`
        // and holds the option reported first when all are missing, so "search" alone must
        // complain about --kind, and "search --kind" about its missing value. A new command needs
        // an entry in both lists.
        for (int i = 0; i < commands.size(); ++i) {
            const QString& c = commands[i];
            const QString usage = QStringLiteral("Usage: vedosys-cli %1 [options]").arg(c);
            row(c + " --help", 0, usage);
            row(c + " -h", 0, usage);
            row("help " + c, 0, usage);
            row(c + " --version", 0, "VERSION");
            row(c + " --bogus", 2, "vedosys-cli: Unknown option 'bogus'.\n");
            row(c, 2, QStringLiteral("vedosys-cli: missing option --%1\n").arg(requiredFirst[i]));
            row(c + " --" + requiredFirst[i], 2,
                QStringLiteral("vedosys-cli: Missing value after '--%1'.\n").arg(requiredFirst[i]));
        }
        row("search --kind 7 --field 报刊名称", 2, "vedosys-cli: --kind must be 0, 1 or 2\n");
        row("search --kind x --field 报刊名称", 2, "vedosys-cli: --kind must be 0, 1 or 2\n");
        row("search --kind 0", 2, "vedosys-cli: missing option --field\n");
        row("search --kind 0 --field 颜色", 2, "vedosys-cli: --field must be one of: 报刊代号");
        row("search --kind 0 --field 报刊名称 two words", 2, "vedosys-cli: too many arguments");
        // An empty folder name given explicitly is an error; it must not be taken to mean the
        // current folder.
        row("search --kind 0 --field 报刊名称 --folder=", 2,
            "vedosys-cli: --folder needs a folder name\n");
        row("export --kind 0", 2, "vedosys-cli: missing option --out\n");
        row("export --kind 3 --out x.xls", 2, "vedosys-cli: --kind must be 0, 1 or 2\n");
        row("export --kind 0 --out x.xls extra", 2, "vedosys-cli: unexpected argument 'extra'\n");
        row("print --kind 0", 2, "vedosys-cli: missing option --pdf or --printer\n");
        row("print --kind 0 --pdf x.pdf extra", 2, "vedosys-cli: unexpected argument 'extra'\n");
        row("makedb --catalogue c", 2, "vedosys-cli: missing option --out\n");
        // --force is a plain switch, so a value attached to it is refused even though it reads
        // like consent.
        row("makedb --catalogue c --out x.gdb --force=yes", 2,
            "vedosys-cli: Unexpected value after '--force'.\n");
    }
    void commandLine_helpVersionAndUsageErrors_exitCodesAndStreams()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, start);
        QTemporaryDir empty; // no database: a wrong line is refused before any is looked for
        const Run r = runCli(args, empty.path(), sessionlessEnvironment());
        QCOMPARE(r.code, code);
        // Help and version go to stdout, complaints to stderr. `shown` is the stream that should
        // carry the text for this exit code.
        const QString& shown = code == 0 ? r.out : r.err;
        QCOMPARE(code == 0 ? r.err : r.out, QString()); // the other stream stays empty
        if (start == QLatin1String("VERSION"))
            QVERIFY2(QRegularExpression(QStringLiteral("^vedosys-cli \\d+\\.\\d+(\\.\\d+)?\n$"))
                         .match(shown)
                         .hasMatch(),
                     qPrintable(shown));
        else
            QVERIFY2(shown.startsWith(start), qPrintable(shown));
        // Every usage error ends with a pointer to the help, whichever command it came from.
        if (code == 2)
            QVERIFY2(shown.contains(QStringLiteral("Try 'vedosys-cli")), qPrintable(shown));
        // Among the successful rows only the help of the search command has "search" in its
        // expected start, so this looks for the escape notation there and nowhere else.
        if (code == 0 && start.contains(QStringLiteral("search")))
            QVERIFY2(shown.contains(QStringLiteral("\\xHH")), "the escaping is documented");
        QCOMPARE(QDir(empty.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                     .size(),
                 0);
    }

    void commands_withoutDisplayOrSession_succeedWithEmptyStderr_data()
    {
        QTest::addColumn<QStringList>("args");
        // "@csv" stands for the CSV folder, whose path exists only once the test has built its
        // database; the test puts the real path in.
        QTest::newRow("makedb") << QStringList{"makedb", "--catalogue", "@csv", "--out", "new.gdb"};
        QTest::newRow("search") << QStringList{"search",   "--kind",     "0", "--field",
                                               "报刊名称", "--contains", "报"};
        QTest::newRow("export") << QStringList{"export", "--kind", "0", "--out", "o.xls"};
        QTest::newRow("print") << QStringList{"print", "--kind", "0", "--pdf", "o.pdf"};
        QTest::newRow("print --help") << QStringList{"print", "--help"};
    }
    void commands_withoutDisplayOrSession_succeedWithEmptyStderr()
    {
        QFETCH(QStringList, args);
        CliDatabase d;
        // Orders and customer are set up for every row, though only export and print need them, so
        // that no command fails for want of data.
        d.addOrders(sampleOrders);
        d.setCustomer({QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")});
        args.replaceInStrings(QStringLiteral("@csv"), d.t.csvDir());
        QTemporaryDir tmp; // the child's TMPDIR: whatever it leaves there is seen
        QProcessEnvironment env = sessionlessEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        const Run r = runCli(args, d.dir(), env);
        // stderr is compared before the exit code, so that a failing run shows its message and not
        // just a number. Warnings from Qt about the missing session also count as failures.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QVERIFY(!r.out.isEmpty());
        verifyNoPassword(r);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void gui_helpVersionAndUsageErrors_workWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("start");
        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << "Usage: vedosys [options] [FOLDER]\n";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: vedosys [options] [FOLDER]\n";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "vedosys ";
        // Options that belong to Qt, with their values, must be accepted ahead of the program's
        // own and not be taken for an unknown option or a folder.
        QTest::newRow("Qt option first")
            << QStringList{"-platform", "offscreen", "--version"} << 0 << "vedosys ";
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << 2 << "vedosys: Unknown option 'bogus'.\n";
        QTest::newRow("two folders")
            << QStringList{"a", "b"} << 2 << "vedosys: give at most one folder\n";
    }
    void gui_helpVersionAndUsageErrors_workWithoutDisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, start);
        QTemporaryDir empty;
        QProcessEnvironment env = sessionlessEnvironment();
        // Without this variable Qt prints a warning about the runtime folder on stderr, and the
        // last check wants that stream empty for the successful rows.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                   empty.path()); // Qt's option path creates the application
        const Run r = runProgram(QStringLiteral(VEDOSYS_GUI), args, empty.path(), env);
        QCOMPARE(r.code, code);
        QVERIFY2((code == 0 ? r.out : r.err).startsWith(start), qPrintable(r.out + r.err));
        QCOMPARE(code == 0 ? r.err : r.out, QString());
    }

    void gui_settingsBesideProgram_readBeforeQt_opensDatabaseAndPaints()
    {
        // The window reads its settings, and starts keying the database,
        // before Qt's application object exists: the file beside the program
        // must still be found, its password and folder used.
        TestDatabase t;
        // This database is keyed with the test password, not with the one in the regular settings.
        // It can be opened only if the settings file written below is the one that was read.
        t.build({QStringLiteral("1-1,人民日报,北京,综合,,1.00,30,360,,日报,报纸,CN11-0065")});
        QTemporaryDir program;
        const QString copy = QDir(program.path()).filePath(QStringLiteral("vedosys"));
        // The program is copied so that a settings file can be placed beside it without touching
        // the build folder.
        QVERIFY(QFile::copy(QStringLiteral(VEDOSYS_GUI), copy));
        QSettings ini(QDir(program.path()).filePath(QStringLiteral("vedosys.ini")),
                      QSettings::IniFormat);
        ini.setValue(QStringLiteral("Database/Password"), TestDatabase::password());
        ini.setValue(QStringLiteral("Database/Folder"), t.dir.path());
        // The settings object lives on until the end of the test, so the values have to be written
        // out before the child starts.
        ini.sync();
        QTemporaryDir elsewhere;
        QProcessEnvironment env = sessionlessEnvironment();
        // With this variable set, the program would take its settings from the named file and not
        // from the one beside it. The empty configuration folder set next keeps the user's own
        // settings out as well.
        env.remove(QStringLiteral("VEDOSYS_CONFIG"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), elsewhere.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), elsewhere.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Ends the program after its first paint with the catalogue listed.
        env.insert(QStringLiteral("VEDOSYS_BENCH_EXIT_AFTER_PAINT"), QStringLiteral("1"));
        // The working folder holds no database, so the catalogue can be found only through
        // Database/Folder.
        const Run r = runProgram(copy, {}, elsewhere.path(), env);
        QCOMPARE(r.code, 0);
        QVERIFY(!r.err.contains(TestDatabase::password()));
    }

    // ---- opening the database ----

    void commands_unusableDatabase_failWithReason_data()
    {
        // `file` names a scenario, not a file: the test compares it with fixed strings to decide
        // what to put in place of the database. A new row here needs its branch there.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // To SQLite a file of 0 bytes is a valid database without tables, so opening it succeeds
        // and the program has to notice the missing tables itself.
        QTest::newRow("0 bytes") << "empty"
                                 << "is not a vedosys database (it holds no tables)";
        QTest::newRow("short file") << "short"
                                    << "is not a vedosys database";
        // Whole pages of noise and a file keyed with another password look alike.
        QTest::newRow("random bytes") << "random"
                                      << "is damaged, or the settings hold another password";
        QTest::newRow("other password") << "wrong key"
                                        << "is damaged, or the settings hold another password";
        QTest::newRow("empty password setting")
            << "empty password"
            << "is encrypted, but the password setting (Database/Password) is empty";
        QTest::newRow("search key table without its row column")
            << "bad key table"
            << "the database file is damaged (the search key table POST_keys has no column rid)";
        QTest::newRow("SQLite without our tables")
            << "foreign"
            << "(no table POST, NOPOST, POSTFOREIGN, tOrder, KH)";
        // Compared with the row before, this checks that the message lists only the tables that
        // are really missing.
        QTest::newRow("only POST missing") << "no POST"
                                           << "(no table POST)";
        QTest::newRow("locked by another program") << "locked"
                                                   << "Database file is in use by another program";
    }
    // Each branch prepares its own damage at t.dbPath(), then one and the same search is run
    // against it. Whatever the cause, the command must end with code 1, print nothing on stdout
    // and give a reason in its own words.
    void commands_unusableDatabase_failWithReason()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        TestDatabase t;
        if (file == QLatin1String("empty") || file == QLatin1String("random") ||
            file == QLatin1String("short")) {
            QFile f(t.dbPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 3000 bytes do not fill a database page, 4096 do. That is the difference between the
            // two messages: too short to be a database at all, or whole pages that the key does
            // not fit.
            f.write(file == QLatin1String("empty")   ? QByteArray()
                    : file == QLatin1String("short") ? QByteArray(3000, '\x5a')
                                                     : QByteArray(4096, '\x5a'));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QTemporaryDir settingsDir;
        if (file == QLatin1String("empty password")) {
            // The copy is taken from a good database keyed with the settings' password and
            // outlives this block, while the original goes with `d`. Only the settings file given
            // to the child differs, its password being empty.
            CliDatabase d;
            QVERIFY(QFile::copy(d.t.dbPath(), t.dbPath()));
            const QString ini = settingsDir.filePath(QStringLiteral("vedosys.ini"));
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Database]\nPassword=\n");
            env.insert(QStringLiteral("VEDOSYS_CONFIG"), ini);
        }
        if (file == QLatin1String("bad key table")) {
            CliDatabase d;
            QVERIFY(QFile::copy(d.t.dbPath(), t.dbPath()));
            Connection c;
            c.open(t.dbPath(), m_password);
            // The key table is replaced by one of the same name that has a title column but no rid
            // column, so a check for the table's name alone would not notice.
            c.exec(QStringLiteral("DROP TABLE IF EXISTS POST_keys"));
            c.exec(QStringLiteral("CREATE TABLE POST_keys (\"报刊名称\" TEXT)"));
        }
        if (file == QLatin1String("wrong key"))
            t.build({}); // keyed with the test password, not the settings' one
        if (file == QLatin1String("foreign")) {
            Connection c;
            // Created with the right password, so that the key fits and the missing tables are the
            // only thing to complain about.
            c.create(t.dbPath(), m_password);
            c.exec(QStringLiteral("CREATE TABLE notes (x)"));
        }
        // Declared outside the block because the exclusive transaction must last until the child
        // has finished; it would end with the connection.
        Connection locker;
        if (file == QLatin1String("no POST") || file == QLatin1String("locked")) {
            CliDatabase d;
            QVERIFY(QFile::copy(d.t.dbPath(), t.dbPath()));
            locker.open(t.dbPath(), m_password);
            locker.exec(file == QLatin1String("locked") ? QStringLiteral("BEGIN EXCLUSIVE")
                                                        : QStringLiteral("DROP TABLE POST"));
        }
        const Run r = runCli(CliArgs::search(0, QStringLiteral("报刊名称"), {QStringLiteral("x")}),
                             t.dir.path(), env);
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith(QStringLiteral("vedosys-cli: ")) && r.err.contains(message),
                 qPrintable(r.err));
        // "no such table" is SQLite's own wording. Its appearance would mean that a query ran
        // before the tables were checked.
        QVERIFY2(!r.err.contains(QStringLiteral("no such table")), qPrintable(r.err));
        verifyNoPassword(r);
    }

    void commands_namedSettingsFileMissing_failInsteadOfFallingBack()
    {
        CliDatabase d;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VEDOSYS_CONFIG"), d.dir() + QStringLiteral("/nosuch.ini"));
        // The folder holds a good database that the usual settings can open. If the program fell
        // back on them, the search would succeed, so the failure proves that the named file is
        // binding.
        const Run r = runCli(
            CliArgs::search(0, QStringLiteral("报刊名称"), {QStringLiteral("读者")}), d.dir(), env);
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err, QStringLiteral(
                            "vedosys-cli: VEDOSYS_CONFIG names no settings file: %1/nosuch.ini\n")
                            .arg(d.dir()));
    }

    void search_folderOption_opensThatFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("code");
        // "@" stands for the folder of the database, which the test fills in once it exists.
        QTest::newRow("the database's folder") << "@" << 0;
        QTest::newRow("missing folder") << "@/nowhere" << 1;
    }
    void search_folderOption_opensThatFolder()
    {
        QFETCH(QString, folder);
        QFETCH(int, code);
        CliDatabase d;
        QTemporaryDir elsewhere;
        folder.replace(QLatin1Char('@'), d.dir());
        // The child runs in a folder without a database, so the row can be found only by way of
        // --folder.
        const Run r =
            runCli({QStringLiteral("search"), QStringLiteral("--folder"), folder,
                    QStringLiteral("--kind"), QStringLiteral("0"), QStringLiteral("--field"),
                    QStringLiteral("报刊名称"), QStringLiteral("读者")},
                   elsewhere.path());
        QCOMPARE(r.code, code);
        if (code == 0)
            QVERIFY2(r.out.contains(QStringLiteral("\n82-1\t")) ||
                         r.out.contains(QStringLiteral("82-1")),
                     qPrintable(r.out));
        else
            QCOMPARE(r.err, QStringLiteral("vedosys-cli: folder not found: %1\n").arg(folder));
    }

    // ---- search output and keywords ----

    void search_controlCharactersInCatalogue_escapedInCell_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        // The expected texts are doubled for C++: "a\\tb" is the four characters a, backslash, t,
        // b as they appear in the output.
        QTest::newRow("tab") << "a\tb"
                             << "a\\tb";
        QTest::newRow("line feed") << "a\nb"
                                   << "a\\nb";
        QTest::newRow("carriage return") << "a\rb"
                                         << "a\\rb";
        // The title itself contains a backslash and an n. Without doubling the backslash, its
        // output would be the same as that of the title with a real line feed, and the two could
        // not be told apart.
        QTest::newRow("backslash") << "a\\nb"
                                   << "a\\\\nb";
        QTest::newRow("terminal escape") << "\x1b]0;owned\x07\x1b[2J"
                                         << "\\x1b]0;owned\\x07\\x1b[2J";
        // Tab, line feed and carriage return have short forms; the other control characters become
        // \x with two lower-case hex digits, so 0x1f is shown as \x1f.
        QTest::newRow("other C0 and DEL")
            << QString::fromLatin1("\x01\x1f\x7f") << "\\x01\\x1f\\x7f";
        QTest::newRow("plain text untouched") << "人民日报 (2) é"
                                              << "人民日报 (2) é";
    }
    void search_controlCharactersInCatalogue_escapedInCell()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        CliDatabase d;
        d.addCatalogueRow(QStringLiteral("C-1"), title);
        const Run r = runCli(
            CliArgs::search(0, QStringLiteral("报刊代号"), {QStringLiteral("C-1")}), d.dir());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QStringList lines = r.out.split(QLatin1Char('\n'));
        // A raw line feed in the title would make a fourth piece, so the count also checks the
        // escaping.
        QCOMPARE(lines.size(), 3); // header, the row, the final line break
        const QStringList header = lines[0].split(QLatin1Char('\t'));
        const QStringList cells = lines[1].split(QLatin1Char('\t'));
        QCOMPARE(cells.size(), header.size());
        QCOMPARE(cells.at(header.indexOf(QStringLiteral("报刊名称"))), shown);
        for (const QChar c : r.out)
            QVERIFY2(c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
                         (c.unicode() >= 0x20 && c.unicode() != 0x7f),
                     "a raw control character reached the output");
    }

    void search_keywordStartingWithDash_foundAfterDoubleDash_data()
    {
        QTest::addColumn<QString>("keyword");
        // For this row the command line ends in two double dashes: the first ends the options, the
        // second is the keyword.
        QTest::newRow("--") << "--";
        QTest::newRow("-1") << "-1";
        QTest::newRow("--kind") << "--kind";
    }
    void search_keywordStartingWithDash_foundAfterDoubleDash()
    {
        QFETCH(QString, keyword);
        CliDatabase d;
        // The title is the keyword itself, so an exact search finds this row and no other.
        d.addCatalogueRow(QStringLiteral("D-1"), keyword);
        const Run r =
            runCli(CliArgs::search(0, QStringLiteral("报刊名称"), {QStringLiteral("--"), keyword}),
                   d.dir());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Two line breaks, one after the header and one after the single row found.
        QCOMPARE(r.out.count(QLatin1Char('\n')), 2);
        // The expected text fixes the code as the first column and the title as the second, with
        // further columns behind them.
        QVERIFY2(r.out.contains(QStringLiteral("\nD-1\t") + keyword + QLatin1Char('\t')),
                 qPrintable(r.out));
    }

    void search_containsKeywordBeyondPatternLimit_failsClearly_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("code");
        QTest::newRow("at the limit") << 0 << 0;
        QTest::newRow("one byte over") << 1 << 1;
    }
    void search_containsKeywordBeyondPatternLimit_failsClearly()
    {
        QFETCH(int, extra);
        QFETCH(int, code);
        CliDatabase d;
        int limit = 0;
        {
            Connection c;
            c.open(d.t.dbPath(), m_password);
            // The limit is asked of the library and not written as a number, so the test follows
            // the value in force. The inner block drops the connection before the child opens the
            // file.
            limit = c.likePatternLimit();
        }
        // 3 bytes a character in UTF-8, plus the two % of the pattern; the limit is not a multiple
        // of 3.
        const int bytes = limit - 2 + extra;
        // U+62A5 takes 3 bytes in UTF-8, and the remainder is filled with one-byte letters. With a
        // limit of 50000, for example, the first row needs 49998 bytes, which is 16666 characters
        // and no letter, and the second 49999 bytes, the same plus one letter.
        const QString keyword =
            QString(bytes / 3, QChar(0x62a5)) + QString(bytes % 3, QLatin1Char('a'));
        // Guards the calculation itself: keyword plus the two percent signs must come to exactly
        // the limit, or one byte more.
        QCOMPARE(int(keyword.toUtf8().size()) + 2, limit + extra);
        const Run r = runCli(
            CliArgs::search(0, QStringLiteral("报刊名称"), {QStringLiteral("--contains"), keyword}),
            d.dir());
        // At the limit the search runs and succeeds although no title matches. One byte more must
        // be refused with both sizes named, and the size counts the two percent signs.
        QCOMPARE(r.code, code);
        if (code == 0)
            QCOMPARE(r.err, QString());
        else
            QCOMPARE(r.err, QStringLiteral(
                                "vedosys-cli: Keyword too long for a contains search: its search "
                                "pattern takes %1 bytes, at most %2 are allowed\n")
                                .arg(limit + 1)
                                .arg(limit));
    }
};

// Creates only a QCoreApplication, so the tests themselves need no display. The moc file has to be
// included here because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
