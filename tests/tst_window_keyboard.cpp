#include "app/AppSetup.h"
#include "app/DataGrid.h"
#include "app/GuideWindow.h"
#include "app/InstalledFiles.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "support/AltKeys.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QtTest>

// The main window by keyboard alone and through assistive tools: the tab
// order reaches every control and no grid keeps the focus, every command has
// its key or menu entry, and every control has a role and a name.
struct KeyboardFixture {
    // Declared before window and therefore destroyed after it, so the database folder is still
    // there while the window shuts down.
    TestDatabase t;
    // Held by pointer because it can be built only after the database is written and the current
    // folder is switched.
    std::unique_ptr<MainWindow> window;
    // The window gets plain pointers to the two fakes, which stay owned by the fixture; their
    // shown counters tell how often a command opened the dialog.
    FakeOrderDialog order;
    FakeCustomerDialog customer;

    KeyboardFixture()
    {
        // The first list has two titles so that a search for 读者 can be seen to work: 1 row left
        // instead of 2.
        t.build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065"),
                 QStringLiteral("82-421,读者,兰州,文学,月,5,10,120,,半月刊,期刊,CN 62-1118")},
                {QStringLiteral("ZB1,家庭医生,广州,医药,月,5,15,180,,月刊,期刊,1234-5678,CN 44")});
        Settings s;
        s.databasePassword = TestDatabase::password();
        s.siteAddress = QStringLiteral("http://example.invalid/");
        s.productTitle = QStringLiteral("报刊订阅系统");
        // The window is not told where the database is. It is constructed while the current folder
        // is the test's own, and the old folder is put back at once so that other relative paths
        // in the process stay valid.
        const QString old = QDir::currentPath();
        QDir::setCurrent(t.dir.path());
        window = std::make_unique<MainWindow>(s);
        QDir::setCurrent(old);
        window->setDialogs(&order, &customer);
    }

    // Activation comes first: without an active window QApplication::focusWidget() is null and no
    // key could be sent. If activation times out, the database is not opened and the result is
    // false, so callers must check it.
    bool open()
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get()) && window->openDatabase();
    }

    DataSet& orders() { return window->database().orders; }
    GlyphButton* button(const char* name) const
    {
        return window->findChild<GlyphButton*>(QLatin1String(name));
    }
    // Presses Tab (or Shift+Tab) at the focused control until the focus comes
    // back to where it started; the controls visited in order.
    static QList<QWidget*> walk(bool forward)
    {
        // Some control must already have the focus. The starting control is listed once, at the
        // front, and its second visit is not added, so a ring of 15 controls takes 15 presses and
        // gives a list of 15.
        QWidget* start = QApplication::focusWidget();
        QList<QWidget*> visited{start};
        // The limit of 80 presses ends a walk that is stuck in one control or circles without
        // meeting the start. It must stay above the number of controls in the ring.
        for (int i = 0; i < 80; ++i) {
            // The key goes to whatever has the focus now, not to the start, so each press
            // continues from the last stop.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            if (QApplication::focusWidget() == start)
                return visited;
            visited << QApplication::focusWidget();
        }
        return {}; // never came back: something keeps the focus
    }
};

class TestWindowKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppSetup::registerFontSubstitutes(); }
    // QtTest runs this before every data row as well, so the counts of shown messages begin at
    // zero each time and code that asks Clock sees the same moment on any day.
    void init()
    {
        Prompter::instance().setScripted(true);
        Prompter::instance().clearRecord();
        Clock::setFixed(QDateTime(QDate(2011, 5, 10), QTime(10, 0)));
    }
    // Runs after a failed test too, so a fixed time does not leak into what follows.
    void cleanup() { Clock::reset(); }

    void tab_wholeWindow_visitsEveryControlOnceAndComesBack()
    {
        KeyboardFixture f;
        QVERIFY(f.open());
        f.window->tabs()->setFocus(Qt::TabFocusReason);
        const QList<QWidget*> forward = KeyboardFixture::walk(true);
        QVERIFY2(!forward.isEmpty(), "the focus never came back to the tab bar");
        QCOMPARE(QSet<QWidget*>(forward.cbegin(), forward.cend()).size(), forward.size());
        QList<QWidget*> expected{f.window->searchFieldBox(0), f.window->keywordField(0),
                                 f.window->containsBox(0), f.window->catalogueGrid(0)->view(),
                                 f.window->orderGrid()->view()};
        const auto buttons = f.window->findChildren<GlyphButton*>();
        for (GlyphButton* b : buttons)
            if (b->isVisible())
                expected << b;
        QCOMPARE(expected.size(), 5 + 8); // the tab's 搜索 and the order panel's seven
        for (QWidget* w : expected)
            QVERIFY2(forward.contains(w), qPrintable(w->objectName()));
        // In the order of the screen: search bar, catalogue, order panel.
        const auto at = [&](QWidget* w) { return forward.indexOf(w); };
        QVERIFY(at(f.window->keywordField(0)) < at(f.window->catalogueGrid(0)->view()));
        // The category list: after the search bar's 搜索, before the catalogue.
        QVERIFY(at(f.window->containsBox(0)) < at(f.window->categoryBox(0)));
        QVERIFY(at(f.window->categoryBox(0)) < at(f.window->catalogueGrid(0)->view()));
        QCOMPARE(f.window->categoryBox(0)->accessibleName(), QStringLiteral("分类"));
        QVERIFY(at(f.window->catalogueGrid(0)->view()) < at(f.button("QevBtn1")));
        QVERIFY(at(f.button("QevBtn3")) < at(f.window->orderGrid()->view()));
        QVERIFY(at(f.window->orderGrid()->view()) < at(f.button("QevBtn7")));
        QVERIFY(at(f.button("QevBtn7")) < at(f.button("QevBtn4")));

        // Shift+Tab goes the same way back.
        const QList<QWidget*> backward = KeyboardFixture::walk(false);
        QCOMPARE(backward.size(), forward.size());
        for (int i = 1; i < forward.size(); ++i)
            QCOMPARE(backward[forward.size() - i], forward[i]);
    }

    // The expected names are the direct neighbours in the tab order, so a change to that order has
    // to be made here as well. Ctrl+Tab must do the same as plain Tab.
    void tab_inGrid_leavesIt_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("next");
        QTest::newRow("catalogue, Tab") << "catalogue" << int(Qt::NoModifier) << "DBMemo1";
        QTest::newRow("catalogue, Ctrl+Tab")
            << "catalogue" << int(Qt::ControlModifier) << "DBMemo1";
        QTest::newRow("orders, Tab") << "orders" << int(Qt::NoModifier) << "QevBtn7";
        QTest::newRow("orders, Ctrl+Tab") << "orders" << int(Qt::ControlModifier) << "QevBtn7";
        QTest::newRow("orders, Shift+Tab") << "orders" << int(Qt::ShiftModifier) << "QevBtn3";
    }
    void tab_inGrid_leavesIt()
    {
        QFETCH(QString, grid);
        QFETCH(int, modifiers);
        QFETCH(QString, next);
        KeyboardFixture f;
        QVERIFY(f.open());
        QTableView* view = grid == QLatin1String("orders") ? f.window->orderGrid()->view()
                                                           : f.window->catalogueGrid(0)->view();
        view->setFocus(Qt::TabFocusReason);
        // By default a QTableView uses Tab to step from cell to cell. Starting in the first cell,
        // with further cells to go to, shows that the key leaves the grid instead.
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }

    void shortcut_command_runsFromAnywhereInWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("focus"); // where the key is typed
        // Three places times five commands give 15 rows, each with a fresh window. A text field, a
        // grid and a button are covered because each handles keys in its own way.
        for (const char* focus : {"EditN1", "DBGridEh2View", "QevBtn1"}) {
            for (const char* command : {"search", "subscribe", "modify", "print", "export"})
                QTest::addRow("%s in %s", command, focus) << command << focus;
        }
    }
    void shortcut_command_runsFromAnywhereInWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, focus);
        KeyboardFixture f;
        QVERIFY(f.open());
        f.window->searchFieldBox(0)->setCurrentIndex(1); // by name
        f.window->keywordField(0)->setText(QStringLiteral("读者"));
        // Modify needs an order to work on. Making it opens the order dialog once already, so the
        // shortcut is proved by the counter going from 1 to 2, while the other commands start from
        // 0.
        if (command == QLatin1String("modify"))
            f.window->subscribe();
        QCOMPARE(f.order.shown, command == QLatin1String("modify") ? 1 : 0);
        QWidget* target = f.window->findChild<QWidget*>(focus);
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());

        const QMap<QString, QKeySequence> keys{
            {QStringLiteral("search"), QKeySequence(Qt::CTRL | Qt::Key_F)},
            {QStringLiteral("subscribe"), QKeySequence(Qt::CTRL | Qt::Key_N)},
            {QStringLiteral("modify"), QKeySequence(Qt::CTRL | Qt::Key_M)},
            {QStringLiteral("print"), QKeySequence(Qt::CTRL | Qt::Key_P)},
            {QStringLiteral("export"), QKeySequence(Qt::CTRL | Qt::Key_E)}};
        // Sent to the focused control rather than the window, so a control that swallowed the key
        // would make the row fail.
        QTest::keySequence(target, keys.value(command));

        if (command == QLatin1String("search")) {
            QCOMPARE(f.window->database().postCatalogue.recordCount(), 1);
        } else if (command == QLatin1String("subscribe")) {
            QCOMPARE(f.order.shown, 1);
            QCOMPARE(f.orders().recordCount(), 1);
        } else if (command == QLatin1String("modify")) {
            QCOMPARE(f.order.shown, 2);
        } else {
            // Print and export with no orders say so.
            QCOMPARE(Prompter::instance().shown.size(), 1);
            QCOMPARE(Prompter::instance().shown[0].text, QStringLiteral("温馨提示：没有订阅资料"));
        }
    }

    // The column left is the number of orders remaining after Delete: 0 where the key
    // unsubscribes, 1 where it must not touch the order.
    void deleteKey_onlyInOrderGrid_unsubscribes_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("left");
        QTest::newRow("order grid") << "DBGridEh1View" << 0;
        QTest::newRow("catalogue grid") << "DBGridEh2View" << 1;
        QTest::newRow("keyword field") << "EditN1" << 1;
    }
    void deleteKey_onlyInOrderGrid_unsubscribes()
    {
        QFETCH(QString, focus);
        QFETCH(int, left);
        KeyboardFixture f;
        QVERIFY(f.open());
        f.window->subscribe();
        QCOMPARE(f.orders().recordCount(), 1);
        f.window->keywordField(0)->setText(QStringLiteral("1-1"));
        QWidget* target = f.window->findChild<QWidget*>(focus);
        target->setFocus(Qt::TabFocusReason);
        // Queued in every row, so an order that survives does so because no question came up, not
        // because the answer was no.
        Prompter::instance().queueAnswer(true);
        QTest::keyClick(target, Qt::Key_Delete);
        QCOMPARE(f.orders().recordCount(), left);
        // With 0 orders left one question was shown, with 1 left none.
        QCOMPARE(Prompter::instance().shown.size(), 1 - left); // the question only in the grid
    }

    void spaceOrEnter_onTabbedButton_runsCommand_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("清空 by space") << "QevBtn7" << int(Qt::Key_Space);
        QTest::newRow("修改客户资料 by Enter") << "QevBtn10" << int(Qt::Key_Return);
    }
    void spaceOrEnter_onTabbedButton_runsCommand()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        KeyboardFixture f;
        QVERIFY(f.open());
        f.window->subscribe();
        // Reached by Tab from the order grid, as a user without a mouse would.
        f.window->orderGrid()->view()->setFocus(Qt::TabFocusReason);
        QWidget* target = f.window->findChild<QWidget*>(button);
        // Stops as soon as the target has the focus and gives up after four presses; the
        // comparison below then reports the control that was reached instead.
        for (int i = 0; i < 4 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        // Clearing asks for confirmation, so the yes must be waiting before the key is pressed.
        Prompter::instance().queueAnswer(true);
        QTest::keyClick(target, Qt::Key(key));
        if (button == QLatin1String("QevBtn7"))
            QCOMPARE(f.orders().recordCount(), 0);
        else
            QCOMPARE(f.customer.shown, 1);
    }

    void menu_commandsInBusinessMenu_andHelp()
    {
        KeyboardFixture f;
        QVERIFY(f.open());
        QMenuBar* bar = f.window->menuBar();
        QVERIFY(bar);
        const auto menus = bar->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("业务(&B)"));
        QCOMPARE(menus[1]->text(), QStringLiteral("帮助(&H)"));
        // The fixed-layout controls start below the menu bar.
        QCOMPARE(f.window->tabs()->y(), bar->height());
        const QStringList work{"searchAction",      "subscribeAction", "unsubscribeAction",
                               "modifyAction",      "clearAction",     "customerAction",
                               "undoAction",        "redoAction",      "printAction",
                               "exportAction",      "checkInAction",   "renewAction",
                               "undoRenewalAction", "historyAction",   "yearChartAction",
                               "unitSummaryAction", "backupAction",    "restoreAction"};
        QStringList inMenu;
        for (QAction* a : menus[0]->menu()->actions())
            if (!a->isSeparator())
                inMenu << a->objectName();
        QCOMPARE(inMenu, work);
        QCOMPARE(f.window->commandAction(QStringLiteral("guideAction"))->shortcut(),
                 QKeySequence(Qt::Key_F1));
        QCOMPARE(f.window->commandAction(QStringLiteral("renewAction"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        // The buttons keep their captions and name their keys in their tooltips.
        QCOMPARE(f.button("QevBtn1")->caption(), QStringLiteral("订阅"));
        QCOMPARE(f.button("QevBtn1")->toolTip(), QStringLiteral("订阅 (Ctrl+N)"));
        QCOMPARE(f.button("QevBtn4")->toolTip(), QStringLiteral("输出 (Ctrl+E)"));
        QVERIFY(f.button("QevBtn2")->toolTip().contains(QStringLiteral("Del")));

        // The entries without a key of their own run their commands.
        f.window->subscribe();
        f.window->commandAction(QStringLiteral("customerAction"))->trigger();
        QCOMPARE(f.customer.shown, 1);
        Prompter::instance().queueAnswer(true);
        f.window->commandAction(QStringLiteral("clearAction"))->trigger();
        QCOMPARE(f.orders().recordCount(), 0);
        Prompter::instance().clearRecord();
        f.window->commandAction(QStringLiteral("aboutAction"))->trigger();
        QCOMPARE(Prompter::instance().shown.value(0).caption, QStringLiteral("关于"));
    }

    // Within one menu each entry has its own access key: a key two entries
    // share only moves between them, and Alt+B then that key runs nothing.
    void menu_everyEntryHasItsOwnAccessKey()
    {
        KeyboardFixture f;
        QVERIFY(f.open());
        QList<QMenu*> menus{nullptr};
        for (QAction* a : f.window->menuBar()->actions())
            menus << a->menu();
        for (QMenu* menu : menus) {
            QStringList entries;
            for (QAction* a : menu ? menu->actions() : f.window->menuBar()->actions())
                if (!a->isSeparator())
                    entries << a->text();
            QCOMPARE(altKeyProblems(entries).join(QStringLiteral("; ")), QString());
        }
    }

    void f1_buildTree_opensGuideWindow()
    {
        KeyboardFixture f;
        QVERIFY(f.open());
        const QString guide = InstalledFiles::userGuide();
        QVERIFY(!guide.isEmpty());
        QFile file(guide);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The title is taken from the guide's first line instead of being written here, so it can
        // be reworded freely. A line "# Guide" becomes "Guide", the form in which the browser
        // shows it.
        const QString heading =
            QString::fromUtf8(file.readLine()).remove(QLatin1Char('#')).trimmed();
        QTest::keyClick(f.window->keywordField(0), Qt::Key_F1);
        // Found through the main window, so the guide must be its child; a free-standing window
        // would give null here.
        auto* window = f.window->findChild<GuideWindow*>();
        QVERIFY(window && window->isVisible());
        QVERIFY(window->browser()->toPlainText().contains(heading));
        QVERIFY(Prompter::instance().shown.isEmpty());
        window->close();
        // Without a guide file a message says so.
        QCOMPARE(GuideWindow::open(f.window.get(), QStringLiteral("/nonexistent/user-guide.md")),
                 nullptr);
        // One message in all: the successful opening above left the record empty, so this one
        // comes from the missing file.
        QCOMPARE(Prompter::instance().shown.size(), 1);
        QVERIFY(Prompter::instance().shown[0].text.contains(QStringLiteral("没有找到用户指南")));
    }

    void accessible_glyphButtons_namedPushButtonsThatPress()
    {
        KeyboardFixture f;
        QVERIFY(f.open());
        const auto buttons = f.window->findChildren<GlyphButton*>();
        // More than the eight visible ones, because buttons not on display must be described
        // correctly as well.
        QVERIFY(buttons.size() >= 10);
        for (GlyphButton* b : buttons) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::Button);
            QCOMPARE(iface->text(QAccessible::Name), b->caption());
            QVERIFY(iface->actionInterface());
            QVERIFY(iface->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
            QVERIFY(iface->state().focusable);
        }
        QAccessibleInterface* customer =
            QAccessible::queryAccessibleInterface(f.button("QevBtn10"));
        // Presses through the accessibility interface, as a screen reader would, with no key or
        // mouse event; the counter shows that the command really ran.
        customer->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.customer.shown, 1);
    }

    // Controls are looked up by object name, while expected holds the words a user of assistive
    // tools hears. Roles are stored as int to fit the column type.
    void accessible_fieldsAndGrids_namedByPurpose_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("expected");
        QTest::newRow("keyword") << "EditN1" << int(QAccessible::EditableText) << "查询关键字";
        QTest::newRow("search field") << "ComboBox2" << int(QAccessible::ComboBox) << "查询方式";
        QTest::newRow("contains") << "cMh" << int(QAccessible::CheckBox) << "模糊查询";
        QTest::newRow("catalogue")
            << "DBGridEh2View" << int(QAccessible::Table) << "邮政发行报刊目录";
        QTest::newRow("foreign catalogue")
            << "DBGridEh4View" << int(QAccessible::Table) << "港、澳、台及外国进口报刊目录";
        QTest::newRow("orders") << "DBGridEh1View" << int(QAccessible::Table) << "订阅列表";
        QTest::newRow("remarks") << "DBMemo1" << int(QAccessible::EditableText) << "备注/简介";
    }
    void accessible_fieldsAndGrids_namedByPurpose()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, expected);
        KeyboardFixture f;
        QVERIFY(f.open());
        QWidget* w = f.window->findChild<QWidget*>(name);
        QVERIFY(w);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        // All roles but the combo box are finished here, their purpose being their own accessible
        // name.
        if (role != QAccessible::ComboBox) {
            QCOMPARE(iface->text(QAccessible::Name), expected);
            return;
        }
        // On Linux a combo box's name is its current item; the label linked
        // to it says what it is for.
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), expected + QStringLiteral("："));
    }
};

QTEST_MAIN(TestWindowKeyboard)
#include "tst_window_keyboard.moc"
