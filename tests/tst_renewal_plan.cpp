#include "common/TemporaryFolder.h"
#include "renewal/OrderHistory.h"
#include "renewal/Renewal.h"
#include "renewal/RenewalReport.h"
#include "store/Connection.h"
#include "store/OrderSerial.h"
#include "store/RowChangedError.h"
#include "store/Statement.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QtTest>
#include <memory>

// A renewal plan kept in a scratch file: the report read a window at a time
// is the same list in the same order, posting many chunks moves every order
// or none, the scratch file goes with the plan, and undo puts an order whose
// place was taken after the last row.
class TestRenewalPlan : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<Connection> c;
    const QDate day{2011, 10, 20};

    static QString row(const QString& code, const QString& annual)
    {
        return QStringLiteral("%1,报刊%1,北京,综合,月,5,0,%2,,月刊,报纸,CN 11-0001")
            .arg(code, annual);
    }

    // Codes 1-0 to 1-(codes-1) in the catalogues of kinds 0 and 2.
    void open(int codes)
    {
        QStringList post, foreign;
        for (int i = 0; i < codes; ++i) {
            post << row(QStringLiteral("1-%1").arg(i), QString::number(120 + i));
            foreign << row(QStringLiteral("1-%1").arg(i), QString::number(300 + i)) +
                           QStringLiteral(",0000-0000");
        }
        t->build(post, {}, foreign);
        c = std::make_unique<Connection>();
        c->open(t->dbPath(), TestDatabase::password());
        OrderSerial::ensure(*c);
    }

    void addOrders(int count, int codes, int kind = 0)
    {
        Connection::Transaction tx(*c);
        Statement st(c->handle(), QStringLiteral("INSERT INTO tOrder VALUES (?,?,?,?,?,?,?,?)"));
        for (int n = 0; n < count; ++n) {
            st.reset();
            st.bindAll({QStringLiteral("1-%1").arg(n % codes), QStringLiteral("旧名%1").arg(n),
                        1 + n % 3, kind, QStringLiteral("2011.01.01-12.31"), 100.0, 0.0,
                        100.0 * (1 + n % 3)});
            st.run();
        }
        tx.commit();
    }

    qint64 count(const QString& sql) const
    {
        Statement st(c->handle(), sql);
        return st.step() ? st.int64(0) : -1;
    }

    QStringList dump() const
    {
        QStringList out;
        for (const QString& q : {QStringLiteral("SELECT rowid, * FROM tOrder ORDER BY rowid"),
                                 QStringLiteral("SELECT name FROM sqlite_master ORDER BY name")}) {
            Statement st(c->handle(), q);
            while (st.step()) {
                QStringList cells;
                for (int col = 0; col < st.columnCount(); ++col)
                    cells << st.value(col).toString();
                out << cells.join(QLatin1Char('|'));
            }
        }
        return out;
    }

    QStringList attached() const
    {
        QStringList names;
        Statement st(c->handle(), QStringLiteral("PRAGMA database_list"));
        while (st.step())
            names << st.value(1).toString();
        return names;
    }

    Renewal::Plan plan() const
    {
        return Renewal::plan(*c, day, Renewal::Months::WholeYear, QLatin1Char('.'));
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<TestDatabase>();
        // Scratch files go to a temporary directory of the test's own.
        QVERIFY(QDir(t->dir.path()).mkpath(QStringLiteral("tmp")));
        qputenv("TMPDIR", QDir(t->dir.path()).filePath(QStringLiteral("tmp")).toUtf8());
    }
    void cleanup()
    {
        c.reset();
        t.reset();
        qunsetenv("TMPDIR");
    }

    void report_readInSmallWindowsAnyOrder_sameRowsAsOneWindow()
    {
        open(5);
        // Kind 2 orders before the kind 0 ones, codes 1-5 to 1-7 gone: the
        // report lists renewed kind 0, then kind 2, then the rest, each in the
        // order list's order.
        addOrders(3, 8, 2);
        addOrders(17, 8, 0);
        const Renewal::Plan p = plan();
        QCOMPARE(p.lines.size(), 20);
        const RenewalReport::Rows whole(p, 1000);
        const RenewalReport::Rows windowed(p, 3);
        QCOMPARE(windowed.rowCount(), whole.rowCount());
        QCOMPARE(whole.rowCount(), 20 + 2 + 1); // two subtotals and the total

        QStringList expected;
        for (int kind : {0, 2}) {
            for (int i = 0; i < p.lines.size(); ++i) {
                const Renewal::Line l = p.lines.at(i);
                if (l.renewed && l.kind == kind)
                    expected << l.title;
            }
        }
        for (int i = 0; i < p.lines.size(); ++i) {
            const Renewal::Line l = p.lines.at(i);
            if (!l.renewed)
                expected << l.title;
        }
        QCOMPARE(expected.size(), 20);
        // Backwards through the small windows: every window is read again.
        for (int r = whole.rowCount() - 1; r >= 0; --r) {
            for (const GridColumn& col : RenewalReport::columns())
                QCOMPARE(windowed.value(r, col.field), whole.value(r, col.field));
            if (r < 20)
                QCOMPARE(whole.value(r, QStringLiteral("报刊名称")).toString(), expected.at(r));
        }
        QCOMPARE(windowed.windowsRead(), 7);
        QCOMPARE(whole.value(22, QStringLiteral("报刊代号")).toString(), QStringLiteral("合计"));
        QVERIFY(!whole.value(23, QStringLiteral("报刊代号")).isValid());
    }

    void plan_dropped_scratchFileDetachedAndRemoved()
    {
        open(3);
        addOrders(4, 3);
        const QStringList before = attached();
        QString folder;
        // More plans than the engine attaches at once, one after the other,
        // as the dialog makes one per choice.
        for (int i = 0; i < 12; ++i) {
            const Renewal::Plan p = plan();
            QCOMPARE(attached().size(), before.size() + 1);
            Statement st(c->handle(), QStringLiteral("PRAGMA database_list"));
            while (st.step()) {
                if (!before.contains(st.value(1).toString()))
                    folder = QFileInfo(st.value(2).toString()).absolutePath();
            }
            QVERIFY(QFileInfo(folder).isDir());
            // The lines are written, and not as plain text: no engine header,
            // no title of an order.
            QFile scratch(QDir(folder).filePath(QStringLiteral("plan.db")));
            QVERIFY(scratch.open(QIODevice::ReadOnly));
            const QByteArray bytes = scratch.readAll();
            QVERIFY(bytes.size() > 0);
            QVERIFY(!bytes.startsWith("SQLite format 3"));
            QVERIFY(!bytes.contains(QStringLiteral("旧名").toUtf8()));
            QVERIFY(!bytes.contains("2011.01.01-12.31"));
            QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                     QFileDevice::Permissions());
        }
        QCOMPARE(attached(), before);
        QVERIFY(!QFileInfo::exists(folder));
    }

    void plan_leftoverOfKilledRun_removedLiveOneKept()
    {
        open(2);
        addOrders(3, 2);
        const QDir tmp(QDir::tempPath());
        const TemporaryFolder::Owner me = TemporaryFolder::self();
        // A run killed before it removed its folder: this process id, but a
        // process started at another time; and a live run (this one).
        const QString killed = QString::fromLocal8Bit(
            TemporaryFolder::nameFor("renewal-plan", {me.pid, me.startTime + 1}, "killed"));
        const QString live =
            QString::fromLocal8Bit(TemporaryFolder::nameFor("renewal-plan", me, "live"));
        for (const QString& name : {killed, live}) {
            QVERIFY(tmp.mkdir(name));
            QFile f(tmp.filePath(name + QStringLiteral("/plan.db")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        {
            const Renewal::Plan p = plan();
        }
        QVERIFY(!tmp.exists(killed));
        QVERIFY(tmp.exists(live));
        // Nothing else of the plan is left.
        QCOMPARE(tmp.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{live});
    }

    void post_manyChunks_everyOrderOrNone_data()
    {
        QTest::addColumn<int>("changedRow"); // rowid changed by another program; 0: none
        QTest::newRow("nothing changed") << 0;
        QTest::newRow("first chunk") << 1;
        QTest::newRow("later chunk") << 2100;
        QTest::newRow("last order") << 2500;
    }

    void post_manyChunks_everyOrderOrNone()
    {
        QFETCH(int, changedRow);
        open(40);
        addOrders(2500, 45); // codes 1-40 to 1-44 gone
        const QStringList original = dump();
        const Renewal::Plan p = plan();
        QCOMPARE(p.lines.size(), 2500);
        if (changedRow > 0) {
            Connection other;
            other.open(t->dbPath(), TestDatabase::password());
            other.exec(
                QStringLiteral("UPDATE tOrder SET \"金额\" = \"金额\" + 0.5 WHERE rowid = %1")
                    .arg(changedRow));
            const QStringList changed = dump();
            QVERIFY_THROWS_EXCEPTION(RowChangedError, Renewal::apply(*c, p));
            QCOMPARE(dump(), changed);
            return;
        }
        Renewal::apply(*c, p);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderHistory")), 2500);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tOrder")), p.overall.renewed);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RenewalAdded")), p.overall.renewed);
        // Every new row is recorded with its own serial and the values it holds.
        QCOMPARE(count(QStringLiteral(
                     "SELECT count(*) FROM RenewalAdded a JOIN order_serial s ON s.serial = "
                     "a.serial JOIN tOrder o ON o.rowid = s.row WHERE o.\"订期\" = a.\"订期\" AND "
                     "o.\"金额\" = a.\"金额\" AND o.\"报刊代号\" = a.\"报刊代号\"")),
                 p.overall.renewed);
        // In the old orders' order, archived as read.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderHistory h JOIN OrderHistory n "
                                      "ON n.rowid = h.rowid + 1 WHERE n.source_row <= "
                                      "h.source_row")),
                 0);
        const auto last = OrderHistory::lastRenewal(*c);
        QVERIFY(last);
        OrderHistory::undo(*c, last->id);
        QCOMPARE(dump().mid(0, 2500), original.mid(0, 2500));
    }

    void undo_oldPlaceTaken_orderComesBackAfterTheLast()
    {
        open(1);
        // 1-0 is renewed, 1-9 is gone from the catalogue.
        {
            Statement st(c->handle(),
                         QStringLiteral("INSERT INTO tOrder VALUES (?,?,1,0,'2011.01.01-12.31',120,"
                                        "10,120)"));
            for (const QString& code : {QStringLiteral("1-0"), QStringLiteral("1-9")}) {
                st.reset();
                st.bindAll({code, code});
                st.run();
            }
        }
        Renewal::apply(*c, plan());
        // The renewed row took rowid 1; another program's order of another
        // year now takes rowid 2, the place 1-9 had.
        c->exec(QStringLiteral(
            "INSERT INTO tOrder VALUES ('5-5','别的',1,0,'2010.01.01-12.31',10,0,10)"));
        QCOMPARE(count(QStringLiteral("SELECT rowid FROM tOrder WHERE \"报刊代号\"='5-5'")), 2);
        const auto last = OrderHistory::lastRenewal(*c);
        QVERIFY(last);
        OrderHistory::undo(*c, last->id);
        QCOMPARE(count(QStringLiteral("SELECT rowid FROM tOrder WHERE \"报刊代号\"='1-0' AND "
                                      "\"订期\" LIKE '2011%'")),
                 1);
        QCOMPARE(count(QStringLiteral("SELECT rowid FROM tOrder WHERE \"报刊代号\"='1-9'")), 3);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tOrder")), 3);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderHistory")), 0);
    }
};

QTEST_GUILESS_MAIN(TestRenewalPlan)
#include "tst_renewal_plan.moc"
