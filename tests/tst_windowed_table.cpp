// Orders offered to the writers a window at a time: the same rows and values
// as the whole filtered list, in any order of access, and a list changed by
// another program while it is read is refused rather than mixed.
#include "common/AppError.h"
#include "store/Connection.h"
#include "store/DataSet.h"
#include "store/Database.h"
#include "store/WindowedTable.h"
#include "support/TestDatabase.h"

#include <QRandomGenerator>
#include <QtTest>
#include <sqlcipher/sqlite3.h>

// Checks a table read in windows against the filtered data set over the same orders, then against
// writes made while it is being read. Each test builds its own database through OrdersFixture,
// whose orders are all in place before ordersOfKind makes a windowed list on the same connection.
// Order i gets kind i % 3 and code C-i, so row r of kind k should be C-(3r + k). The later tests
// rely on that formula for the rows they expect.
class TestWindowedTable : public QObject {
    // A database with `n` orders over the three kinds (see addOrders).
    struct OrdersFixture {
        // Declared before db so that it is destroyed after it: the connection is gone before the
        // folder holding its file is.
        TestDatabase t;
        Database db;
        explicit OrdersFixture(int n)
        {
            // The order matters: the file has to exist before db opens it, and the orders are
            // inserted through the opened connection.
            t.build({});
            db.open(t.dir.path(), TestDatabase::password());
            addOrders(db, n);
        }
    };

    Q_OBJECT

    static const QStringList& fields()
    {
        static const QStringList f = {QStringLiteral("报刊代号"), QStringLiteral("报刊名称"),
                                      QStringLiteral("份数"),     QStringLiteral("报刊类型"),
                                      QStringLiteral("订期"),     QStringLiteral("全年价"),
                                      QStringLiteral("月价"),     QStringLiteral("金额")};
        return f;
    }

    // `n` orders over the three kinds; every seventh has null fields.
    static void addOrders(Database& db, int n)
    {
        // One transaction for all the inserts, as thousands of rows would otherwise each pay for a
        // commit of their own.
        Connection::Transaction t(db.connection);
        for (int i = 0; i < n; ++i) {
            // Fills two columns at once, 金额 and 订期. Order 3 gets 3.5 and 'P3'; order 7 gets NULL
            // for both, so null values are compared too.
            const QString nulls =
                i % 7 == 0 ? QStringLiteral("NULL, NULL") : QStringLiteral("%1.5, 'P%1'").arg(i);
            db.connection.exec(
                QStringLiteral("INSERT INTO tOrder (\"报刊代号\", \"报刊类型\", \"份数\", "
                               "\"金额\", \"订期\", \"报刊名称\", \"全年价\") "
                               "VALUES ('C-%1', %2, %3, %4, '报刊%1', %5)")
                    .arg(i)
                    .arg(i % 3)
                    .arg(i % 11)
                    .arg(nulls)
                    .arg(i * 0.25));
        }
        t.commit();
    }

    // The kind is bound to the placeholder as a 64-bit integer. windowRows sets how many rows one
    // read fetches.
    static WindowedTable ordersOfKind(Database& db, int kind, int windowRows)
    {
        return WindowedTable(db.connection, QStringLiteral("tOrder"),
                             QStringLiteral("\"报刊类型\" = ?"), {qint64(kind)}, windowRows);
    }

private Q_SLOTS:
    void windows_anySizeAndAccessOrder_sameRowsAsFilteredList_data()
    {
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("windowRows");
        QTest::addColumn<QString>("access");
        for (const QString& access :
             {QStringLiteral("forward"), QStringLiteral("backward"), QStringLiteral("random")}) {
            QTest::addRow("1 row per window, %s", qPrintable(access)) << 50 << 1 << access;
            QTest::addRow("7 rows, %s", qPrintable(access)) << 200 << 7 << access;
            // 96 orders give 32 per kind, exactly two windows of 16 with no partial one at the
            // end. The 7-row case ends in a partial window: 67 rows are nine windows and 4 rows.
            QTest::addRow("rows a multiple of the window, %s", qPrintable(access))
                << 96 << 16 << access;
            QTest::addRow("default window, %s", qPrintable(access))
                << 4000 << WindowedTable::defaultWindowRows << access;
        }
        // With an empty list the row loop never runs, which leaves the count, the field kinds and
        // the out-of-range reads to be checked.
        QTest::addRow("no orders") << 0 << 16 << QStringLiteral("forward");
    }

    void windows_anySizeAndAccessOrder_sameRowsAsFilteredList()
    {
        QFETCH(int, orders);
        QFETCH(int, windowRows);
        QFETCH(QString, access);
        OrdersFixture f(orders);
        Database& db = f.db;
        db.orders.openTable(QStringLiteral("tOrder"));
        for (int kind = 0; kind < 3; ++kind) {
            db.orders.setFilter(QStringLiteral("报刊类型"), kind);
            db.orders.setFiltered(true);
            const WindowedTable windowed = ordersOfKind(db, kind, windowRows);
            QCOMPARE(windowed.rowCount(), db.orders.recordCount());
            const int n = windowed.rowCount();
            std::vector<int> order(static_cast<size_t>(n));
            for (int r = 0; r < n; ++r)
                order[size_t(r)] = access == QLatin1String("backward") ? n - 1 - r : r;
            // The shuffle differs from run to run, so a failure here may not repeat with the same
            // order.
            if (access == QLatin1String("random"))
                std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
            for (const int r : order) {
                for (const QString& f : fields())
                    QCOMPARE(windowed.value(r, f), db.orders.value(r, f));
            }
            for (const QString& f : fields())
                QCOMPARE(windowed.fieldKind(f), db.orders.fieldKind(f));
            // Row n is one past the end and must give an invalid value, not an error. For the
            // empty list this is row 0.
            QCOMPARE(windowed.value(n, fields().first()), QVariant());
            QCOMPARE(windowed.value(0, QStringLiteral("no such field")), QVariant());
            QCOMPARE(windowed.fieldKind(QStringLiteral("no such field")), FieldKind::Missing);
        }
    }

    void windows_sequentialPasses_eachWindowReadOncePerPass()
    {
        OrdersFixture f(3000); // 1,000 of kind 1
        Database& db = f.db;
        const WindowedTable windowed = ordersOfKind(db, 1, 64);
        QCOMPARE(windowed.rowCount(), 1000);
        // Rounds up: 1063 / 64 is 16, that is 15 full windows (960 rows) and a last one of 40.
        const int windows = (1000 + 63) / 64;
        for (int pass = 1; pass <= 2; ++pass) {
            for (int r = 0; r < windowed.rowCount(); ++r) {
                // A page across a window boundary, read band after band: the
                // two windows it needs stay at hand.
                windowed.value(r, QStringLiteral("金额"));
                // At r = 67, in the second window, this reads row 59 in the first. If just one
                // window were kept, the step back and the return to row 68 would each cost another
                // read and break the count below. The r > 64 test keeps out r = 3, which would ask
                // for row -5.
                if (r % 64 == 3 && r > 64)
                    windowed.value(r - 8, QStringLiteral("金额"));
            }
            // The first window comes with the count; every pass after the
            // first starts by reading it again.
            QCOMPARE(windowed.windowsRead(), pass * windows);
        }
    }

    void windows_betweenWindows_noReadTransactionAndOthersMayWrite()
    {
        OrdersFixture f(300);
        Database& db = f.db;
        const WindowedTable windowed = ordersOfKind(db, 0, 10);
        Connection other;
        // No waiting for locks: one still held by the windowed list makes the writes below fail at
        // once instead of after a delay.
        other.setBusyTimeout(0);
        other.open(f.t.dbPath(), TestDatabase::password());
        QCOMPARE(sqlite3_get_autocommit(db.connection.handle()), 1);
        // Autocommit alone is not proof enough: a statement stepped but not finished or reset also
        // keeps a read transaction open. So every prepared statement of the connection is looked
        // at.
        for (sqlite3_stmt* st = sqlite3_next_stmt(db.connection.handle(), nullptr); st;
             st = sqlite3_next_stmt(db.connection.handle(), st))
            QCOMPARE(sqlite3_stmt_busy(st), 0);
        // Another program changes the orders after the first window was read.
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        other.exec(QStringLiteral("DELETE FROM tOrder WHERE \"报刊代号\" = 'C-0'"));
        other.exec(QStringLiteral("COMMIT"));
        // C-0 is already deleted from the file, but row 0 belongs to the window in memory and is
        // still served from there.
        QCOMPARE(windowed.value(0, QStringLiteral("报刊代号")), QVariant(QStringLiteral("C-0")));
        try {
            // Row 50 lies in the sixth window, not yet read. With C-0 gone, the same position now
            // holds C-153 instead of C-150, so reading on would skip an order without notice.
            windowed.value(50, QStringLiteral("报刊代号"));
            QFAIL("a list changed meanwhile was read on");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains(QLatin1String("changed by another program")),
                     qPrintable(e.message()));
        }
    }

    void windows_ownConnectionWritesElsewhere_readsOn()
    {
        // Changes of this program's own connection do not count as another
        // program's (the version only moves for other connections).
        OrdersFixture f(90);
        Database& db = f.db;
        const WindowedTable windowed = ordersOfKind(db, 2, 5);
        db.connection.exec(QStringLiteral("UPDATE KH SET \"电话\" = '1'"));
        // Row 29 is the last of 30 and outside the first window of 5, so the value needs a read
        // after the update. 3 * 29 + 2 gives C-89.
        QCOMPARE(windowed.value(29, QStringLiteral("报刊代号")), QVariant(QStringLiteral("C-89")));
    }
};

QTEST_GUILESS_MAIN(TestWindowedTable)
#include "tst_windowed_table.moc"
