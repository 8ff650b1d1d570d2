// A program killed while it posts orders: a child posts orders in a loop
// through the real store and is killed with SIGKILL at a random moment, again
// and again. After every kill the database must pass SQLite's integrity check
// and hold every order whose post() had returned (the child prints its number
// then), plus at most the one it was posting.
#include "common/TemporaryFolder.h"
#include "output/ZipReader.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/ChildRun.h"
#include "support/FileTargets.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtTest>

namespace {

// Numbers of the orders a child reported posted: whole lines only, since the
// kill may cut the last one.
QList<long> postedNumbers(const QByteArray& out)
{
    QList<long> numbers;
    const QList<QByteArray> lines = out.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) { // the part after the last '\n' is no line
        bool ok = false;
        const long n = lines[i].toLong(&ok);
        if (ok)
            numbers << n;
    }
    return numbers;
}

// Adds `count` orders of kind 0 in one transaction.
void addOrders(const QString& dbPath, const QString& password, int count)
{
    Connection c;
    c.open(dbPath, password);
    Connection::Transaction tx(c);
    Statement insert(c.handle(),
                     QStringLiteral("INSERT INTO tOrder (\"报刊代号\", \"报刊名称\", \"份数\", "
                                    "\"报刊类型\", \"订期\", \"全年价\", \"月价\", \"金额\") "
                                    "VALUES (?, ?, 1, 0, '2011.01.01-12.31', 360, 30, 360)"));
    for (int i = 0; i < count; ++i) {
        insert.bindAll({QStringLiteral("1-%1").arg(i), QStringLiteral("报刊第%1号").arg(i + 1)});
        insert.run();
        insert.reset();
    }
    tx.commit();
}

// What a writer may leave beside its target: hidden entries, files or folders.
QStringList hiddenEntries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden |
                                                              QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void post_killedAtRandomMoments_databaseIntactAndPostedOrdersKept()
    {
        TestDatabase t;
        t.build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,10,180,,日刊,报纸,CN 11-0065")});
        // Seeded from the clock; printed so that a failing round can be replayed.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);

        QSet<QString> committed;
        long next = 1;
        int killedWhilePosting = 0;
        for (int round = 0; round < 10; ++round) {
            QProcess child;
            child.start(QStringLiteral(VEDOSYS_ORDER_WRITER),
                        {t.dir.path(), TestDatabase::password(), QString::number(next)});
            QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
            // Wait until the database is open, then let it post for a while.
            QByteArray out;
            while (!out.contains("ready\n")) {
                QVERIFY2(child.waitForReadyRead(60000), qPrintable(child.readAllStandardError()));
                out += child.readAllStandardOutput();
            }
            QTest::qWait(int(random.bounded(20, 400)));
            child.kill(); // SIGKILL
            QVERIFY(child.waitForFinished(30000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            out += child.readAllStandardOutput();
            const QList<long> posted = postedNumbers(out.mid(out.indexOf("ready\n") + 6));

            for (long n : posted) {
                QCOMPARE(n, next); // in order, none skipped
                committed.insert(QStringLiteral("crash-%1").arg(n));
                ++next;
            }

            // A fresh connection rolls back any half-written transaction.
            Connection c;
            c.open(t.dbPath(), TestDatabase::password());
            Statement check(c.handle(), QStringLiteral("PRAGMA integrity_check"));
            QVERIFY(check.step());
            QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));

            QSet<QString> present;
            Statement codes(c.handle(), QStringLiteral("SELECT \"报刊代号\" FROM tOrder"));
            while (codes.step())
                present.insert(codes.value(0).toString());
            for (const QString& code : committed)
                QVERIFY2(
                    present.contains(code),
                    qPrintable(code + QStringLiteral(" lost in round ") + QString::number(round)));
            // Besides those, at most the order being posted when the kill came.
            const QSet<QString> extra = present - committed;
            QVERIFY2(extra.isEmpty() || (extra.size() == 1 &&
                                         extra.contains(QStringLiteral("crash-%1").arg(next))),
                     qPrintable(QStringList(extra.values()).join(QLatin1Char(' '))));
            if (!extra.isEmpty()) {
                // Its commit reached the file before the number was printed.
                committed.unite(extra);
                ++next;
                ++killedWhilePosting;
            }
        }
        qInfo("%lld orders posted over 10 kills, %d committed but not yet reported",
              qlonglong(committed.size()), killedWhilePosting);
        QVERIFY(committed.size() >= 10); // the kills did land among posts
    }

    // An export killed anywhere leaves the old file, and at most a private
    // temporary folder of its own; the next export into the folder removes
    // those of ended runs and keeps the one of a run still going.
    void export_killedAtRandomMoments_nextExportRemovesLeftoversKeepsLiveOnes()
    {
        TestDatabase t;
        t.writeCsv(QStringLiteral("POST"), TestDatabase::header(0) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        CatalogueBuilder::build(t.csvDir(), t.dbPath(), ChildRun::iniPassword(), true);
        const int orders = 30000;
        addOrders(t.dbPath(), ChildRun::iniPassword(), orders);
        const QString target = QDir(t.dir.path()).filePath(QStringLiteral("orders.xlsx"));
        const QStringList exportArgs{QStringLiteral("export"), QStringLiteral("--kind"),
                                     QStringLiteral("0"), QStringLiteral("--out"), target};
        QVERIFY(FileTargets::write(target, "the previous export"));

        // How long an undisturbed run takes, to spread the kills over it.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(ChildRun::run(QStringLiteral(VEDOSYS_CLI), exportArgs, t.dir.path()).code, 0);
        const qint64 fullMs = timer.elapsed();
        QVERIFY(FileTargets::write(target, "the previous export"));

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u, an undisturbed export takes %lld ms", seed, fullMs);
        QRandomGenerator random(seed);
        int leftBehind = 0;
        for (int round = 0; round < 8; ++round) {
            QProcess child;
            child.setWorkingDirectory(t.dir.path());
            child.start(QStringLiteral(VEDOSYS_CLI), exportArgs);
            QVERIFY(child.waitForStarted());
            QThread::msleep(ulong(random.bounded(qint64(1), qMax<qint64>(2, fullMs))));
            child.kill(); // SIGKILL: no handler, no clean-up
            QVERIFY(child.waitForFinished());
            const QByteArray now = FileTargets::bytes(target);
            // The old file, or (killed after the rename) the whole new one.
            QVERIFY(now == "the previous export" || now.startsWith("PK"));
            leftBehind = qMax(leftBehind, int(hiddenEntries(t.dir.path()).size()));
        }
        qInfo("at most %d leftovers after a kill", leftBehind);

        // A run still going in the same folder: its private folder must stay.
        QProcess alive;
        alive.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(alive.waitForStarted());
        const auto stopAlive = qScopeGuard([&] {
            alive.kill();
            alive.waitForFinished();
        });
        const TemporaryFolder::Owner liveOwner = TemporaryFolder::processOwner(alive.processId());
        const QString live = TemporaryFolder::nameFor("orders.xlsx", liveOwner, "live");
        QVERIFY(QDir(t.dir.path()).mkdir(live));
        QVERIFY(FileTargets::write(QDir(t.dir.path()).filePath(live + QStringLiteral("/file-x")),
                                   "being written"));

        const ChildRun::Result last =
            ChildRun::run(QStringLiteral(VEDOSYS_CLI), exportArgs, t.dir.path());
        QVERIFY2(last.code == 0, qPrintable(last.err));
        QCOMPARE(hiddenEntries(t.dir.path()), QStringList{live});
        QCOMPARE(FileTargets::entries(QDir(t.dir.path()).filePath(live)),
                 QStringList{QStringLiteral("file-x")});
        ZipReader zip;
        QVERIFY(zip.open(FileTargets::bytes(target)));
        QByteArray sheet;
        QVERIFY(zip.read(QStringLiteral("xl/worksheets/sheet1.xml"), sheet));
        QVERIFY(sheet.contains(QStringLiteral("报刊第%1号").arg(orders).toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crash_safety.moc"
