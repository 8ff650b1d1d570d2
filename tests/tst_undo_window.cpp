#include "app/MainWindow.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "support/FakeDialogs.h"
#include "support/RawRows.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

// 撤销 and 重做 of the main window, driven by keyboard: each command, then
// Ctrl+Z and Ctrl+Y, the file read raw by a connection of the test's own.
class TestUndoWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<MainWindow> w;
    FakeOrderDialog order;
    FakeCustomerDialog customer;

    QList<QVariantList> rows(const QString& sql = orderRowsSql())
    {
        return rawRows(t->dbPath(), TestDatabase::password(), sql);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), k, m);
    }
    void addOrder(const QString& code, double amount)
    {
        DataSet& o = w->database().orders;
        o.append();
        o.setField(QStringLiteral("报刊代号"), code);
        o.setField(QStringLiteral("报刊名称"), QStringLiteral("刊") + code);
        o.setField(QStringLiteral("份数"), 2);
        o.setField(QStringLiteral("报刊类型"), 0);
        o.setField(QStringLiteral("订期"), QStringLiteral("2011.10.01-12.31"));
        o.setField(QStringLiteral("全年价"), 120.0);
        o.setField(QStringLiteral("月价"), 10.0);
        o.setField(QStringLiteral("金额"), amount);
        o.post();
    }
    QString undoText() { return w->commandAction(QStringLiteral("undoAction"))->text(); }
    QString redoText() { return w->commandAction(QStringLiteral("redoAction"))->text(); }

    // Runs `command` by its keys or menu entry, the questions answered yes.
    void runCommand(const QString& command)
    {
        Prompter::instance().queueAnswer(true);
        if (command == QLatin1String("subscribe")) {
            w->keywordField(0)->setFocus();
            key(Qt::Key_N);
        } else if (command == QLatin1String("unsubscribe")) {
            w->database().orders.setCurrentRow(1);
            w->commandAction(QStringLiteral("unsubscribeAction"))->trigger();
        } else if (command == QLatin1String("modify")) {
            w->database().orders.setCurrentRow(1);
            order.whileShown = [](FakeOrderDialog& d) {
                d.texts[OrderDialogPort::Copies] = QStringLiteral("9");
            };
            key(Qt::Key_M);
        } else if (command == QLatin1String("clear")) {
            w->commandAction(QStringLiteral("clearAction"))->trigger();
        } else {
            customer.whileShown = [](FakeCustomerDialog& d) {
                d.value = {QStringLiteral("乙"), QStringLiteral("兰州"), QStringLiteral("2")};
            };
            w->commandAction(QStringLiteral("customerAction"))->trigger();
        }
    }

private Q_SLOTS:
    void init()
    {
        Prompter::instance().setScripted(true);
        Prompter::instance().clearRecord();
        Clock::setFixed(QDateTime(QDate(2011, 9, 1), QTime(9, 0)));
        t = std::make_unique<TestDatabase>();
        t->build({QStringLiteral("16-497,北方旅游文艺,北京,综合,月,5,10,120,,月刊,期刊,CN 1"),
                  QStringLiteral("82-421,读者,兰州,文学,月,5,10,120,,半月刊,期刊,CN 2")});
        Settings s;
        s.databasePassword = TestDatabase::password();
        s.productTitle = QStringLiteral("报刊订阅系统");
        const QString old = QDir::currentPath();
        QDir::setCurrent(t->dir.path());
        w = std::make_unique<MainWindow>(s);
        QDir::setCurrent(old);
        order = FakeOrderDialog();
        customer = FakeCustomerDialog();
        w->setDialogs(&order, &customer);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(w->openDatabase());
        addOrder(QStringLiteral("1-1"), 0.1 + 0.2);
        addOrder(QStringLiteral("5-5"), 1.0 / 3.0);
        addOrder(QStringLiteral("6-6"), 2.0 / 3.0);
        CustomerRecord::save(w->database().customer,
                             {QStringLiteral("甲"), QStringLiteral("北京"), QStringLiteral("1")});
    }
    void cleanup()
    {
        w.reset();
        t.reset();
        Clock::reset();
        Prompter::instance().clearRecord();
    }

    void command_undoneAndRedoneByKeyboard_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("name");
        const QString orders = orderRowsSql();
        QTest::newRow("订阅") << "subscribe" << orders << "订阅 16-497 北方旅游文艺";
        QTest::newRow("退订") << "unsubscribe" << orders << "退订 5-5 刊5-5";
        QTest::newRow("修改") << "modify" << orders << "修改 5-5 刊5-5";
        QTest::newRow("清空") << "clear" << orders << "清空 3 条订单";
        QTest::newRow("修改客户资料") << "customer"
                                      << "SELECT rowid, * FROM KH ORDER BY rowid"
                                      << "修改客户资料";
    }
    void command_undoneAndRedoneByKeyboard()
    {
        QFETCH(QString, command);
        QFETCH(QString, sql);
        QFETCH(QString, name);
        QCOMPARE(undoText(), QStringLiteral("撤销(&Z)"));
        QVERIFY(!w->commandAction(QStringLiteral("undoAction"))->isEnabled());
        const auto before = rows(sql);
        runCommand(command);
        const auto after = rows(sql);
        QVERIFY(!rawDifference(before, after).isEmpty());
        QCOMPARE(undoText(), QStringLiteral("撤销%1(&Z)").arg(name));

        key(Qt::Key_Z);
        QCOMPARE(rawDifference(rows(sql), before), QString());
        QCOMPARE(redoText(), QStringLiteral("重做%1(&O)").arg(name));
        key(Qt::Key_Y);
        QCOMPARE(rawDifference(rows(sql), after), QString());
        key(Qt::Key_Z);
        QCOMPARE(rawDifference(rows(sql), before), QString());
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rawDifference(rows(sql), after), QString());
        QVERIFY(Prompter::instance().shown.size() <= 1); // the command's own question
    }

    // The focus returns to the search field after each order command: Ctrl+Z
    // there reaches the window's 撤销 when the field has no typing to take back.
    void searchField_passesUndoToTheWindow()
    {
        const auto before = rows();
        runCommand(QStringLiteral("unsubscribe"));
        TypedEdit* field = w->keywordField(0);
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(!field->isUndoAvailable());
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rawDifference(rows(), before), QString());
    }

    void undo_refusedAfterAnotherProgramChangedTheRow()
    {
        runCommand(QStringLiteral("modify"));
        {
            Connection c;
            c.open(t->dbPath(), TestDatabase::password());
            c.exec(QStringLiteral("UPDATE tOrder SET 份数=42 WHERE 报刊代号='5-5'"));
        }
        const auto changed = rows();
        Prompter::instance().clearRecord();
        key(Qt::Key_Z);
        QCOMPARE(rawDifference(rows(), changed), QString());
        QCOMPARE(Prompter::instance().shown.size(), 1);
        QVERIFY(Prompter::instance().shown[0].text.contains(QStringLiteral("不能撤销")));
        // The list was read again, and the refused entry is gone.
        QCOMPARE(w->database().orders.value(1, QStringLiteral("份数")).toInt(), 42);
        QCOMPARE(w->undoStack()->count(), 0);
        QCOMPARE(undoText(), QStringLiteral("撤销(&Z)"));
    }

    void readOnlyWindow_refusesUndo()
    {
        runCommand(QStringLiteral("unsubscribe"));
        const auto afterUnsubscribe = rows();
        w->database().setReadOnly(true);
        Prompter::instance().clearRecord();
        key(Qt::Key_Z);
        QCOMPARE(rawDifference(rows(), afterUnsubscribe), QString());
        QCOMPARE(Prompter::instance().shown.size(), 1);
        QCOMPARE(w->undoStack()->index(), 1); // still there to take back later
        w->database().setReadOnly(false);
    }
};

QTEST_MAIN(TestUndoWindow)
#include "tst_undo_window.moc"
