#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueUpdate.h"
#include "common/Clock.h"
#include "renewal/Renewal.h"
#include "store/DataVersion.h"
#include "store/OrderSerial.h"
#include "support/OrderFiles.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace OrderFiles;
using Result = OrderListCommands::Result;

// Two programs on one file, each with its own connection and order list, as
// two windows have them: a change to an order reaches only the row the
// program showed, whatever the other did meanwhile.
class TestOrderIdentity : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    // Declared after t and so destroyed before it, which closes both connections before the test
    // database goes. cleanup() keeps the same order.
    std::unique_ptr<Database> a, b;

    // Builds one catalogue line. The monthly price is a twelfth of the annual one by integer
    // division; the prices used are multiples of 12, so 180 gives 15 and 96 gives 8 with nothing
    // lost.
    static QString row(const QString& code, const QString& title, int annual)
    {
        return QStringLiteral("%1,%2,北京,综合,月,5,%3,%4,,月刊,报纸,CN 11-0001")
            .arg(code, title)
            .arg(annual / 12)
            .arg(annual);
    }

    void openBoth()
    {
        a = std::make_unique<Database>();
        b = std::make_unique<Database>();
        openAsWindow(*a, t->dir.path(), TestDatabase::password());
        openAsWindow(*b, t->dir.path(), TestDatabase::password());
    }

    // A subscribed 1-1 and 84-542; B saw both, unsubscribed 84-542 and
    // subscribed 88-149 and 88-731: 88-149 took 84-542's rowid.
    void otherWindowReplacedLastOrder()
    {
        QCOMPARE(subscribe(*a, QStringLiteral("1-1")), Result::Done);
        QCOMPARE(subscribe(*a, QStringLiteral("84-542")), Result::Done);
        const qint64 oldRowid = rowidOf(a->connection, QStringLiteral("84-542"));
        // b was opened before these orders were made, so it has to read again before it can select
        // one of them.
        b->refreshChanged();
        QVERIFY(selectRow(b->orders, QStringLiteral("84-542")));
        QCOMPARE(OrderListCommands(*b, QLatin1Char('.')).unsubscribe(), Result::Done);
        QCOMPARE(subscribe(*b, QStringLiteral("88-149")), Result::Done);
        QCOMPARE(subscribe(*b, QStringLiteral("88-731")), Result::Done);
        // In a table without AUTOINCREMENT SQLite normally gives a new row the highest rowid plus
        // one. If 84-542 had 2, deleting it frees 2 for 88-149, and 88-731 gets 3. The tests built
        // on this helper mean nothing without the reuse, so it is checked here.
        QCOMPARE(rowidOf(b->connection, QStringLiteral("88-149")),
                 oldRowid); // the rowid was reused
        // a has not refreshed and still shows the deleted 84-542, which is the row the next
        // command is aimed at.
        QCOMPARE(shown(a->orders), (QStringList{"1-1:1", "84-542:1"}));
        QVERIFY(selectRow(a->orders, QStringLiteral("84-542")));
    }

private Q_SLOTS:
    // The fixed day keeps the months open for subscription the same whenever the tests run. The
    // catalogues are built before openBoth(), because the lists are read from them on opening.
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2011, 5, 10), QTime(9, 0)));
        t = std::make_unique<TestDatabase>();
        t->build({row(QStringLiteral("1-1"), QStringLiteral("人民日报"), 180),
                  row(QStringLiteral("84-542"), QStringLiteral("读者"), 120),
                  row(QStringLiteral("88-149"), QStringLiteral("故事会"), 96),
                  row(QStringLiteral("88-731"), QStringLiteral("知音"), 144)});
        openBoth();
    }

    void cleanup()
    {
        a.reset();
        b.reset();
        t.reset();
        Clock::reset();
    }

    void command_afterOtherDeletedAndInserted_refusedFileKeptListReread_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("modify") << QStringLiteral("modify");
        QTest::newRow("unsubscribe") << QStringLiteral("unsubscribe");
        QTest::newRow("clear") << QStringLiteral("clear");
    }

    // Going by rowid alone, modify would set 9 copies on 88-149 and unsubscribe would delete it.
    // The command has to notice that the row is another order by now. Clear is refused as a whole:
    // 1-1 did not change, yet it must still be in the file afterwards.
    void command_afterOtherDeletedAndInserted_refusedFileKeptListReread()
    {
        QFETCH(QString, command);
        otherWindowReplacedLastOrder();
        OrderListCommands commands(*a, QLatin1Char('.'));
        Result result = Result::Done;
        if (command == QLatin1String("modify"))
            result = modify(*a, 9);
        else if (command == QLatin1String("unsubscribe"))
            result = commands.unsubscribe();
        else
            result = commands.clear().result;
        QCOMPARE(result, Result::ChangedElsewhere);
        // The same list serves for both checks: the file keeps exactly what b left, and the
        // refusal has brought a's list into line with it.
        const QStringList file{"1-1:1", "88-149:1", "88-731:1"};
        QCOMPARE(stored(a->connection), file);
        QCOMPARE(shown(a->orders), file);
        // A refused change must not leave the list in the middle of an edit, as the next command
        // starts from this state.
        QCOMPARE(a->orders.state(), DataSet::State::Browse);
        // The list read again is the one changed from now on.
        QVERIFY(selectRow(a->orders, QStringLiteral("88-731")));
        QCOMPARE(modify(*a, 9), Result::Done);
        QCOMPARE(stored(a->connection), (QStringList{"1-1:1", "88-149:1", "88-731:9"}));
        // 144 is the price of 88-731 itself, so the change reached the selected row and left its
        // other data alone.
        QCOMPARE(a->orders.number(QStringLiteral("全年价")), 144.0);
    }

    void modify_rowDeletedElsewhere_refusedNothingWritten()
    {
        QCOMPARE(subscribe(*a, QStringLiteral("84-542")), Result::Done);
        b->refreshChanged();
        QVERIFY(selectRow(b->orders, QStringLiteral("84-542")));
        QCOMPARE(OrderListCommands(*b, QLatin1Char('.')).unsubscribe(), Result::Done);
        // a still shows the order that b deleted. The change must not bring it back as a new row:
        // the file stays empty, and a's list becomes empty as well.
        QCOMPARE(modify(*a, 4), Result::ChangedElsewhere);
        QCOMPARE(stored(a->connection), QStringList());
        QCOMPARE(a->orders.recordCount(), 0);
    }

    void modify_rowChangedElsewhere_otherChangeKeptThenChangedAgain()
    {
        QCOMPARE(subscribe(*a, QStringLiteral("84-542")), Result::Done);
        b->refreshChanged();
        QCOMPARE(modify(*b, 5), Result::Done);
        // It is the same order on both sides, so comparing serials alone would let 9 overwrite the
        // 5 from b. A change in the row's content since a read it is enough for a refusal.
        QCOMPARE(modify(*a, 9), Result::ChangedElsewhere);
        QCOMPARE(stored(a->connection), QStringList{"84-542:5"});
        // Read again, the same order (by its serial) is current and can be changed.
        QCOMPARE(shown(a->orders), QStringList{"84-542:5"});
        QCOMPARE(modify(*a, 9), Result::Done);
        QCOMPARE(stored(a->connection), QStringList{"84-542:9"});
    }

    // A renewal turns each renewed order into its new year's row where it
    // stands, keeping its rowid and serial: a window still showing last
    // year's row must not change the renewed one through that serial.
    void command_afterOtherWindowRenewed_refusedRenewedRowKept_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("modify") << QStringLiteral("modify");
        QTest::newRow("unsubscribe") << QStringLiteral("unsubscribe");
    }

    void command_afterOtherWindowRenewed_refusedRenewedRowKept()
    {
        QFETCH(QString, command);
        QCOMPARE(subscribe(*a, QStringLiteral("84-542"), 2), Result::Done);
        const qint64 rowid = rowidOf(a->connection, QStringLiteral("84-542"));
        Clock::setFixed(QDateTime(QDate(2011, 10, 12), QTime(9, 0)));
        b->refreshChanged();
        Renewal::apply(b->connection, Renewal::plan(b->connection, Clock::today(),
                                                    Renewal::Months::WholeYear, QLatin1Char('.')));
        QCOMPARE(rowidOf(b->connection, QStringLiteral("84-542")), rowid);
        const auto periodStored = [this] {
            Statement st(a->connection.handle(), QStringLiteral("SELECT \"订期\" FROM tOrder"));
            QStringList periods;
            while (st.step())
                periods << st.value(0).toString();
            return periods;
        };
        QCOMPARE(periodStored(), QStringList{QStringLiteral("2012.01.01-12.31")});

        QVERIFY(selectRow(a->orders, QStringLiteral("84-542")));
        const Result result = command == QLatin1String("modify")
                                  ? modify(*a, 9)
                                  : OrderListCommands(*a, QLatin1Char('.')).unsubscribe();
        QCOMPARE(result, Result::ChangedElsewhere);
        QCOMPARE(stored(a->connection), QStringList{"84-542:2"});
        QCOMPARE(periodStored(), QStringList{QStringLiteral("2012.01.01-12.31")});
    }

    void clear_otherAddedOrderMeanwhile_deletesShownKeepsAndShowsNew()
    {
        QCOMPARE(subscribe(*a, QStringLiteral("1-1")), Result::Done);
        QCOMPARE(subscribe(*a, QStringLiteral("84-542")), Result::Done);
        QCOMPARE(subscribe(*b, QStringLiteral("88-149")), Result::Done);
        // An added order does not stop a clear, unlike a shown order that was replaced. The two
        // orders a displayed are deleted; 88-149, which a had not shown, stays in the file and is
        // counted in othersLeft.
        const OrderListCommands::Cleared cleared = OrderListCommands(*a, QLatin1Char('.')).clear();
        QCOMPARE(cleared.result, Result::Done);
        QCOMPARE(cleared.othersLeft, 1);
        QCOMPARE(stored(a->connection), QStringList{"88-149:1"});
        QCOMPARE(shown(a->orders), QStringList{"88-149:1"});
    }

    void subscribe_catalogueRowChangedElsewhere_refusedThenNewPriceStored()
    {
        QCOMPARE(subscribe(*a, QStringLiteral("1-1")), Result::Done);
        QCOMPARE(subscribe(*a, QStringLiteral("88-149")), Result::Done);
        QVERIFY(selectRow(a->orders, QStringLiteral("1-1")));
        QVERIFY(selectRow(a->catalogue(0), QStringLiteral("84-542")));
        // Raises the price from 120 to 150 through b's connection, so the catalogue row current in
        // a is out of date when a subscribes.
        b->connection.exec(
            QStringLiteral("UPDATE POST SET \"全年价\" = 150 WHERE \"报刊代号\" = '84-542'"));
        FakeOrderDialog dialog;
        OrderListCommands commands(*a, QLatin1Char('.'));
        QCOMPARE(commands.subscribe(0, dialog), Result::ChangedElsewhere);
        // The refusal concerns the catalogue: no order is added, and the order list keeps its rows
        // and its current row.
        QCOMPARE(stored(a->connection), (QStringList{"1-1:1", "88-149:1"}));
        QCOMPARE(shown(a->orders), (QStringList{"1-1:1", "88-149:1"}));
        QCOMPARE(a->orders.text(QStringLiteral("报刊代号")),
                 QStringLiteral("1-1")); // still current
        // The catalogue was read again, the same periodical current.
        QCOMPARE(a->catalogue(0).text(QStringLiteral("报刊代号")), QStringLiteral("84-542"));
        QCOMPARE(a->catalogue(0).number(QStringLiteral("全年价")), 150.0);
        // The same command passes now, because the refusal read the catalogue again. The price
        // stored with the order is 150 and not the 120 shown at first.
        QCOMPARE(commands.subscribe(0, dialog), Result::Done);
        QCOMPARE(a->orders.number(QStringLiteral("全年价")), 150.0);
    }

    void serial_lastOrderDeletedAndAnotherInserted_neverReused()
    {
        QCOMPARE(subscribe(*a, QStringLiteral("1-1")), Result::Done);
        const qint64 first = a->orders.serial(0);
        const qint64 rowid = rowidOf(a->connection, QStringLiteral("1-1"));
        QVERIFY(first > 0);
        QCOMPARE(OrderListCommands(*a, QLatin1Char('.')).unsubscribe(), Result::Done);
        QCOMPARE(subscribe(*a, QStringLiteral("84-542")), Result::Done);
        // Deleting the one order left the table empty, so the next order gets the same rowid. The
        // serial has to go up instead, or an order remembered by its number could be taken for a
        // later one.
        QCOMPARE(rowidOf(a->connection, QStringLiteral("84-542")), rowid);
        QVERIFY(a->orders.serial(0) > first);
        // A row another program inserts with plain SQL gets one too.
        b->connection.exec(
            QStringLiteral("INSERT INTO tOrder (\"报刊代号\", \"报刊类型\") VALUES ('x', 0)"));
        // The plain INSERT names no serial, so the number cannot depend on the inserting program's
        // own code.
        QVERIFY(a->refreshChanged().ordersReloaded);
        QCOMPARE(a->orders.recordCount(), 2);
        QVERIFY(a->orders.serial(1) > a->orders.serial(0));
    }

    void open_fileWithoutSerials_givesEveryOrderOneOnceInOneTransaction()
    {
        // An ordinary order to start from. The statements below drop the triggers and tables
        // behind the serials and add two rows, which leaves three orders without one.
        QCOMPARE(subscribe(*a, QStringLiteral("1-1")), Result::Done);
        // A file as programs before serials left it.
        for (const char* sql :
             {"DROP TRIGGER order_serial_insert", "DROP TRIGGER order_serial_delete",
              "DROP TRIGGER order_serial_move", "DROP TABLE order_serial",
              "DROP TABLE schema_version", "INSERT INTO tOrder (\"报刊代号\") VALUES ('old-2')",
              "INSERT INTO tOrder (\"报刊代号\") VALUES ('old-3')"})
            b->connection.exec(QString::fromUtf8(sql));
        // Both windows close first, so that a change of version seen by the watcher can come only
        // from c or d.
        a.reset();
        b.reset();
        Database watcher;
        // openFile() and not open(), so that the version is taken while the serials are still
        // missing. The version the watcher sees changes once another connection has written to the
        // file.
        watcher.openFile(t->dir.path(), TestDatabase::password());
        const qint64 before = DataVersion::of(watcher.connection);
        Database c;
        c.open(t->dir.path(), TestDatabase::password());
        QVERIFY(DataVersion::of(watcher.connection) != before);
        QCOMPARE(c.orders.recordCount(), 3);
        QSet<qint64> serials;
        for (int r = 0; r < 3; ++r)
            serials.insert(c.orders.serial(r));
        // Three different values, with 0 ruled out below: no order was passed over, and no two
        // share a serial.
        QCOMPARE(serials.size(), 3);
        QVERIFY(!serials.contains(0));
        Statement version(
            c.connection.handle(),
            QStringLiteral("SELECT version FROM schema_version WHERE part='order_serial'"));
        QVERIFY(version.step());
        QCOMPARE(version.int64(0), qint64(OrderSerial::version()));
        // Complete now: the next program to open the file writes nothing.
        const qint64 after = DataVersion::of(watcher.connection);
        Database d;
        d.open(t->dir.path(), TestDatabase::password());
        // An unchanged version means that opening the completed file wrote nothing, so the serials
        // are given once and not at each start.
        QCOMPARE(DataVersion::of(watcher.connection), after);
    }

    void refresh_otherDeletedAndInserted_rereadsKeepingCurrentBySerial()
    {
        for (const char* code : {"1-1", "84-542", "88-149"})
            QCOMPARE(subscribe(*a, QString::fromLatin1(code)), Result::Done);
        QVERIFY(selectRow(a->orders, QStringLiteral("84-542")));
        const qint64 current = a->orders.serial(a->orders.currentRow());
        // The three orders a has just made itself do not count as a change from elsewhere.
        QVERIFY(!a->refreshChanged().any); // nothing changed yet
        b->refreshChanged();
        QVERIFY(selectRow(b->orders, QStringLiteral("1-1")));
        QCOMPARE(OrderListCommands(*b, QLatin1Char('.')).unsubscribe(), Result::Done);
        QCOMPARE(subscribe(*b, QStringLiteral("88-731")), Result::Done);
        // isStale() reports that the file has moved on but leaves the list as it is.
        // refreshChanged() reads the list again and ends that state.
        QVERIFY(a->orders.isStale());
        const Database::Refresh r = a->refreshChanged();
        QVERIFY(r.ordersReloaded);
        QVERIFY(r.orderRowKept);
        QCOMPARE(shown(a->orders), (QStringList{"84-542:1", "88-149:1", "88-731:1"}));
        // With 1-1 gone, 84-542 moved from row 1 to row 0. Keeping the row number would have made
        // 88-149 current; the serial finds the same order again.
        QCOMPARE(a->orders.serial(a->orders.currentRow()), current);
        QVERIFY(!a->orders.isStale());
        // The current order deleted elsewhere: not kept, the first one is current.
        QVERIFY(selectRow(b->orders, QStringLiteral("84-542")));
        QCOMPARE(OrderListCommands(*b, QLatin1Char('.')).unsubscribe(), Result::Done);
        const Database::Refresh gone = a->refreshChanged();
        QVERIFY(gone.ordersReloaded);
        QVERIFY(!gone.orderRowKept);
        QCOMPARE(a->orders.currentRow(), 0);
    }

    void catalogue_replacedWhilePageTwoShown_notMixedThenReadFromStart()
    {
        QStringList old, fresh;
        for (int i = 1; i <= 10; ++i)
            old << row(QStringLiteral("C-%1").arg(i), QStringLiteral("旧%1").arg(i), 120);
        fresh << row(QStringLiteral("N-1"), QStringLiteral("新"), 240)
              << row(QStringLiteral("N-2"), QStringLiteral("新"), 240);
        for (int i = 1; i <= 10; ++i)
            fresh << row(QStringLiteral("C-%1").arg(i), QStringLiteral("新%1").arg(i), 240);
        a.reset();
        b.reset();
        t->build(old);
        Database w;
        w.catalogue(0).setPageSize(4);
        openAsWindow(w, t->dir.path(), TestDatabase::password());
        DataSet& c = w.catalogue(0);
        QCOMPARE(c.fetchMore(), 4);
        QCOMPARE(c.recordCount(), 8);
        c.setCurrentRow(5); // C-6
        QSignalSpy changed(&c, &DataSet::changedElsewhere);
        t->writeCsv(QStringLiteral("POST"), TestDatabase::header(0) + QLatin1Char('\n') +
                                                fresh.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        CatalogueUpdate::run(t->dbPath(), TestDatabase::password(), t->csvDir(),
                             CatalogueBuilder::importOptions());
        QCOMPARE(c.fetchMore(), 0);
        QCOMPARE(c.recordCount(), 8);
        for (int r = 0; r < c.recordCount(); ++r)
            QCOMPARE(c.value(r, QStringLiteral("全年价")).toDouble(), 120.0);
        QVERIFY(changed.wait(2000));
        QCOMPARE(changed.size(), 1);
        const Database::Refresh refresh = w.refreshChanged();
        QVERIFY(refresh.catalogueReloaded[0]);
        QVERIFY(refresh.catalogueRowKept[0]);
        QCOMPARE(c.text(QStringLiteral("报刊代号")), QStringLiteral("C-6"));
        QCOMPARE(c.value(0, QStringLiteral("报刊代号")).toString(), QStringLiteral("N-1"));
        c.fetchAll();
        QCOMPARE(c.recordCount(), 12);
        for (int r = 0; r < c.recordCount(); ++r)
            QCOMPARE(c.value(r, QStringLiteral("全年价")).toDouble(), 240.0);
    }
};

// The two programs are played by Database objects without windows, so no GUI application is
// needed. The event loop that the signal needs runs inside QSignalSpy::wait().
QTEST_GUILESS_MAIN(TestOrderIdentity)
#include "tst_order_identity.moc"
