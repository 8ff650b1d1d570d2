/*
 * Each test runs the order commands over a freshly built database folder holding two catalogue
 * rows of kind 0 and one of kind 1, with the clock fixed on 10 May 2011. Subscribing and modifying
 * go through the fake dialog, whose whileShown callback plays the user by reading and editing the
 * field texts. Results are then checked on db->orders and, where the file itself matters, through
 * a second Database opened on the same folder. The filter on db->orders is shared state: it
 * decides which orders are counted, cleared and listed, so a test has to show the right kind
 * before it looks.
 */
#include "common/Clock.h"
#include "customer/CustomerRecord.h"
#include "orders/OrderGrid.h"
#include "orders/OrderList.h"
#include "orders/OrderListCommands.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

#include <QtTest>

// QFETCH and addColumn need the enum types registered as metatypes, because the data table stores
// its cells as variants.
Q_DECLARE_METATYPE(OrderList::Needs)
Q_DECLARE_METATYPE(OrderList::Missing)

// The order list without a window: the commands driven through the order
// dialog's port over a real database, and the order list of one kind that
// print and export read, made both ways the programs make it (over the
// window's filtered data set, and read from the file).
class TstOrderList : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<Database> db;
    std::unique_ptr<OrderListCommands> commands;
    FakeOrderDialog dialog;

    // Fixes the application clock at nine in the morning, so that the preset start month does not
    // depend on the day the test runs. cleanup() undoes it.
    void today(int y, int m, int d) { Clock::setFixed(QDateTime(QDate(y, m, d), QTime(9, 0))); }
    // What the window does when its tab shows `kind`: the order grid lists that kind.
    void showKind(int kind)
    {
        // From here on recordCount() on db->orders counts the orders of this kind only. The filter
        // stays on until another call changes it, so a test that subscribes to kind 1 must call
        // showKind(0) before it checks kind 0.
        db->orders.setFilter(QStringLiteral("报刊类型"), kind);
        db->orders.setFiltered(true);
    }
    void selectCatalogueRow(int kind, const QString& code)
    {
        // Without a matching code the current row stays where it was, and nothing reports that.
        // With duplicate codes the last match would win, as the loop does not stop early.
        DataSet& c = db->catalogue(kind);
        for (int r = 0; r < c.recordCount(); ++r) {
            if (c.value(r, QStringLiteral("报刊代号")).toString() == code)
                c.setCurrentRow(r);
        }
    }
    // Subscribes the current row of `kind` for `copies` copies, June to December.
    OrderListCommands::Result subscribe(int kind, const QString& copies)
    {
        // The filter is set first, so the new order lands in the list on show and a following
        // modify, unsubscribe or clear works on that kind.
        showKind(kind);
        // The callback captures copies by value because it stays in the dialog after this helper
        // returns. A later command that shows the dialog runs it again unless the test replaces
        // it.
        dialog.whileShown = [=](FakeOrderDialog& d) {
            d.texts[OrderDialogPort::Copies] = copies;
            d.texts[OrderDialogPort::StartMonth] = QStringLiteral("6");
            d.texts[OrderDialogPort::EndMonth] = QStringLiteral("12");
        };
        return commands->subscribe(kind, dialog);
    }
    // Takes the TableSource interface, so one helper reads the codes in row order from a list made
    // either way.
    QStringList shownCodes(const TableSource& rows)
    {
        QStringList codes;
        for (int r = 0; r < rows.rowCount(); ++r)
            codes << rows.value(r, QStringLiteral("报刊代号")).toString();
        return codes;
    }

private Q_SLOTS:
    void init()
    {
        today(2011, 5, 10);
        // A new fake dialog resets the shown counter, the confirm answer and any callback left by
        // the previous test.
        dialog = FakeOrderDialog();
        t = std::make_unique<TestDatabase>();
        // The annual price of 1-1 is 180, not twelve times its monthly price of 10. An amount
        // worked out from the wrong price therefore shows up in the checks below.
        t->build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,10,180,,日刊,报纸,CN 11-0065"),
                  QStringLiteral("1-2,北京晚报,北京,综合,每日,1,5,60,,日刊,报纸,CN 11-0012")},
                 {QStringLiteral("ZB1,家庭医生,广州,医药,月,5,15,180,,月刊,期刊,1234-5678,CN 44")});
        db = std::make_unique<Database>();
        db->open(t->dir.path(), TestDatabase::password());
        // Each kind's catalogue is opened here because subscribe takes its publication from the
        // current row of that catalogue.
        for (int kind = 0; kind < Kind::Count; ++kind)
            db->catalogue(kind).openTable(Kind::table(kind));
        commands = std::make_unique<OrderListCommands>(*db, QLatin1Char('.'));
    }

    void cleanup()
    {
        // Teardown runs against the order of creation: the commands were built on the database,
        // and the database was opened in the folder owned by t. Resetting the clock keeps the
        // fixed date from leaking out of the test.
        commands.reset();
        db.reset();
        t.reset();
        Clock::reset();
    }

    void subscribe_inMay_presetsJuneAndWritesRowToFile()
    {
        selectCatalogueRow(0, QStringLiteral("1-1"));
        showKind(0);
        // These checks run inside commands->subscribe(), after the presets are filled in and
        // before the order is stored. A failing QCOMPARE returns from the lambda only, so the rest
        // of the test still goes on.
        dialog.whileShown = [](FakeOrderDialog& d) {
            QCOMPARE(d.kind, 0);
            QCOMPARE(d.texts[OrderDialogPort::Code], QStringLiteral("1-1"));
            QCOMPARE(d.texts[OrderDialogPort::Title], QStringLiteral("人民日报"));
            QCOMPARE(d.texts[OrderDialogPort::AnnualPrice], QStringLiteral("180"));
            QCOMPARE(d.texts[OrderDialogPort::MonthlyPrice], QStringLiteral("10"));
            QCOMPARE(d.texts[OrderDialogPort::StartMonth], QStringLiteral("6"));
            d.texts[OrderDialogPort::Copies] = QStringLiteral("2");
        };
        QCOMPARE(commands->subscribe(0, dialog), OrderListCommands::Result::Done);
        QCOMPARE(dialog.shown, 1);
        QCOMPARE(db->orders.recordCount(), 1);
        QCOMPARE(db->orders.text(QStringLiteral("订期")), QStringLiteral("2011.06.01-12.31"));
        // June to December is 7 months, so 2 copies at 10 a month make 2 x 10 x 7 = 140.
        QCOMPARE(db->orders.number(QStringLiteral("金额")), 140.0);

        // A second Database reads the order back from the folder, which shows that it was written
        // out and not just held in memory by db.
        Database again;
        again.open(t->dir.path(), TestDatabase::password());
        QCOMPARE(again.orders.recordCount(), 1);
        QCOMPARE(again.orders.text(QStringLiteral("报刊名称")), QStringLiteral("人民日报"));
        QCOMPARE(again.orders.integer(QStringLiteral("份数")), 2);
        QCOMPARE(again.orders.integer(QStringLiteral("报刊类型")), 0);
    }

    // The shown counter tells the two refusals apart: the cancelled one raises it to 1, while the
    // one without a catalogue row leaves it there, so it is refused before the dialog appears.
    void subscribe_cancelledOrNoCatalogueRow_writesNothing()
    {
        dialog.confirm = false;
        QCOMPARE(subscribe(0, QStringLiteral("1")), OrderListCommands::Result::Cancelled);
        QCOMPARE(dialog.shown, 1);
        db->catalogue(2).close(); // a tab whose catalogue lists nothing
        QCOMPARE(subscribe(2, QStringLiteral("1")), OrderListCommands::Result::NoCatalogueRow);
        QCOMPARE(dialog.shown, 1);
        // The last subscribe() left the filter on kind 2, which would hide a wrongly written order
        // of kind 0.
        db->orders.setFiltered(false);
        QCOMPARE(db->orders.recordCount(), 0);
    }

    // The amount follows the copies: 1 x 10 x 7 = 70 before the change and 3 x 10 x 7 = 210 after
    // it.
    void modify_moreCopies_rewritesAmount()
    {
        QCOMPARE(subscribe(0, QStringLiteral("1")), OrderListCommands::Result::Done);
        QCOMPARE(db->orders.number(QStringLiteral("金额")), 70.0);
        // Replaces the callback left by subscribe(), which would set the copies back to 1. It also
        // checks that the dialog opens with the values of the stored order.
        dialog.whileShown = [](FakeOrderDialog& d) {
            QCOMPARE(d.texts[OrderDialogPort::Copies], QStringLiteral("1"));
            QCOMPARE(d.texts[OrderDialogPort::StartMonth], QStringLiteral("6"));
            d.texts[OrderDialogPort::Copies] = QStringLiteral("3");
        };
        QCOMPARE(commands->modify(0, dialog), OrderListCommands::Result::Done);
        QCOMPARE(db->orders.integer(QStringLiteral("份数")), 3);
        QCOMPARE(db->orders.number(QStringLiteral("金额")), 210.0);
    }

    void modify_orderDeletedElsewhere_changedElsewhereNothingWritten()
    {
        QCOMPARE(subscribe(0, QStringLiteral("1")), OrderListCommands::Result::Done);
        {
            // The inner scope closes this second connection before modify runs. Meanwhile db still
            // has the order in its list and only finds out about the deletion when it tries to
            // write.
            Database other;
            other.open(t->dir.path(), TestDatabase::password());
            other.orders.removeCurrent();
        }
        dialog.whileShown = [](FakeOrderDialog& d) {
            d.texts[OrderDialogPort::Copies] = QStringLiteral("3");
        };
        QCOMPARE(commands->modify(0, dialog), OrderListCommands::Result::ChangedElsewhere);
        Database again;
        again.open(t->dir.path(), TestDatabase::password());
        // Zero rows also shows that the refused change did not put the deleted order back.
        QCOMPARE(again.orders.recordCount(), 0);
    }

    void unsubscribe_deletesCurrentRow_thenNothingToDo()
    {
        QCOMPARE(subscribe(0, QStringLiteral("1")), OrderListCommands::Result::Done);
        QCOMPARE(commands->unsubscribe(), OrderListCommands::Result::Done);
        QCOMPARE(db->orders.recordCount(), 0);
        QCOMPARE(commands->unsubscribe(), OrderListCommands::Result::NothingToDo);
    }

    // Three orders exist, but the filter is on kind 1, so two are counted and cleared. othersLeft
    // is 0 although the order of kind 0 survives, so that order is not counted there.
    void clear_deletesShownKindOnly()
    {
        QCOMPARE(subscribe(0, QStringLiteral("1")), OrderListCommands::Result::Done);
        QCOMPARE(subscribe(1, QStringLiteral("1")), OrderListCommands::Result::Done);
        QCOMPARE(subscribe(1, QStringLiteral("2")), OrderListCommands::Result::Done);
        QCOMPARE(db->orders.recordCount(), 2);
        const OrderListCommands::Cleared cleared = commands->clear();
        QCOMPARE(cleared.result, OrderListCommands::Result::Done);
        QCOMPARE(cleared.othersLeft, 0);
        QCOMPARE(db->orders.recordCount(), 0);
        showKind(0);
        QCOMPARE(db->orders.recordCount(), 1);
    }

    void list_bothWays_ordersOfKindInListOrder()
    {
        // Subscribing to 1-2 before 1-1 makes the order of entry differ from the order of codes,
        // so a list sorted by code would fail. The order of kind 1 in between must not appear.
        selectCatalogueRow(0, QStringLiteral("1-2"));
        QCOMPARE(subscribe(0, QStringLiteral("1")), OrderListCommands::Result::Done);
        QCOMPARE(subscribe(1, QStringLiteral("1")), OrderListCommands::Result::Done);
        selectCatalogueRow(0, QStringLiteral("1-1"));
        QCOMPARE(subscribe(0, QStringLiteral("1")), OrderListCommands::Result::Done);
        showKind(0);

        // This form lists the rows db->orders currently shows, hence the showKind(0) just before.
        // OrderList::read gets no filter from the test and picks out the kind itself.
        const OrderList shown(0, db->orders, db->customer);
        Database file;
        file.openFile(t->dir.path(), TestDatabase::password());
        const OrderList read = OrderList::read(file, 0);
        for (const OrderList* list : {&shown, &read}) {
            QCOMPARE(list->kind(), 0);
            QCOMPARE(list->kindLabel(), Kind::label(0));
            QCOMPARE(list->orderCount(), 2);
            QCOMPARE(shownCodes(list->orders()),
                     QStringList({QStringLiteral("1-2"), QStringLiteral("1-1")}));
        }
        const OrderList other = OrderList::read(file, 1);
        QCOMPARE(shownCodes(other.orders()), QStringList{QStringLiteral("ZB1")});
        QCOMPARE(OrderList::read(file, 2).orderCount(), 0);

        QStringList fields;
        for (const GridColumn& c : OrderList::columns())
            fields << c.field;
        QCOMPARE(fields, QStringList({QStringLiteral("报刊代号"), QStringLiteral("报刊名称"),
                                      QStringLiteral("份数"), QStringLiteral("订期"),
                                      QStringLiteral("金额")}));
    }

    // Each row pairs what is present and what is needed with the one thing reported. When both are
    // absent the orders are named first, and an absent customer matters only if the customer is
    // needed.
    void list_missing_ordersBeforeCustomer_data()
    {
        QTest::addColumn<bool>("orders");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<OrderList::Needs>("needs");
        QTest::addColumn<OrderList::Missing>("missing");
        using N = OrderList::Needs;
        using M = OrderList::Missing;
        QTest::newRow("nothing, export") << false << false << N::Orders << M::Orders;
        QTest::newRow("nothing, print") << false << false << N::OrdersAndCustomer << M::Orders;
        QTest::newRow("customer only") << false << true << N::OrdersAndCustomer << M::Orders;
        QTest::newRow("orders, export") << true << false << N::Orders << M::Nothing;
        QTest::newRow("orders, print") << true << false << N::OrdersAndCustomer << M::Customer;
        QTest::newRow("both, print") << true << true << N::OrdersAndCustomer << M::Nothing;
    }

    void list_missing_ordersBeforeCustomer()
    {
        QFETCH(bool, orders);
        QFETCH(bool, customer);
        QFETCH(OrderList::Needs, needs);
        QFETCH(OrderList::Missing, missing);
        if (orders)
            QCOMPARE(subscribe(0, QStringLiteral("1")), OrderListCommands::Result::Done);
        if (customer)
            CustomerRecord::save(db->customer, {QStringLiteral("某单位"), QStringLiteral("北京"),
                                                QStringLiteral("123")});
        // Orders of another kind do not count.
        QCOMPARE(subscribe(1, QStringLiteral("1")), OrderListCommands::Result::Done);
        showKind(0);

        Database file;
        // Opened after the orders and the customer are saved, so that the file already holds them
        // when it is read.
        file.openFile(t->dir.path(), TestDatabase::password());
        QCOMPARE(OrderList(0, db->orders, db->customer).missing(needs), missing);
        QCOMPARE(OrderList::read(file, 0).missing(needs), missing);
        QCOMPARE(OrderList::read(file, 0).hasCustomer(), customer);
    }

    // Spaces and tabs around the saved texts are gone when they are read back, and the customer
    // line is built from the trimmed parts. Before a customer is saved the line is empty, without
    // bare brackets or labels. No order is needed for either.
    void list_customer_headerTextsAndFileNameLine()
    {
        const OrderList none(0, db->orders, db->customer);
        QCOMPARE(none.customer().name, QString());
        QCOMPARE(none.customerLine(), QString());
        CustomerRecord::save(db->customer, {QStringLiteral(" 某单位 "), QStringLiteral("北京"),
                                            QStringLiteral("123\t")});
        Database file;
        file.openFile(t->dir.path(), TestDatabase::password());
        const OrderList read = OrderList::read(file, 0);
        const CustomerRecord::Customer c = read.customer();
        QCOMPARE(c.name, QStringLiteral("某单位"));
        QCOMPARE(c.address, QStringLiteral("北京"));
        QCOMPARE(c.phone, QStringLiteral("123"));
        QCOMPARE(read.customerLine(), QStringLiteral("某单位(地址：北京;电话：123)"));
        QCOMPARE(OrderList(0, db->orders, db->customer).customerLine(), read.customerLine());
    }
};

// The guiless main creates no GUI application, which is enough because the dialog is a fake. The
// moc include below is needed since the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstOrderList)
#include "tst_order_list.moc"
