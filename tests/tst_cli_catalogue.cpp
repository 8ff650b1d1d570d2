// vedosys-cli's catalogue commands end to end: the encoding report of
// makedb, update-catalogue's report, and makedb --force killed at random
// moments, which must leave the old or the new database, never none.
#include "store/Database.h"
#include "store/Kind.h"
#include "support/ChildRun.h"
#include "support/CliArgs.h"
#include "support/FileTargets.h"
#include "support/Gb18030.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>
#include <QtTest>

namespace {

using Run = ChildRun::Result;
using ChildRun::iniPassword;

// With a `fileSizeLimit` the child may write no file past that many bytes:
// a full disk without root.
Run runCli(const QStringList& args, const QString& workDir, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    // Without a limit an empty std::function is passed, so the child starts unchanged. The cap
    // applies to the child only, so catalogues the test process writes itself can be larger.
    return ChildRun::run(
        QStringLiteral(VEDOSYS_CLI), args, workDir, QProcessEnvironment::systemEnvironment(),
        fileSizeLimit == RLIM_INFINITY ? std::function<void()>()
                                       : FileTargets::childFileSizeLimit(fileSizeLimit));
}

// Creates missing parent folders and replaces any earlier content, since WriteOnly alone
// truncates. A failed open or short write ends the whole test program through qFatal, so callers
// have no result to check.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Writes the three catalogue files into `dir`: `rows` generated rows in POST.
void writeCatalogue(const QString& dir, int rows,
                    const QString& titlePrefix = QStringLiteral("人民日报"))
{
    QByteArray post = (TestDatabase::header(0) + QLatin1Char('\n')).toUtf8();
    // The running number i is part of both code and title, so codes never repeat although the
    // first part wraps after 90: row 0 is 1-0, row 2 is 3-2, row 90 is 1-90. Tests below rely on
    // these exact codes.
    for (int i = 0; i < rows; ++i) {
        post += QStringLiteral("%1-%2,%3%2,北京,综合,每日,1.00,30,360,"
                               "本报为对开八版，彩色印刷，邮局订阅。,日刊,报纸,CN\n")
                    .arg(QString::number(1 + i % 90), QString::number(i), titlePrefix)
                    .toUtf8();
    }
    writeFile(QDir(dir).filePath(QStringLiteral("POST.csv")), post);
    // The other two files hold a header line only, which is why the expected reports say 0 rows
    // for NOPOST and POSTFOREIGN.
    writeFile(QDir(dir).filePath(QStringLiteral("NOPOST.csv")),
              (TestDatabase::header(1) + QLatin1Char('\n')).toUtf8());
    writeFile(QDir(dir).filePath(QStringLiteral("POSTFOREIGN.csv")),
              (TestDatabase::header(2) + QLatin1Char('\n')).toUtf8());
}

// The number of POST rows, or -1 when the database does not open.
int postRows(const QString& dir)
{
    try {
        // The connection lives only inside this function, so none from here is left when a caller
        // next starts the CLI or replaces the file.
        Database db;
        db.open(dir, iniPassword());
        db.postCatalogue.openTable(QStringLiteral("POST"));
        db.postCatalogue.fetchAll();
        return db.postCatalogue.recordCount();
    } catch (const std::exception&) {
        // Any std::exception on the way, from opening the table or fetching as well as from the
        // open itself, becomes -1. No test expects that count, so a damaged database fails the
        // caller's comparison.
        return -1;
    }
}

// Lists names beginning with a dot, which is how these tests recognise a leftover temporary. The
// Hidden flag is needed for such files to be listed at all, and NoDotAndDotDot drops "." and "..",
// which match the pattern too.
QStringList hiddenLeftovers(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral(".*")},
                               QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Runs the built CLI as a child process, each test in its own temporary directory. That directory
// is the child's working directory, so relative names such as "csv" or "new" resolve there, and
// vedosys.gdb is created beside them.
class TestCliCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this first and runs no test function if it fails, so a missing program or
    // password is reported once instead of as many unrelated failures.
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(QStringLiteral(VEDOSYS_CLI)), VEDOSYS_CLI);
        QVERIFY2(!iniPassword().isEmpty(), "VEDOSYS_CONFIG names no settings file with a password");
    }

    void makedb_encoding_reportedPerFile_data()
    {
        QTest::addColumn<bool>("gbFile");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("postLine"); // on stdout, or the error on stderr
        // The newline is part of the expected text. Without it, the "GB18030 asked" row would also
        // accept the longer line that detection prints.
        QTest::newRow("UTF-8") << false << QStringList() << 0 << "POST.csv: read as UTF-8\n";
        QTest::newRow("GB18030 detected")
            << true << QStringList() << 0 << "POST.csv: read as GB18030 (not valid UTF-8)\n";
        QTest::newRow("GB18030 asked")
            << true << QStringList{"--encoding", "GB18030"} << 0 << "POST.csv: read as GB18030\n";
        QTest::newRow("GB18030 file, UTF-8 asked") << true << QStringList{"--encoding", "utf-8"}
                                                   << 1 << "POST.csv:1: invalid UTF-8 (byte 0xB1)";
        // A value the option does not take is a wrong command line.
        QTest::newRow("unknown encoding")
            << false << QStringList{"--encoding", "big5"} << 2
            << "vedosys-cli: --encoding must be utf-8 or gb18030, not 'big5'\n";
    }
    void makedb_encoding_reportedPerFile()
    {
        QFETCH(bool, gbFile);
        QFETCH(QStringList, extra);
        QFETCH(int, code);
        QFETCH(QString, postLine);
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("csv"));
        writeCatalogue(csv, 2);
        if (gbFile) {
            QFile f(QDir(csv).filePath(QStringLiteral("POST.csv")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray gb = toGb18030(QString::fromUtf8(f.readAll()));
            f.close();
            // The file must be closed before this, as writeFile opens the same path again and
            // truncates it. The QFile keeps its name after close.
            writeFile(f.fileName(), gb);
            // The match is exact and case-sensitive, so only the "GB18030 asked" row converts the
            // other two files. In the detection row they stay UTF-8, and each file's encoding is
            // judged separately.
            if (extra.contains(
                    QStringLiteral("GB18030"))) { // an encoding given applies to every file
                for (const char* other : {"NOPOST.csv", "POSTFOREIGN.csv"}) {
                    QFile o(QDir(csv).filePath(QLatin1String(other)));
                    QVERIFY(o.open(QIODevice::ReadOnly));
                    const QByteArray bytes = toGb18030(QString::fromUtf8(o.readAll()));
                    o.close();
                    writeFile(o.fileName(), bytes);
                }
            }
        }
        const Run r = runCli(CliArgs::makedb("csv") + extra, dir.path());
        QCOMPARE(r.code, code);
        if (code == 0) {
            QVERIFY2(r.out.contains(QStringLiteral("csv/") + postLine), qPrintable(r.out));
            QVERIFY2(r.out.endsWith(QStringLiteral(
                         "vedosys.gdb: POST 2 rows, NOPOST 0 rows, POSTFOREIGN 0 rows\n")),
                     qPrintable(r.out));
            QCOMPARE(postRows(dir.path()), 2);
        } else {
            QVERIFY2(r.err.contains(postLine), qPrintable(r.err));
            // A refused import must not leave a new, empty or partial database behind.
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("vedosys.gdb"))));
        }
    }

    void updateCatalogue_changedCatalogue_reportsOrdersKeepsThem()
    {
        QTemporaryDir dir;
        writeCatalogue(dir.filePath(QStringLiteral("old")), 3);
        QCOMPARE(runCli(CliArgs::makedb("old"), dir.path()).code, 0);
        {
            // The inner block destroys this connection before update-catalogue runs on the same
            // file.
            Database db;
            db.open(dir.path(), iniPassword());
            // One order for each generated row: 1-0 stays unchanged, 2-1 gets a new price and 3-2
            // disappears from the new catalogue. The prices set below equal the generated ones, so
            // 1-0 must not appear in the report.
            for (const char* code : {"1-0", "2-1", "3-2"}) {
                db.orders.append();
                db.orders.setField(QStringLiteral("报刊代号"), QString::fromLatin1(code));
                // The catalogue titles carry a number, such as 人民日报1, but the orders do not. The
                // report expected below therefore shows the title stored in the order.
                db.orders.setField(QStringLiteral("报刊名称"), QStringLiteral("人民日报"));
                db.orders.setField(QStringLiteral("报刊类型"), 0);
                db.orders.setField(QStringLiteral("全年价"), 360.0);
                db.orders.setField(QStringLiteral("月价"), 30.0);
                db.orders.setField(QStringLiteral("金额"), 360.0);
                db.orders.post();
            }
        }
        // The new catalogue has two of the three codes, one at a new price.
        const QString fresh = dir.filePath(QStringLiteral("new"));
        writeCatalogue(fresh, 2);
        QFile post(QDir(fresh).filePath(QStringLiteral("POST.csv")));
        QVERIFY(post.open(QIODevice::ReadOnly));
        QByteArray text = post.readAll();
        post.close();
        // Changes the monthly price from 30 to 32.5 and the yearly one from 360 to 390, which is
        // 12 times 32.5. If the generated row format changes, the replacement finds nothing, and
        // the test then fails on the missing price lines.
        text.replace(QStringLiteral("2-1,人民日报1,北京,综合,每日,1.00,30,360").toUtf8(),
                     QStringLiteral("2-1,人民日报1,北京,综合,每日,1.00,32.5,390").toUtf8());
        writeFile(post.fileName(), text);

        const Run r = runCli({"update-catalogue", "--catalogue", "new"}, dir.path());
        QCOMPARE(r.code, 0);
        QVERIFY2(
            r.out.endsWith(QStringLiteral(
                "vedosys.gdb: catalogue replaced: POST 2 rows, NOPOST 0 rows, POSTFOREIGN 0 rows\n"
                "orders whose periodical is no longer in the catalogue: 1\n"
                "  3-2 人民日报 （邮发报刊）\n"
                "orders whose price changed (amounts kept as stored): 1\n"
                "  2-1 人民日报 （邮发报刊）: 全年价 360 -> 390; 月价 30 -> 32.5\n")),
            qPrintable(r.out));
        Database db;
        db.open(dir.path(), iniPassword());
        // All three orders must survive, including 3-2, whose periodical is gone.
        QCOMPARE(db.orders.recordCount(), 3);
        db.postCatalogue.openTable(QStringLiteral("POST"));
        QCOMPARE(db.postCatalogue.recordCount(), 2);
    }

    void makedbForce_fullDisk_failsOldDatabaseKeptByteForByte_data()
    {
        QTest::addColumn<int>("limitKb");
        // Too small for the first pages of the new file, and room for a part
        // of its rows only.
        QTest::newRow("at once") << 4;
        // The cap is 256 * 1024 = 262144 bytes, while 5000 generated rows of at least 123 bytes
        // make over 600 KB of CSV.
        QTest::newRow("mid-import") << 256;
    }
    void makedbForce_fullDisk_failsOldDatabaseKeptByteForByte()
    {
        QFETCH(int, limitKb);
        QTemporaryDir dir;
        writeCatalogue(dir.filePath(QStringLiteral("old")), 3);
        writeCatalogue(dir.filePath(QStringLiteral("new")), 5000);
        QCOMPARE(runCli(CliArgs::makedb("old"), dir.path()).code, 0);
        const QString target = dir.filePath(Database::fileName());
        const QByteArray old = FileTargets::bytes(target);
        // Without this check, two empty reads would compare equal below and the test would prove
        // nothing.
        QVERIFY(!old.isEmpty());
        // Taken after the first makedb, so it already includes the database and both catalogue
        // folders. Anything extra after the failed run is a leftover.
        const QStringList before = FileTargets::entries(dir.path());

        const Run r = runCli(CliArgs::makedb("new") + QStringList{"--force"}, dir.path(),
                             rlim_t(limitKb) * 1024);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(target + QStringLiteral(": cannot write")) ||
                     r.err.contains(QStringLiteral("vedosys.gdb: cannot write")),
                 qPrintable(r.err));
        QCOMPARE(FileTargets::bytes(target), old);
        QCOMPARE(FileTargets::entries(dir.path()), before); // no temporary left behind
        QCOMPARE(postRows(dir.path()), 3);
    }

    // The row counts 3 and 20000 tell which database a killed run left; any other count, including
    // -1, fails the round.
    void makedbForce_killedAtRandomMoments_oldOrNewDatabaseAndNoLeftovers()
    {
        QTemporaryDir dir;
        const int oldRows = 3;
        const int newRows = 20000;
        writeCatalogue(dir.filePath(QStringLiteral("old")), oldRows);
        writeCatalogue(dir.filePath(QStringLiteral("new")), newRows);
        QCOMPARE(runCli(CliArgs::makedb("old"), dir.path()).code, 0);
        const QString target = dir.filePath(Database::fileName());
        // The name has no leading dot, so hiddenLeftovers does not count this copy.
        const QString oldCopy = dir.filePath(QStringLiteral("old.gdb"));
        QVERIFY(QFile::copy(target, oldCopy));

        // How long an undisturbed run takes, to spread the kills over it.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(runCli(CliArgs::makedb("new") + QStringList{"--force"}, dir.path()).code, 0);
        const qint64 fullMs = timer.elapsed();
        QCOMPARE(postRows(dir.path()), newRows);

        const QStringList args = CliArgs::makedb("new") + QStringList{"--force"};
        int sawOld = 0;
        int sawLeftovers = 0;
        for (int round = 0; round < 8; ++round) {
            // QFile::copy refuses to overwrite, so the target goes first. Restoring the old
            // database each round keeps a round that finished from hiding what the next one
            // leaves.
            QFile::remove(target);
            QVERIFY(QFile::copy(oldCopy, target));
            // One random moment in each eighth of two undisturbed runs (run
            // times vary on a shared machine): early, mid-import, around the
            // rename, and after it.
            const double slice = 2.0 * double(fullMs) / 8;
            // With a full run of 4000 ms a slice is 1000 ms, so round 3 with a random 0.5 kills
            // after 3500 ms. The last round stays below twice the full time.
            const int delay = int(slice * (round + QRandomGenerator::global()->generateDouble()));
            QProcess p;
            p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
            p.setWorkingDirectory(dir.path());
            p.start(QStringLiteral(VEDOSYS_CLI), args);
            QVERIFY(p.waitForStarted());
            QThread::msleep(ulong(delay));
            p.kill(); // SIGKILL: no handler, no clean-up
            // The sleep processes no events, so a child that ended by itself meanwhile still
            // counts as running for QProcess, and this wait succeeds for it too.
            QVERIFY(p.waitForFinished());
            const int rows = postRows(dir.path());
            QVERIFY2(rows == oldRows || rows == newRows,
                     qPrintable(QStringLiteral("round %1, killed after %2 ms: %3 rows")
                                    .arg(round)
                                    .arg(delay)
                                    .arg(rows)));
            // Both counters count rounds and are only printed, never checked, because the random
            // delays decide them.
            sawOld += rows == oldRows;
            sawLeftovers += !hiddenLeftovers(dir.path()).isEmpty();
        }
        qInfo("full run %lld ms; 8 kills: %d left the old database, %d left a temporary behind",
              fullMs, sawOld, sawLeftovers);

        // One more run cleans up after the killed ones.
        QCOMPARE(runCli(args, dir.path()).code, 0);
        QCOMPARE(postRows(dir.path()), newRows);
        QCOMPARE(hiddenLeftovers(dir.path()), QStringList());
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCliCatalogue)
#include "tst_cli_catalogue.moc"
