/*
 * Runs the main window's order commands (subscribe, modify, unsubscribe, clear, export, print) and
 * checks the stored rows, the grid, the messages and the keyboard focus. init() builds a new
 * database and window for each test and gives the window two fake dialogs. A test then prepares
 * the fakes, queues answers in the Prompter and calls a command, which runs the whileShown
 * callback at the point where a user would type. The outcome is read through db(), whose order
 * list shows the kind of the open tab. The clock and the Prompter are shared by the tests, so what
 * a test needs from them has to be set up before its command.
 */
#include "app/AppSetup.h"
#include "app/DataGrid.h"
#include "app/MainWindow.h"
#include "app/OrderListPrinter.h"
#include "common/Clock.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "store/Statement.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QPrinter>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The order list commands as the main window runs them, over a temporary
// database, with a set clock and the order dialog answered by the test.
class TestOrderCommands : public QObject {
    Q_OBJECT

    TestDatabase* t = nullptr;
    // Created in init() and deleted in cleanup(), so no test works with the window of another.
    MainWindow* w = nullptr;
    // The window gets pointers to these two members. init() therefore assigns new values to them,
    // and a test can still change them after the window has been built.
    FakeOrderDialog order;
    FakeCustomerDialog customer;

    Database& db() { return w->database(); }
    // Which months are open, and which year an order falls in, depend on this day.
    void today(int y, int m, int d) { Clock::setFixed(QDateTime(QDate(y, m, d), QTime(9, 0))); }
    // Makes the row with this code current in the catalogue of the kind; that is the row
    // subscribe() orders. Without a match the current row stays as it was.
    void selectCatalogueRow(int kind, const QString& code)
    {
        DataSet& c = db().catalogue(kind);
        for (int r = 0; r < c.recordCount(); ++r) {
            if (c.value(r, QStringLiteral("报刊代号")).toString() == code)
                c.setCurrentRow(r);
        }
    }
    // Types nothing yet: it leaves a callback that fills in the dialog once a command shows it.
    // The callback runs after the window's own presets, so these values win, and it stays for
    // later commands until whileShown is assigned again. It captures by value because the
    // arguments are gone by the time it runs.
    void typeOrder(const QString& copies, const QString& start, const QString& end)
    {
        order.whileShown = [=](FakeOrderDialog& d) {
            d.texts[OrderDialogPort::Copies] = copies;
            d.texts[OrderDialogPort::StartMonth] = start;
            d.texts[OrderDialogPort::EndMonth] = end;
        };
    }
    // Keeps the order in which the messages appeared, so a comparison covers their number and
    // sequence as well as their wording.
    QStringList shownTexts()
    {
        QStringList texts;
        for (const auto& s : Prompter::instance().shown)
            texts << s.text;
        return texts;
    }

private Q_SLOTS:
    void initTestCase() { AppSetup::registerFontSubstitutes(); }

    // Runs before each test. On 10 May 2011 the first month open is June, which is why tests that
    // set no date of their own order from month 6 or later.
    void init()
    {
        Prompter::instance().setScripted(true);
        order = FakeOrderDialog();
        customer = FakeCustomerDialog();
        today(2011, 5, 10);
        t = new TestDatabase;
        // The three lists are the catalogues of kinds 0, 1 and 2. Row 1-1 costs 180 a year but 10
        // a month, and 12 * 10 is 120, so an amount shows which price was used. Row 2-9 has blanks
        // round its title and no monthly price, for the tests of trimming and of the fallback to
        // the annual price.
        t->build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,10,180,,日刊,报纸,CN 11-0065"),
                  QStringLiteral("2-9, 无月价 ,兰州,文学,月,5,,120,,半月刊,期刊,CN 62-1119")},
                 {QStringLiteral("ZB1,家庭医生,广州,医药,月,5,15,180,,月刊,期刊,1234-5678,CN 44")},
                 {QStringLiteral("D1,Time,纽约,综合,周,50,100,1200,,周刊,期刊,CN,0040-781X")});
        Settings s;
        s.databasePassword = TestDatabase::password();
        // The constructor runs with the temporary directory as working directory. The old one is
        // put back at once, before openDatabase(), so the rest of the test does not depend on the
        // change.
        const QString old = QDir::currentPath();
        QDir::setCurrent(t->dir.path());
        w = new MainWindow(s);
        QDir::setCurrent(old);
        w->setDialogs(&order, &customer);
        w->show();
        w->activateWindow();
        // QApplication::focusWidget() gives null while the application has no active window, so
        // the focus checks in the tests depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(w->openDatabase());
    }

    void cleanup()
    {
        // The window goes first, because its database is open on the file in the directory that t
        // holds.
        delete w;
        delete t;
        Clock::reset();
    }

    void subscribe_inMay_presetsJuneAndWritesRow()
    {
        typeOrder(QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("12"));
        // The checks at the top of the callback see the dialog as the window filled it, before the
        // user types: in May the start month is preset to the next month, 6, and the prices come
        // from the current catalogue row.
        order.whileShown = [](FakeOrderDialog& d) {
            QCOMPARE(d.texts[OrderDialogPort::StartMonth], QStringLiteral("6"));
            QCOMPARE(d.texts[OrderDialogPort::Code], QStringLiteral("1-1"));
            QCOMPARE(d.texts[OrderDialogPort::AnnualPrice], QStringLiteral("180"));
            QCOMPARE(d.texts[OrderDialogPort::MonthlyPrice], QStringLiteral("10"));
            QCOMPARE(d.kind, 0);
            d.texts[OrderDialogPort::Copies] = QStringLiteral("2");
            d.texts[OrderDialogPort::EndMonth] = QStringLiteral("12");
        };
        w->subscribe();
        QCOMPARE(order.shown, 1);
        QCOMPARE(db().orders.recordCount(), 1);
        QCOMPARE(db().orders.text(QStringLiteral("订期")), QStringLiteral("2011.06.01-12.31"));
        // 2 copies for the 7 months from June to December at 10 a month: 2 * 7 * 10 = 140.
        // Twelfths of the annual price would give 2 * 7 * 15 = 210.
        QCOMPARE(db().orders.number(QStringLiteral("金额")), 140.0);
        QCOMPARE(db().orders.integer(QStringLiteral("报刊类型")), 0);
        QCOMPARE(w->orderGrid()->view()->model()->index(0, 4).data().toString(),
                 QStringLiteral("140.00"));
        // The footer drops the decimals that the cell above shows, 140 against 140.00.
        QCOMPARE(w->orderGrid()->footerTexts().value(4), QStringLiteral("140"));
        QCOMPARE(QApplication::focusWidget(), w->keywordField(0));
        // On disk at once: another connection sees it.
        Database again;
        again.open(t->dir.path(), TestDatabase::password());
        QCOMPARE(again.orders.recordCount(), 1);
        QCOMPARE(again.orders.text(QStringLiteral("报刊名称")), QStringLiteral("人民日报"));
        // SQLite answers this check with the single row ok when it finds nothing wrong in the
        // file.
        Statement check(again.connection.handle(), QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(check.step());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }

    // In October an order is for the next year, hence 2012. The window leaves the 7 in the start
    // field, where in May it preset a month of its own. The callback changes just that field, and
    // the stored period and the 180 fit one copy up to December.
    void subscribe_inOctoberOnTab1_nextYearKind1()
    {
        today(2011, 10, 3);
        w->tabs()->setCurrentIndex(1);
        order.texts[OrderDialogPort::StartMonth] = QStringLiteral("7"); // kept from September on
        order.whileShown = [](FakeOrderDialog& d) {
            QCOMPARE(d.texts[OrderDialogPort::StartMonth], QStringLiteral("7"));
            QCOMPARE(d.kind, 1);
            d.texts[OrderDialogPort::StartMonth] = QStringLiteral("1");
        };
        w->subscribe();
        QCOMPARE(db().orders.recordCount(), 1);
        QCOMPARE(db().orders.integer(QStringLiteral("报刊类型")), 1);
        QCOMPARE(db().orders.text(QStringLiteral("订期")), QStringLiteral("2012.01.01-12.31"));
        QCOMPARE(db().orders.number(QStringLiteral("金额")), 180.0);
        // The order list is filtered by the kind of the open tab, so the kind 1 order is not
        // counted on tab 0.
        w->tabs()->setCurrentIndex(0);
        QCOMPARE(db().orders.recordCount(), 0);
    }

    void subscribe_noMonthlyPrice_chargesAnnualTwelfths()
    {
        selectCatalogueRow(0, QStringLiteral("2-9"));
        typeOrder(QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("9"));
        w->subscribe();
        QCOMPARE(db().orders.text(QStringLiteral("报刊名称")), QStringLiteral("无月价")); // trimmed
        // 3 copies for July to September without a monthly price: a twelfth of 120 is 10, and 3 *
        // 3 * 10 = 90. The next check shows that the computed 10 is not stored as a monthly price.
        QCOMPARE(db().orders.number(QStringLiteral("金额")), 90.0);
        QCOMPARE(db().orders.number(QStringLiteral("月价")), 0.0);
    }

    void subscribe_searchFoundNothing_messageNoDialogFocusBack()
    {
        // The search matches nothing, which leaves no catalogue row to order. subscribe() then has
        // to stop with a message before it opens the dialog.
        w->searchFieldBox(0)->setCurrentIndex(1);
        w->keywordField(0)->setText(QStringLiteral("没有这种报刊"));
        w->search(0);
        w->subscribe();
        QCOMPARE(order.shown, 0);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("温馨提示：没有报刊资料。")});
        QCOMPARE(Prompter::instance().shown[0].caption, QStringLiteral("提示"));
        QCOMPARE(QApplication::focusWidget(), w->keywordField(0));
    }

    void subscribe_cancelled_writesNothing()
    {
        order.confirm = false;
        w->subscribe();
        QCOMPARE(db().orders.recordCount(), 0);
        QCOMPARE(QApplication::focusWidget(), w->keywordField(0));
    }

    void subscribe_databaseError_leavesNoHalfRowAndRestoresView()
    {
        w->tabs()->setCurrentIndex(2);
        // The trigger makes SQLite abort the insert after the dialog was accepted. Afterwards the
        // order list must be browsing again, with its filter on and its controls enabled, or the
        // window could not go on working with it.
        db().connection.exec(
            QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON tOrder BEGIN SELECT "
                           "RAISE(ABORT, 'database or disk is full'); END"));
        w->subscribe();
        // A trigger's abort is no result code with a known cause: a Chinese
        // first line, the engine's words below it.
        QCOMPARE(shownTexts(),
                 QStringList{QStringLiteral("数据库出错。\ndatabase or disk is full")});
        QCOMPARE(db().orders.state(), DataSet::State::Browse);
        QVERIFY(db().orders.isFiltered());
        QVERIFY(!db().orders.controlsDisabled());
        QCOMPARE(db().orders.recordCount(), 0);
        // A half-written row might lack its kind and be hidden by the filter, so the count is
        // taken without the filter as well.
        db().orders.setFiltered(false);
        QCOMPARE(db().orders.recordCount(), 0);
    }

    // An order placed on 20 October 2011 runs in 2012. By 5 March 2012 months 1 to 3 are closed,
    // so the start moves to 4. The year must stay 2012, now the current year, and not move on once
    // more to 2013.
    void modify_inMarchOfOctoberOrder_rewritesPeriodAndAmount()
    {
        today(2011, 10, 20);
        typeOrder(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("12"));
        w->subscribe();
        QCOMPARE(db().orders.text(QStringLiteral("订期")), QStringLiteral("2012.01.01-12.31"));
        today(2012, 3, 5);
        // When an order is modified the presets come from the stored row: the period
        // 2012.01.01-12.31 has to be read back as months 1 and 12.
        order.whileShown = [](FakeOrderDialog& d) {
            QCOMPARE(d.texts[OrderDialogPort::StartMonth], QStringLiteral("1"));
            QCOMPARE(d.texts[OrderDialogPort::EndMonth], QStringLiteral("12"));
            QCOMPARE(d.texts[OrderDialogPort::Copies], QStringLiteral("1"));
            d.texts[OrderDialogPort::StartMonth] = QStringLiteral("4");
        };
        w->modifyOrder();
        QCOMPARE(db().orders.text(QStringLiteral("订期")), QStringLiteral("2012.04.01-12.31"));
        QCOMPARE(db().orders.number(QStringLiteral("金额")), 90.0); // 10 a month, 9 months
        QCOMPARE(db().orders.recordCount(), 1);
    }

    // Without a current order both commands return silently, unlike subscribe() on an empty
    // catalogue, which shows a message.
    void modify_emptyList_doesNothing()
    {
        w->modifyOrder();
        w->unsubscribe();
        QCOMPARE(order.shown, 0);
        QVERIFY(Prompter::instance().shown.isEmpty());
    }

    void unsubscribe_cancelKeepsRow_okDeletes()
    {
        typeOrder(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("12"));
        w->subscribe();
        // subscribe() leaves the focus on the keyword field. It is moved to the button so that the
        // check after Cancel can tell that the focus stayed where it was.
        w->unsubscribeButton()->setFocus();
        // The question is asked and answered inside the command, so the answer has to be queued
        // before the call.
        Prompter::instance().queueAnswer(false);
        w->unsubscribe();
        QCOMPARE(db().orders.recordCount(), 1);
        QCOMPARE(QApplication::focusWidget(), w->unsubscribeButton());
        QCOMPARE(Prompter::instance().shown.last().text,
                 QStringLiteral("温馨提示：真的要删除此报刊吗？"));
        QCOMPARE(Prompter::instance().shown.last().caption, QStringLiteral("请回答"));
        Prompter::instance().queueAnswer(true);
        w->unsubscribe();
        QCOMPARE(db().orders.recordCount(), 0);
        QCOMPARE(QApplication::focusWidget(), w->keywordField(0));
    }

    void clear_onTab2_keepsOtherKindsAndRepaintsOnce()
    {
        // Kind 1 is ordered by the whole year, which needs start 1 and a date on which January is
        // open, hence October. The other kinds use May and start 6. Kind 2 comes twice, so
        // clearing has more than one row to delete.
        for (int kind : {0, 1, 2, 2}) {
            w->tabs()->setCurrentIndex(kind);
            today(2011, kind == 1 ? 10 : 5, 10);
            typeOrder(QStringLiteral("1"), kind == 1 ? QStringLiteral("1") : QStringLiteral("6"),
                      QStringLiteral("12"));
            w->subscribe();
        }
        QCOMPARE(db().orders.recordCount(), 2);
        const int resets = w->orderGrid()->resetCount();
        Prompter::instance().queueAnswer(true);
        w->clearOrders();
        QCOMPARE(Prompter::instance().shown.last().text,
                 QStringLiteral("温馨提示：真的要清空订阅资料吗？"));
        QCOMPARE(db().orders.recordCount(), 0);
        // Two rows were deleted, but the grid may be reset just once; a reset for each row would
        // give resets + 2.
        QCOMPARE(w->orderGrid()->resetCount(), resets + 1);
        // The count follows the filter of the tab, so the surviving orders of kinds 0 and 1 are
        // counted one tab at a time.
        w->tabs()->setCurrentIndex(0);
        QCOMPARE(db().orders.recordCount(), 1);
        w->tabs()->setCurrentIndex(1);
        QCOMPARE(db().orders.recordCount(), 1);
    }

    void clear_cancelled_changesNothing()
    {
        typeOrder(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("12"));
        w->subscribe();
        w->clearOrders(); // no answer queued: Cancel
        QCOMPARE(db().orders.recordCount(), 1);
    }

    // An order exists, but of kind 0 while tab 2 is open. Both commands go by the visible kind and
    // stop before they ask for a customer or a file name.
    void export_noOrdersOfVisibleKind_message()
    {
        typeOrder(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("12"));
        w->subscribe();
        w->tabs()->setCurrentIndex(2);
        Prompter::instance().clearRecord();
        w->exportOrders();
        w->printOrders();
        QCOMPARE(shownTexts(), QStringList({QStringLiteral("温馨提示：没有订阅资料"),
                                            QStringLiteral("温馨提示：没有订阅资料")}));
        QCOMPARE(customer.shown, 0);
        QVERIFY(Prompter::instance().saveDialogs.isEmpty());
    }

    // With no customer stored, both commands ask for one first, and Cancel ends them without a
    // save dialog, a preview or a customer row. The count reaches 2 because printing asks again
    // after the cancelled export.
    void export_noCustomerCancelled_noSaveDialog()
    {
        typeOrder(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("12"));
        w->subscribe();
        customer.confirm = false;
        w->exportOrders();
        QCOMPARE(customer.shown, 1);
        QVERIFY(Prompter::instance().saveDialogs.isEmpty());
        QCOMPARE(db().customer.recordCount(), 0);
        w->printOrders();
        QCOMPARE(customer.shown, 2);
        QVERIFY(!w->orderListPrinter()->previewWindow());
    }

    void export_withCustomer_proposesNameAndWritesFile()
    {
        typeOrder(QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("12"));
        w->subscribe();
        // The blanks and the tab are there to be trimmed: the proposed file name and the stored
        // customer must both come out without them.
        customer.value = {QStringLiteral(" 某单位 "), QStringLiteral("北京"),
                          QStringLiteral("123\t")};
        const QString path = QDir(t->dir.path()).filePath(QStringLiteral("out.xls"));
        Prompter::instance().queueFileName(path);
        w->exportOrders();
        QCOMPARE(customer.shown, 1);
        QCOMPARE(Prompter::instance().saveDialogs.size(), 1);
        const auto& options = Prompter::instance().saveDialogs[0];
        QCOMPARE(options.proposedName,
                 QStringLiteral("某单位(地址：北京;电话：123)（邮发报刊）.xls"));
        QCOMPARE(options.defaultSuffix, QStringLiteral("xls"));
        QCOMPARE(options.nameFilters, QStringList({QStringLiteral("xls (*.xls)"),
                                                   QStringLiteral("Excel 工作簿 (*.xlsx)"),
                                                   QStringLiteral("CSV UTF-8 (*.csv)")}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Compares fixed bytes at both ends, which catches a wrong format or an output cut short.
        // The cells themselves are not read here.
        QVERIFY(bytes.startsWith(QByteArray::fromHex("090808000000100000000000")));
        QVERIFY(bytes.endsWith(QByteArray::fromHex("0a000000")));
        QVERIFY(Prompter::instance().shown.isEmpty()); // no message after a good export
        // The customer is stored trimmed and offered again next time.
        QCOMPARE(db().customer.text(QStringLiteral("客户名称")), QStringLiteral("某单位"));
        // Emptied first, so that the phone found after editCustomer() must come from the stored
        // row and not from the value set above.
        customer.value = {};
        w->editCustomer();
        QCOMPARE(customer.value.phone, QStringLiteral("123"));
    }

    // A name without an extension takes that of the chosen filter. A typed extension beats the
    // filter and keeps its capitals: out.CSV under the xls filter is written as CSV. The start
    // column tells the formats apart by content, with the UTF-8 byte order mark for CSV and the
    // ZIP signature for xlsx.
    void export_filterChosen_typeFollowsFilterAndName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("csv filter, no extension") << "out"
                                                  << "CSV UTF-8 (*.csv)"
                                                  << "out.csv" << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("xlsx filter") << "out.xlsx"
                                     << "Excel 工作簿 (*.xlsx)"
                                     << "out.xlsx" << QByteArray("PK\x03\x04");
        QTest::newRow("typed csv beats xls filter") << "out.CSV"
                                                    << "xls (*.xls)"
                                                    << "out.CSV" << QByteArray("\xEF\xBB\xBF");
    }
    void export_filterChosen_typeFollowsFilterAndName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        typeOrder(QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("12"));
        w->subscribe();
        customer.value = {QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")};
        const QDir dir(t->dir.path());
        Prompter::instance().queueFileName(dir.filePath(typed), filter);
        w->exportOrders();
        QVERIFY(Prompter::instance().shown.isEmpty());
        QFile file(dir.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(start));
    }

    void print_withCustomer_previewShowsHeader()
    {
        w->tabs()->setCurrentIndex(1);
        today(2011, 10, 1);
        typeOrder(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("12"));
        w->subscribe();
        customer.value = {QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")};
        w->printOrders();
        // printOrders() returns while the preview is open, so the settings can be read here and
        // the test has to close the window itself.
        QVERIFY(w->orderListPrinter()->previewWindow());
        const PageHeaderTexts& h = w->orderListPrinter()->settings().header;
        QCOMPARE(h.centre, QStringLiteral("报刊订阅清单（自办发行报刊）"));
        // The text begins with a line break, which leaves the first header line on the left empty.
        QCOMPARE(h.left, QStringLiteral("\n客户名称：某单位\n客户地址：北京\n联系电话：123"));
        QCOMPARE(w->orderListPrinter()->printer()->docName(),
                 QStringLiteral("报刊订阅清单 - 自办发行报刊"));
        w->orderListPrinter()->previewWindow()->close();
    }
};

// Widgets and keyboard focus need a QApplication, which this macro creates, and a platform on
// which the window can become active.
QTEST_MAIN(TestOrderCommands)
#include "tst_order_commands.moc"
