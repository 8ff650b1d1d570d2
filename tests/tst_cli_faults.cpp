// vedosys-cli where the system fails it: standard output that cannot be
// written, a temporary folder that is missing or full, and file and folder
// names that are not UTF-8. Each case runs the built program as a child.
#include "catalogue/CatalogueBuilder.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/ChildRun.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QtTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The order list and the renewals made, as text: what a renewal changes.
QString ordersOf(const QString& path)
{
    Connection c;
    c.open(path, ChildRun::iniPassword());
    Statement orders(c.handle(), QStringLiteral("SELECT group_concat(\"报刊代号\" || ':' || "
                                                "\"订期\", ' ') FROM tOrder"));
    if (!orders.step())
        return {};
    QString text = orders.value(0).toString();
    Statement renewals(c.handle(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                                  "name = 'Renewal'"));
    if (renewals.step() && renewals.value(0).toInt() > 0) {
        Statement made(c.handle(), QStringLiteral("SELECT count(*) FROM Renewal"));
        if (made.step())
            text += QStringLiteral("; renewals %1").arg(made.value(0).toInt());
    }
    return text;
}

QString post(const QStringList& rows)
{
    return TestDatabase::header(0) + QLatin1Char('\n') + rows.join(QLatin1Char('\n')) +
           QLatin1Char('\n');
}

// Standard output of the child: the full device, or a pipe nobody reads.
enum class Stdout { Normal, Full, ClosedPipe };

std::function<void()> stdoutSetup(Stdout how)
{
    if (how == Stdout::Full)
        return [] {
            const int fd = ::open("/dev/full", O_WRONLY);
            if (fd >= 0)
                ::dup2(fd, STDOUT_FILENO);
        };
    if (how == Stdout::ClosedPipe)
        return [] {
            int ends[2];
            if (::pipe(ends) == 0) {
                ::close(ends[0]);
                ::dup2(ends[1], STDOUT_FILENO);
            }
        };
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Stdout)

class TestCliFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_t;
    QString dir() const { return m_t->dir.path(); }

    // A catalogue of two periodicals and last year's orders of both.
    void makeDatabase()
    {
        m_t = std::make_unique<TestDatabase>();
        m_t->writeCsv(QStringLiteral("POST"),
                      post({QStringLiteral("1-1,人民日报,北京,综合,每日,1,15,180,,日刊,报纸,CN"),
                            QStringLiteral("2-2,读者,兰州,综合,每月1日,5,10,120,,月刊,期刊,CN")}));
        m_t->writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        m_t->writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        CatalogueBuilder::build(m_t->csvDir(), m_t->dbPath(), ChildRun::iniPassword(), true);
        Connection c;
        c.open(m_t->dbPath(), ChildRun::iniPassword());
        c.exec(QStringLiteral(
            "INSERT INTO tOrder VALUES ('1-1','人民日报',2,0,'2027.01.01-12.31',180,15,360),"
            "('2-2','读者',1,0,'2027.01.01-12.31',120,10,120)"));
    }

    ChildRun::Result run(const QStringList& args, Stdout how = Stdout::Normal,
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        return ChildRun::run(QStringLiteral(VEDOSYS_CLI), args + QStringList{"--folder", dir()},
                             dir(), env, stdoutSetup(how));
    }

    // Runs `script` in sh with $CLI the program, $D the test folder and $e
    // the byte 0xE9 (which is no UTF-8): the names reach the program as bytes.
    ChildRun::Result runBytes(const QString& script)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CLI"), QStringLiteral(VEDOSYS_CLI));
        env.insert(QStringLiteral("D"), dir());
        return ChildRun::run(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("e=$(printf '\\351'); ") + script}, dir(), env);
    }

private Q_SLOTS:
    // Today in the children: the renewal renews 2027's orders for 2028.
    void initTestCase() { qputenv("VEDOSYS_TODAY", "2027-10-01"); }
    void init() { makeDatabase(); }

    void stdoutUnwritable_exitOneWithReason_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Stdout>("how");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("says"); // more of the message
        const QString full = QStringLiteral("No space left on device");
        const QString pipe = QStringLiteral("Broken pipe");
        const QString notMade = QStringLiteral("renewal not made");
        QTest::newRow("renew, full") << QStringList{"renew"} << Stdout::Full << full << notMade;
        QTest::newRow("renew, closed pipe")
            << QStringList{"renew"} << Stdout::ClosedPipe << pipe << notMade;
        QTest::newRow("late") << QStringList{"late"} << Stdout::Full << full << QString();
        QTest::newRow("unit list")
            << QStringList{"unit", "list"} << Stdout::Full << full << QString();
        QTest::newRow("search") << QStringList{"search", "--kind", "0", "--field", "报刊代号"}
                                << Stdout::Full << full << QString();
        QTest::newRow("history") << QStringList{"history"} << Stdout::Full << full << QString();
        QTest::newRow("expected, closed pipe")
            << QStringList{"expected"} << Stdout::ClosedPipe << pipe << QString();
    }
    void stdoutUnwritable_exitOneWithReason()
    {
        QFETCH(QStringList, args);
        QFETCH(Stdout, how);
        QFETCH(QString, reason);
        QFETCH(QString, says);
        // The same line with a working standard output does write something.
        const QString before = ordersOf(m_t->dbPath());
        const QStringList probe =
            args.first() == QLatin1String("renew") ? QStringList{"renew", "--dry-run"} : args;
        const ChildRun::Result normal = run(probe);
        QVERIFY2(normal.code == 0 && !normal.out.isEmpty(), qPrintable(normal.err));

        const ChildRun::Result r = run(args, how);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("cannot write to standard output: ") + reason),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        // Nothing was changed: a renewal whose report is lost is not made.
        QCOMPARE(ordersOf(m_t->dbPath()), before);
    }

    void tmpdirFault_namesTheFolder_data()
    {
        QTest::addColumn<QStringList>("args"); // CSV: the catalogue's folder
        QTest::addColumn<QString>("tmpdir");   // relative to the test folder
        QTest::addColumn<QString>("says");
        const QStringList renew{"renew"};
        const QStringList prices{"update-catalogue", "--dry-run", "--catalogue", "CSV"};
        QTest::newRow("renew, missing") << renew << "no-such-folder"
                                        << "No such file or directory";
        QTest::newRow("renew, a file") << renew << "plain.txt"
                                       << "Not a directory";
        QTest::newRow("renew, full") << renew << "tiny"
                                     << "is full";
        QTest::newRow("price changes, missing") << prices << "no-such-folder"
                                                << "cannot make a folder for the new catalogue";
    }
    void tmpdirFault_namesTheFolder()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, tmpdir);
        QFETCH(QString, says);
        const QString folder = QDir(dir()).filePath(tmpdir);
        QFile plain(QDir(dir()).filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        bool mounted = false;
        if (tmpdir == QLatin1String("tiny")) {
            QVERIFY(QDir(dir()).mkdir(tmpdir));
            // A file system of 16 KiB: the plan's scratch file cannot grow.
            mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                              "size=16k") == 0;
            if (!mounted)
                QSKIP("a small file system needs mount(2), which only root may call");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), folder);
        const QString before = ordersOf(m_t->dbPath());
        args.replaceInStrings(QRegularExpression(QStringLiteral("^CSV$")), m_t->csvDir());
        const ChildRun::Result r = run(args, Stdout::Normal, env);
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("\"%1\" (TMPDIR)").arg(folder)), qPrintable(r.err));
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QCOMPARE(ordersOf(m_t->dbPath()), before);
    }

    // A settings value written wrongly is refused with the key and the value.
    void invalidSetting_refusedWithKeyAndValue_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("says");
        QTest::newRow("negative") << QByteArray("GraceDaysOther=-5")
                                  << "Serials/GraceDaysOther is '-5'";
        QTest::newRow("too many") << QByteArray("GraceDaysFrequent=100000")
                                  << "Serials/GraceDaysFrequent is '100000'";
        QTest::newRow("letters") << QByteArray("GraceDaysOther=abc")
                                 << "Serials/GraceDaysOther is 'abc'";
    }
    void invalidSetting_refusedWithKeyAndValue()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, says);
        QFile ini(QDir(dir()).filePath(QStringLiteral("vedosys.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Database]\nPassword=" + ChildRun::iniPassword().toUtf8() + "\n[Serials]\n" +
                  line + "\n");
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VEDOSYS_CONFIG"), ini.fileName());
        const ChildRun::Result r = run({QStringLiteral("late")}, Stdout::Normal, env);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY2(r.err.contains(ini.fileName()), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    // The order file on a full disk: the message names the file and the
    // reason; a command that backs the file up first names the backup.
    void databaseOnFullDisk_namesTheFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named"); // relative to the full folder
        QTest::newRow("subscribe writes the file")
            << QStringList{"subscribe", "1-1", "--copies", "1"} << QStringLiteral("vedosys.gdb");
        QTest::newRow("update-catalogue backs it up first")
            << QStringList{"update-catalogue", "--catalogue", "CSV"}
            << QStringLiteral("备份/vedosys-");
    }
    void databaseOnFullDisk_namesTheFile()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        args.replaceInStrings(QRegularExpression(QStringLiteral("^CSV$")), m_t->csvDir());
        const QString folder = QDir(dir()).filePath(QStringLiteral("full"));
        QVERIFY(QDir(dir()).mkdir(QStringLiteral("full")));
        const qint64 size = QFileInfo(m_t->dbPath()).size();
        // Room for the file and one page more: no room for the change's journal.
        const QByteArray options =
            "size=" + QByteArray::number((size + 4096 + 4095) / 4096 * 4) + "k";
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                    options.constData()) != 0)
            QSKIP("a small file system needs mount(2), which only root may call");
        const QString copy = QDir(folder).filePath("vedosys.gdb");
        const bool copied = QFile::copy(m_t->dbPath(), copy);
        const QString before = ordersOf(copy);
        const ChildRun::Result r =
            ChildRun::run(QStringLiteral(VEDOSYS_CLI),
                          args + QStringList{QStringLiteral("--folder"), folder}, dir());
        const QString after = ordersOf(copy);
        ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
        QVERIFY(copied);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QDir(folder).filePath(named)), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("the disk is full")) ||
                     r.err.contains(QStringLiteral("No space left on device")),
                 qPrintable(r.err));
        QCOMPARE(after, before);
    }

    void namesNotUtf8_everyCommand_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("says"); // in the output, or "" for exit 0 alone
        QTest::addColumn<QString>("made"); // a file the command makes, $e for the byte
        // The folder "d\xE9" holds a copy of the database, "c\xE9" the catalogue.
        const QString f = QStringLiteral("--folder \"$D/d$e\"");
        QTest::newRow("history") << "\"$CLI\" history " + f << "history" << QString();
        QTest::newRow("renew --dry-run")
            << "\"$CLI\" renew --dry-run " + f << "dry run" << QString();
        QTest::newRow("renew") << "\"$CLI\" renew " + f << "renewed for 2028" << QString();
        QTest::newRow("renew --report")
            << "\"$CLI\" renew --dry-run --report \"$D/d$e/r$e.csv\" " + f << "report written"
            << "d$e/r$e.csv";
        QTest::newRow("update-catalogue --dry-run")
            << "\"$CLI\" update-catalogue --dry-run --catalogue \"$D/c$e\" " + f << "dry run"
            << QString();
        QTest::newRow("update-catalogue") << "\"$CLI\" update-catalogue --catalogue \"$D/c$e\" " + f
                                          << "catalogue replaced" << QString();
        QTest::newRow("makedb") << "\"$CLI\" makedb --catalogue \"$D/c$e\" --out \"$D/d$e/n$e.gdb\""
                                << ""
                                << "d$e/n$e.gdb";
        QTest::newRow("export") << "\"$CLI\" export --kind 0 --out \"$D/d$e/o$e.csv\" " + f << ""
                                << "d$e/o$e.csv";
        QTest::newRow("unit add") << "\"$CLI\" export --kind 0 --out \"$D/dept$e.csv\" " + f +
                                         " && \"$CLI\" unit add "
                                         "\"$D/dept$e.csv\" " +
                                         f + " && \"$CLI\" unit list " + f
                                  << "dept" << QString();
        QTest::newRow("late") << "\"$CLI\" late --as-of 2027-02-01 " + f << "1-1" << QString();
        QTest::newRow("claims") << "\"$CLI\" claims --as-of 2027-02-01 --out \"$D/d$e/s$e.csv\" " +
                                       f
                                << ""
                                << "d$e/s$e.csv";
    }
    void namesNotUtf8_everyCommand()
    {
        QFETCH(QString, script);
        QFETCH(QString, says);
        QFETCH(QString, made);
        const QByteArray base = QFile::encodeName(dir());
        const QByteArray folder = base + "/d\xE9";
        const QByteArray catalogue = base + "/c\xE9";
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        QVERIFY(::mkdir(catalogue.constData(), 0755) == 0);
        const auto copy = [](const QString& from, const QByteArray& to) {
            QFile in(from);
            if (!in.open(QIODevice::ReadOnly))
                return false;
            const QByteArray bytes = in.readAll();
            const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            const bool ok =
                fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
            if (fd >= 0)
                ::close(fd);
            return ok;
        };
        QVERIFY(copy(m_t->dbPath(), folder + "/vedosys.gdb"));
        for (const char* csv : {"POST", "NOPOST", "POSTFOREIGN"})
            QVERIFY(copy(QDir(m_t->csvDir()).filePath(QString::fromLatin1(csv) + ".csv"),
                         catalogue + '/' + csv + ".csv"));

        const ChildRun::Result r = runBytes(script);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(says), qPrintable(r.out));
        if (!made.isEmpty()) {
            const QByteArray file = base + '/' + QFile::encodeName(made).replace("$e", "\xE9");
            struct stat st;
            QVERIFY2(::stat(file.constData(), &st) == 0 && st.st_size > 0, file.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestCliFaults)
#include "tst_cli_faults.moc"
