#include "common/Clock.h"
#include "customer/CustomerUndo.h"
#include "orders/OrderUndo.h"
#include "store/Database.h"
#include "store/StoredSchema.h"
#include "support/FakeDialogs.h"
#include "support/RawRows.h"
#include "support/TestDatabase.h"

#include <QtTest>

// Each order command taken back and made again without a window, the file
// compared bit for bit; and a take-back refused after another connection
// changed the rows.
class TestOrderUndo : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<Database> db;
    std::unique_ptr<OrderListCommands> commands;
    std::unique_ptr<OrderUndo> undo;
    FakeOrderDialog dialog;

    QList<QVariantList> rows()
    {
        return rawRows(t->dbPath(), TestDatabase::password(), orderRowsSql());
    }

    void addOrder(int kind, const QString& code, int copies, double amount)
    {
        DataSet& o = db->orders;
        o.setFiltered(false);
        o.append();
        o.setField(StoredSchema::code, code);
        o.setField(StoredSchema::title, QStringLiteral("刊") + code);
        o.setField(StoredSchema::copies, copies);
        o.setField(StoredSchema::kind, kind);
        o.setField(StoredSchema::period, QStringLiteral("2011.10.01-12.31"));
        o.setField(StoredSchema::annualPrice, 120.0);
        o.setField(StoredSchema::monthlyPrice, 10.0);
        o.setField(StoredSchema::amount, amount);
        o.post();
        o.setFiltered(true);
    }

    // Another program: changes the copies of every order of `code`.
    void otherProgramSetsCopies(const QString& code, int copies)
    {
        Connection c;
        c.open(t->dbPath(), TestDatabase::password());
        Statement st(c.handle(), QStringLiteral("UPDATE tOrder SET 份数=? WHERE 报刊代号=?"));
        st.bind(1, copies);
        st.bind(2, code);
        st.run();
    }

    std::optional<OrderChange> run(const QString& command)
    {
        std::optional<OrderChange> change;
        if (command == QLatin1String("subscribe")) {
            db->postCatalogue.setCurrentRow(1);
            if (undo->subscribe(0, dialog, change) != OrderUndo::Result::Done)
                return std::nullopt;
        } else if (command == QLatin1String("unsubscribe")) {
            db->orders.setCurrentRow(1);
            if (undo->unsubscribe(change) != OrderUndo::Result::Done)
                return std::nullopt;
        } else if (command == QLatin1String("modify")) {
            db->orders.setCurrentRow(1);
            dialog.whileShown = [](FakeOrderDialog& d) {
                d.texts[OrderDialogPort::Copies] = QStringLiteral("7");
                d.texts[OrderDialogPort::StartMonth] = QStringLiteral("3");
            };
            if (undo->modify(0, dialog, change) != OrderUndo::Result::Done)
                return std::nullopt;
        } else {
            if (undo->clear(change).result != OrderUndo::Result::Done)
                return std::nullopt;
        }
        return change;
    }

private Q_SLOTS:
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2011, 9, 1), QTime(9, 0)));
        t = std::make_unique<TestDatabase>();
        t->build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065"),
                  QStringLiteral("82-421,读者,兰州,文学,月,5,10,120,,半月刊,期刊,CN 62-1118")});
        db = std::make_unique<Database>();
        db->open(t->dir.path(), TestDatabase::password());
        db->orders.setFilter(StoredSchema::kind, 0);
        db->orders.setFiltered(true);
        db->postCatalogue.openTable(StoredSchema::postTable);
        commands = std::make_unique<OrderListCommands>(*db, QLatin1Char('.'));
        undo = std::make_unique<OrderUndo>(*db, *commands);
        dialog = FakeOrderDialog();
        // Amounts whose bits a decimal round trip would change.
        addOrder(0, QStringLiteral("1-1"), 2, 0.1 + 0.2);
        addOrder(0, QStringLiteral("5-5"), 1, 1.0 / 3.0);
        addOrder(1, QStringLiteral("ZB1"), 1, 180);
        addOrder(0, QStringLiteral("6-6"), 3, 2.0 / 3.0);
    }
    void cleanup()
    {
        undo.reset();
        commands.reset();
        db.reset();
        t.reset();
        Clock::reset();
    }

    void undoRedo_restoresRowsBitForBit_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("订阅") << "subscribe";
        QTest::newRow("退订") << "unsubscribe";
        QTest::newRow("修改") << "modify";
        QTest::newRow("清空") << "clear";
    }
    void undoRedo_restoresRowsBitForBit()
    {
        QFETCH(QString, command);
        const auto before = rows();
        std::optional<OrderChange> change = run(command);
        QVERIFY(change);
        const auto after = rows();
        QVERIFY(!rawDifference(before, after).isEmpty());

        QCOMPARE(undo->undo(*change), OrderUndo::Result::Done);
        QCOMPARE(rawDifference(rows(), before), QString());
        QCOMPARE(undo->redo(*change), OrderUndo::Result::Done);
        QCOMPARE(rawDifference(rows(), after), QString());
        // The redo's new serials are the ones the next undo names.
        QCOMPARE(undo->undo(*change), OrderUndo::Result::Done);
        QCOMPARE(rawDifference(rows(), before), QString());
        // The data set shows the file again.
        QCOMPARE(db->orders.recordCount(), 3);
    }

    void serials_neverGivenOutAgain()
    {
        std::optional<OrderChange> change = run(QStringLiteral("unsubscribe"));
        QVERIFY(change);
        const qint64 old = change->before.front().serial;
        QCOMPARE(undo->undo(*change), OrderUndo::Result::Done);
        const qint64 restored = change->before.front().serial;
        QVERIFY(restored > old);
        QCOMPARE(StoredOrders::bySerial(db->connection, old), std::nullopt);
        QVERIFY(StoredOrders::bySerial(db->connection, restored));
    }

    // Another program changed a row the change left: taking it back (or
    // making it again) writes nothing and leaves the other program's value.
    void changedElsewhere_refused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("undoFirst"); // refuse the redo after an undo
        QTest::addColumn<QString>("code");
        QTest::newRow("订阅 undone") << "subscribe" << false << "82-421";
        QTest::newRow("修改 undone") << "modify" << false << "5-5";
        QTest::newRow("退订 redone") << "unsubscribe" << true << "5-5";
        QTest::newRow("清空 redone") << "clear" << true << "6-6";
    }
    void changedElsewhere_refused()
    {
        QFETCH(QString, command);
        QFETCH(bool, undoFirst);
        QFETCH(QString, code);
        std::optional<OrderChange> change = run(command);
        QVERIFY(change);
        if (undoFirst)
            QCOMPARE(undo->undo(*change), OrderUndo::Result::Done);
        otherProgramSetsCopies(code, 99);
        const auto changed = rows();
        const OrderUndo::Result r = undoFirst ? undo->redo(*change) : undo->undo(*change);
        QCOMPARE(r, OrderUndo::Result::ChangedElsewhere);
        QCOMPARE(rawDifference(rows(), changed), QString());
        // The list was read again: it shows the other program's copies.
        bool shown = false;
        for (int row = 0; row < db->orders.recordCount(); ++row)
            if (db->orders.value(row, StoredSchema::code).toString() == code)
                shown = db->orders.value(row, StoredSchema::copies).toInt() == 99;
        QVERIFY(shown);
    }

    // 清空 taken back: each row at its old rowid unless another program put
    // a row there meanwhile, then last; values bit for bit, new serials.
    void undoClear_rowsWhereTheyWere_data()
    {
        QTest::addColumn<QList<int>>("taken"); // positions among the cleared rows
        QTest::newRow("all free") << QList<int>{};
        QTest::newRow("first taken") << QList<int>{0};
        QTest::newRow("last taken") << QList<int>{2};
        QTest::newRow("all taken") << QList<int>{0, 1, 2};
    }
    void undoClear_rowsWhereTheyWere()
    {
        QFETCH(QList<int>, taken);
        std::optional<OrderChange> change = run(QStringLiteral("clear"));
        QVERIFY(change);
        QCOMPARE(change->before.size(), size_t(3));
        const std::vector<StoredOrder> cleared = change->before;
        qint64 topSerial = 0;
        for (const StoredOrder& o : cleared)
            topSerial = qMax(topSerial, o.serial);
        {
            Connection c;
            c.open(t->dbPath(), TestDatabase::password());
            Statement st(c.handle(), QStringLiteral("INSERT INTO tOrder (rowid, 报刊代号, 份数, "
                                                    "报刊类型) VALUES (?, 'OTHER', 1, 0)"));
            for (int i : taken) {
                st.reset();
                st.bind(1, cleared.at(size_t(i)).rowid);
                st.run();
            }
        }
        const auto others = rows();
        qint64 topRow = 0;
        for (const QVariantList& r : others)
            topRow = qMax(topRow, r.at(0).toLongLong());

        QCOMPARE(undo->undo(*change), OrderUndo::Result::Done);
        const auto after = rows();
        QCOMPARE(after.size(), others.size() + 3);
        QSet<qint64> serials;
        for (size_t i = 0; i < cleared.size(); ++i) {
            const StoredOrder& old = cleared[i];
            const StoredOrder& back = change->before[i];
            if (taken.contains(int(i)))
                QVERIFY2(back.rowid > topRow, qPrintable(QString::number(back.rowid)));
            else
                QCOMPARE(back.rowid, old.rowid);
            QVERIFY(back.serial > topSerial);
            serials.insert(back.serial);
            const std::optional<StoredOrder> stored =
                StoredOrders::bySerial(db->connection, back.serial);
            QVERIFY(stored);
            QCOMPARE(stored->rowid, back.rowid);
            QVariantList raw{old.rowid};
            QVariantList rawBack{back.rowid};
            raw << old.values;
            rawBack << stored->values;
            raw[0] = rawBack[0];
            QCOMPARE(rawDifference({rawBack}, {raw}), QString());
        }
        QCOMPARE(serials.size(), 3);
        // Nothing of the undo's own stays in the connection.
        Statement temp(db->connection.handle(),
                       QStringLiteral("SELECT count(*) FROM sqlite_temp_master"));
        QVERIFY(temp.step());
        QCOMPARE(temp.int64(0), qint64(0));
        // And the change names the rows again: made again, the file is as
        // the other program left it.
        QCOMPARE(undo->redo(*change), OrderUndo::Result::Done);
        QCOMPARE(rawDifference(rows(), others), QString());
    }

    // Many rows inserted at once keep each value's type and bits, and two
    // rows that ask for the same rowid do not both get it.
    void writerInsert_rawValues()
    {
        std::vector<StoredOrder> orders(3);
        orders[0].rowid = 500;
        orders[0].values = {QStringLiteral(" 1-1 "),
                            QStringLiteral("刊"),
                            QStringLiteral("12abc"),
                            qint64(0),
                            QVariant(),
                            -0.0,
                            1e300,
                            0.1 + 0.2};
        orders[1].rowid = 500;
        orders[1].values = {QStringLiteral("2-2"),  QString(""), qint64(3), qint64(0),
                            QStringLiteral("2011"), 7.0,         2.0 / 3.0, qint64(42)};
        orders[2].rowid = 0;
        orders[2].values = {QStringLiteral("3-3"),
                            QStringLiteral("x"),
                            qint64(1),
                            qint64(2),
                            QStringLiteral("p"),
                            1.0,
                            0.5,
                            5e-324};
        std::vector<StoredOrder*> pointers{&orders[0], &orders[1], &orders[2]};
        {
            Connection::Transaction tx(db->connection);
            StoredOrders::Writer writer(db->connection);
            writer.insert(pointers);
            tx.commit();
        }
        QCOMPARE(orders[0].rowid, qint64(500));
        QVERIFY(orders[1].rowid != 500 && orders[1].rowid > 0);
        QVERIFY(orders[2].rowid > 0 && orders[2].rowid != orders[1].rowid);
        // Each row as a plain INSERT of the same bound values stores it
        // (the columns' own rules apply to both: an integer in a REAL
        // column is held as a double, -0.0 there as 0).
        Statement plain(db->connection.handle(),
                        QStringLiteral("INSERT INTO tOrder (报刊代号, 报刊名称, 份数, 报刊类型, "
                                       "订期, 全年价, 月价, 金额) VALUES (?,?,?,?,?,?,?,?)"));
        Statement read(db->connection.handle(),
                       QStringLiteral("SELECT 报刊代号, 报刊名称, 份数, 报刊类型, 订期, 全年价, "
                                      "月价, 金额 FROM tOrder WHERE rowid=?"));
        for (const StoredOrder& o : orders) {
            const std::optional<StoredOrder> stored =
                StoredOrders::bySerial(db->connection, o.serial);
            QVERIFY(stored);
            QCOMPARE(stored->rowid, o.rowid);
            plain.reset();
            plain.bindAll(o.values);
            plain.run();
            read.reset();
            read.bind(1, db->connection.lastInsertRowid());
            QVERIFY(read.step());
            QVariantList expected;
            for (int c = 0; c < read.columnCount(); ++c)
                expected << read.value(c);
            QCOMPARE(rawDifference({stored->values}, {expected}), QString());
        }
        // The text stays text, the double's bits stay.
        QCOMPARE(orders[0].values.at(2).typeId(), QMetaType::QString);
        const std::optional<StoredOrder> first =
            StoredOrders::bySerial(db->connection, orders[0].serial);
        QVERIFY(first);
        QCOMPARE(first->values.at(2).typeId(), QMetaType::QString);
        QVERIFY(sameBits(first->values.at(7), QVariant(0.1 + 0.2)));
        QVERIFY(sameBits(first->values.at(6), QVariant(1e300)));
    }

    void customer_undoRedo_data()
    {
        QTest::addColumn<bool>("hadRecord");
        QTest::newRow("record changed") << true;
        QTest::newRow("record made") << false;
    }
    void customer_undoRedo()
    {
        QFETCH(bool, hadRecord);
        const QString sql = QStringLiteral("SELECT rowid, * FROM KH ORDER BY rowid");
        if (hadRecord)
            CustomerRecord::save(
                db->customer, {QStringLiteral("甲"), QStringLiteral("北京"), QStringLiteral("1")});
        const auto before = rawRows(t->dbPath(), TestDatabase::password(), sql);
        const CustomerChange change = CustomerUndo::save(
            db->customer, {QStringLiteral("乙"), QStringLiteral("兰州"), QStringLiteral("2")});
        const auto after = rawRows(t->dbPath(), TestDatabase::password(), sql);
        QCOMPARE(after.size(), 1);
        QVERIFY(CustomerUndo::undo(db->customer, change));
        QCOMPARE(rawDifference(rawRows(t->dbPath(), TestDatabase::password(), sql), before),
                 QString());
        QVERIFY(CustomerUndo::redo(db->customer, change));
        QCOMPARE(rawDifference(rawRows(t->dbPath(), TestDatabase::password(), sql), after),
                 QString());

        // Another program changes the record: the undo is refused.
        {
            Connection c;
            c.open(t->dbPath(), TestDatabase::password());
            c.exec(QStringLiteral("UPDATE KH SET 客户名称='丙'"));
        }
        const auto changed = rawRows(t->dbPath(), TestDatabase::password(), sql);
        QVERIFY(!CustomerUndo::undo(db->customer, change));
        QCOMPARE(rawDifference(rawRows(t->dbPath(), TestDatabase::password(), sql), changed),
                 QString());
        QCOMPARE(CustomerRecord::read(db->customer).name, QStringLiteral("丙"));
    }
};

QTEST_GUILESS_MAIN(TestOrderUndo)
#include "tst_order_undo.moc"
