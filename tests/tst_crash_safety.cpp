// A program killed while it posts orders: a child posts orders in a loop
// through the real store and is killed with SIGKILL at a random moment, again
// and again. After every kill the database must pass SQLite's integrity check
// and hold every order whose post() had returned (the child prints its number
// then), plus at most the one it was posting.
#include "store/Database.h"
#include "store/Statement.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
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
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crash_safety.moc"
