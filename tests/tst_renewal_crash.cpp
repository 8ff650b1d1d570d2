// A renewal killed with SIGKILL at random moments: the file holds either the
// old year in the order list and nothing in the history, or the whole
// renewal (the old year in the history, the renewed rows in the list), never
// a part of it, and it passes the engine's integrity check.
#include "catalogue/CatalogueBuilder.h"
#include "common/Clock.h"
#include "orders/PeriodRules.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/ChildRun.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

// Measures an undisturbed renewal and a dry run first, then uses the two times to aim ten kills at
// the writing phase. Each round starts from a new copy of one prepared file, so no round sees what
// an earlier kill left.
class TestRenewalCrash : public QObject {
    Q_OBJECT

    static constexpr int codes = 300;
    // Spread over 320 codes, of which the catalogue has only the first 300. C-300 to C-319 get 18
    // orders each, so 360 rows have no catalogue entry.
    static constexpr int orders = 6000;

    // Gives -1 when the query yields no row, a value no count(*) can have.
    static qint64 count(const Connection& c, const QString& sql)
    {
        Statement st(c.handle(), sql);
        return st.step() ? st.int64(0) : -1;
    }

    // Asks the schema table first, because selecting from a table that does not exist is an error
    // in SQLite.
    static bool hasTable(const Connection& c, const QString& name)
    {
        return count(c, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='%1'")
                            .arg(name)) == 1;
    }

private Q_SLOTS:
    void renew_killedAtRandomMoments_oldStateOrNewNeverHalf()
    {
        const int newYear = PeriodRules::subscriptionYear(QDate::currentDate());
        const int oldYear = newYear - 1;
        TestDatabase t;
        QString post = TestDatabase::header(0) + QLatin1Char('\n');
        // The yearly price is twelve months plus 1, from 121 for i = 0 up to 193, so none equals
        // the 120 stored in the orders.
        for (int i = 0; i < codes; ++i)
            post += QStringLiteral("C-%1,报刊%1,北京,综合,月,5,%2,%3,,月刊,报纸,CN 11-0001\n")
                        .arg(i)
                        .arg(10 + i % 7)
                        .arg(12 * (10 + i % 7) + 1);
        t.writeCsv(QStringLiteral("POST"), post);
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        const QString password = ChildRun::iniPassword();
        // Kept outside the work folder, so the commands only ever touch copies of it.
        const QString pristine = QDir(t.dir.path()).filePath(QStringLiteral("pristine.gdb"));
        CatalogueBuilder::build(t.csvDir(), pristine, password, true);
        {
            Connection c;
            c.open(pristine, password);
            // One transaction around all 6000 inserts; without it SQLite would commit each row
            // separately, which is far slower.
            Connection::Transaction tx(c);
            Statement st(c.handle(), QStringLiteral("INSERT INTO tOrder VALUES (?,?,?,0,?,?,?,?)"));
            for (int i = 0; i < orders; ++i) {
                // A statement that has been stepped must be reset before new values can be bound.
                st.reset();
                // For i = 4 this is code C-4 with 1 + 4 % 3 = 2 copies and an amount of 240.
                st.bindAll({QStringLiteral("C-%1").arg(i % (codes + 20)), QStringLiteral("报刊"),
                            1 + i % 3, QStringLiteral("%1.01.01-12.31").arg(oldYear), 120.0, 10.0,
                            120.0 * (1 + i % 3)});
                st.run();
            }
            tx.commit();
        }
        const QString folder = QDir(t.dir.path()).filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QStringLiteral("vedosys.gdb"));
        const QStringList args{QStringLiteral("renew"), QStringLiteral("--folder"), folder};
        // QFile::copy refuses to overwrite, so the old file has to go first. The journal goes too:
        // SQLite could otherwise roll a killed run's leftover journal back into the new copy.
        const auto fresh = [&] {
            QFile::remove(file);
            QFile::remove(file + QStringLiteral("-journal"));
            return QFile::copy(pristine, file);
        };

        QVERIFY(fresh());
        QElapsedTimer timer;
        timer.start();
        const ChildRun::Result whole = ChildRun::run(QStringLiteral(VEDOSYS_CLI), args, folder);
        const qint64 fullMs = timer.elapsed();
        QVERIFY2(whole.code == 0, qPrintable(whole.err));
        // Taken from the undisturbed run instead of being calculated, then used as the expected
        // size of the new state.
        qint64 renewedRows = 0;
        {
            Connection c;
            c.open(file, password);
            renewedRows = count(c, QStringLiteral("SELECT count(*) FROM tOrder"));
        }
        // Less than the full number proves that orders without a catalogue entry were left out, so
        // the two allowed states also differ in row count.
        QVERIFY(renewedRows > 0 && renewedRows < orders);
        // The same without posting: the kills are aimed at the time after the
        // report, when the rows are being written.
        QVERIFY(fresh());
        timer.restart();
        QCOMPARE(ChildRun::run(QStringLiteral(VEDOSYS_CLI),
                               args + QStringList{QStringLiteral("--dry-run")}, folder)
                     .code,
                 0);
        const qint64 reportMs = timer.elapsed();

        const quint32 seed = QRandomGenerator::global()->generate();
        // Logged because the same seed repeats the random sequence, though the delays also depend
        // on the two measured times.
        qInfo("seed %u, an undisturbed renewal takes %lld ms, its report alone %lld ms", seed,
              fullMs, reportMs);
        QRandomGenerator random(seed);
        int oldStates = 0, newStates = 0;
        for (int round = 0; round < 10; ++round) {
            QVERIFY(fresh());
            QProcess child;
            child.setWorkingDirectory(folder);
            child.start(QStringLiteral(VEDOSYS_CLI), args);
            QVERIFY(child.waitForStarted());
            // Starts a little before the report would end. With a report of 500 ms and a full run
            // of 900 ms the delay lies between 400 and 949 ms. The extra 50 ms lets some kills
            // come after the work is done, and qMax keeps the range from being empty when the two
            // times are close.
            const qint64 from = reportMs * 8 / 10;
            QThread::msleep(ulong(random.bounded(from, qMax<qint64>(from + 1, fullMs + 50))));
            child.kill(); // SIGKILL
            // The child must be gone before the file is opened here and before the next round
            // replaces it.
            QVERIFY(child.waitForFinished());

            Connection c;
            // SQLite rolls an interrupted transaction back from its journal when the file is next
            // read, so the checks see the recovered state, as the next user of the file would.
            c.open(file, password);
            {
                // A sound database answers with the single row "ok"; otherwise the rows describe
                // the problems.
                Statement check(c.handle(), QStringLiteral("PRAGMA integrity_check"));
                QVERIFY(check.step());
                QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
            }
            // The period text begins with the year, as in 2011.01.01-12.31, so its first four
            // characters tell old rows from new.
            const qint64 oldInList = count(
                c, QStringLiteral("SELECT count(*) FROM tOrder WHERE substr(\"订期\",1,4)='%1'")
                       .arg(oldYear));
            const qint64 newInList = count(
                c, QStringLiteral("SELECT count(*) FROM tOrder WHERE substr(\"订期\",1,4)='%1'")
                       .arg(newYear));
            // A missing history table counts as zero archived rows, since a run killed early may
            // not have created it.
            const qint64 archived =
                hasTable(c, QStringLiteral("OrderHistory"))
                    ? count(c, QStringLiteral("SELECT count(*) FROM OrderHistory"))
                    : 0;
            // Only the full 6000 counts as the old state. With even one old row missing, the other
            // branch demands that none is left.
            if (oldInList == orders) {
                QCOMPARE(newInList, qint64(0));
                QCOMPARE(archived, qint64(0));
                ++oldStates;
            } else {
                QCOMPARE(oldInList, qint64(0));
                QCOMPARE(newInList, renewedRows);
                // All 6000 orders are archived, including those without a catalogue entry that
                // were not renewed.
                QCOMPARE(archived, qint64(orders));
                ++newStates;
            }
        }
        // Reported but not checked, because how the kills split between the two states depends on
        // timing.
        qInfo("after 10 kills: %d times the old state, %d times the new", oldStates, newStates);
    }
};

QTEST_GUILESS_MAIN(TestRenewalCrash)
#include "tst_renewal_crash.moc"
