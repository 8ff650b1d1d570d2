#include "app/AppSetup.h"
#include "app/DataGrid.h"
#include "app/DetailPanel.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The main window over a temporary database, with the window's own working
// directory set to the database's folder.
struct MainFixture {
    TestDatabase t;
    std::unique_ptr<MainWindow> window;
    FakeOrderDialog order;
    FakeCustomerDialog customer;

    explicit MainFixture(bool withDatabase = true)
    {
        if (withDatabase) {
            t.build(
                {QStringLiteral(
                     "1-1,人民日报,北京,综合,每日,1,30,360,\"长备注\",日刊,报纸,CN 11-0065"),
                 QStringLiteral("82-421,读者,兰州,文学,月,5,10,120,,半月刊,期刊,CN 62-1118"),
                 QStringLiteral("2-9,无月价,兰州,文学,月,5,,120,,半月刊,期刊,CN 62-1119")},
                {QStringLiteral("ZB1,家庭医生,广州,医药,月,5,15,180,,月刊,期刊,1234-5678,CN 44")},
                {QStringLiteral("D1,Time,纽约,综合,周,50,100,1200,,周刊,期刊,CN,0040-781X")});
        }
        Settings s;
        s.databasePassword = TestDatabase::password();
        s.siteAddress = QStringLiteral("http://example.invalid/");
        s.productTitle = QStringLiteral("报刊订阅系统");
        const QString old = QDir::currentPath();
        QDir::setCurrent(t.dir.path());
        window = std::make_unique<MainWindow>(s);
        QDir::setCurrent(old);
        window->setDialogs(&order, &customer);
    }

    bool open()
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        return window->openDatabase();
    }

    void addOrder(int kind, const QString& code, int copies, double amount)
    {
        DataSet& o = window->database().qOrder;
        const bool filtered = o.isFiltered();
        o.setFiltered(false);
        o.append();
        o.setField(QStringLiteral("报刊代号"), code);
        o.setField(QStringLiteral("报刊名称"), code);
        o.setField(QStringLiteral("份数"), copies);
        o.setField(QStringLiteral("报刊类型"), kind);
        o.setField(QStringLiteral("订期"), QStringLiteral("2011.10.01-12.31"));
        o.setField(QStringLiteral("全年价"), 120.0);
        o.setField(QStringLiteral("月价"), 10.0);
        o.setField(QStringLiteral("金额"), amount);
        o.post();
        o.setFiltered(filtered);
    }

    Database& db() { return window->database(); }
};

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppSetup::registerFontSubstitutes(); }
    void init()
    {
        Prompter::instance().setScripted(true);
        Clock::setFixed(QDateTime(QDate(2011, 5, 10), QTime(10, 0)));
    }
    void cleanup() { Clock::reset(); }

    void startup_noDatabaseInWorkingDirectory_messageAndFailure()
    {
        MainFixture f(false);
        QSignalSpy failed(f.window.get(), &MainWindow::databaseFailed);
        QVERIFY(!f.open());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(Prompter::instance().shown.size(), 1); // no further error box
        // The one message, and the folder where the file belongs.
        QCOMPARE(Prompter::instance().shown[0].text,
                 QStringLiteral("温馨提示：不能打开数据库文件。\n查找的文件夹：") + f.t.dir.path());
        QCOMPARE(Prompter::instance().shown[0].caption, QStringLiteral("出错提示"));
        QCOMPARE(Prompter::instance().shown[0].icon, Prompter::Icon::Warning);
        QVERIFY(!f.window->isVisible());
    }

    void startup_wrongPassword_messageAndFailure()
    {
        MainFixture f;
        Settings s;
        s.databasePassword = QStringLiteral("abcdef");
        const QString old = QDir::currentPath();
        QDir::setCurrent(f.t.dir.path());
        MainWindow w(s);
        QDir::setCurrent(old);
        w.show();
        QVERIFY(!w.openDatabase());
        QCOMPARE(Prompter::instance().shown.size(), 1);
    }

    void startup_unusableDatabase_secondLineSaysWhy_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("catalogue table missing") << false;
        QTest::newRow("in use by another program") << true;
    }
    void startup_unusableDatabase_secondLineSaysWhy()
    {
        QFETCH(bool, locked);
        MainFixture f;
        Connection other;
        other.open(f.t.dbPath(), TestDatabase::password());
        other.exec(locked ? QStringLiteral("BEGIN EXCLUSIVE")
                          : QStringLiteral("DROP TABLE NOPOST"));
        f.window->database().adoDb.setBusyTimeout(100);
        QSignalSpy failed(f.window.get(), &MainWindow::databaseFailed);
        QVERIFY(!f.open());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(Prompter::instance().shown.size(), 1);
        const QString second = locked ? QStringLiteral("数据库文件正被其他程序使用。")
                                      : QStringLiteral("查找的文件夹：") + f.t.dir.path();
        QCOMPARE(Prompter::instance().shown[0].text,
                 QStringLiteral("温馨提示：不能打开数据库文件。\n") + second);
        QCOMPARE(Prompter::instance().shown[0].caption, QStringLiteral("出错提示"));
    }

    void startup_databaseLookedForInWorkingDirectory()
    {
        MainFixture f;
        QCOMPARE(f.window->workingDirectory(), f.t.dir.path());
        QVERIFY(QDir::currentPath() != f.t.dir.path());
        QVERIFY(f.open());
        QCOMPARE(Prompter::instance().shown.size(), 0);
        // The first tab lists its whole catalogue and the detail panel follows.
        QCOMPARE(f.window->catalogueGrid(0)->view()->model()->rowCount(), 3);
        QCOMPARE(f.window->detailPanel()->valueText(QStringLiteral("报刊名称")),
                 QStringLiteral("人民日报"));
        QCOMPARE(f.window->detailPanel()->valueText(QStringLiteral("备注")),
                 QStringLiteral("长备注"));
        f.window->catalogueGrid(0)->view()->selectRow(1);
        QCOMPARE(f.window->detailPanel()->valueText(QStringLiteral("报刊名称")),
                 QStringLiteral("读者"));
        QCOMPARE(f.window->detailPanel()->valueText(QStringLiteral("全年价")),
                 QStringLiteral("120"));
    }

    void search_keyword_listsAndMovesFocusToSubscribe()
    {
        MainFixture f;
        QVERIFY(f.open());
        f.window->searchFieldBox(0)->setCurrentIndex(1);
        f.window->keywordField(0)->setText(QStringLiteral("  读者 "));
        f.window->search(0);
        QCOMPARE(f.db().qPost.recordCount(), 1);
        QCOMPARE(QApplication::focusWidget(), f.window->subscribeButton());
        f.window->keywordField(0)->setText(QStringLiteral("日"));
        f.window->containsBox(0)->setChecked(true);
        f.window->search(0);
        QCOMPARE(f.db().qPost.recordCount(), 1);
        f.window->keywordField(0)->setText(QStringLiteral("   "));
        f.window->search(0);
        QCOMPARE(f.db().qPost.recordCount(), 3);
    }

    void tabs_switchBackAndForth_keepSearchBarAndRefilterOrders()
    {
        MainFixture f;
        QVERIFY(f.open());
        f.addOrder(0, QStringLiteral("1-1"), 2, 72.5);
        f.addOrder(1, QStringLiteral("ZB1"), 1, 180);
        f.window->searchFieldBox(0)->setCurrentIndex(1);
        f.window->keywordField(0)->setText(QStringLiteral("读者"));
        f.window->search(0);
        f.window->tabs()->setCurrentIndex(1);
        QCOMPARE(f.db().qPostN.recordCount(), 1);
        QCOMPARE(f.db().qOrder.recordCount(), 1);
        QCOMPARE(f.db().qOrder.text(QStringLiteral("报刊代号")), QStringLiteral("ZB1"));
        QCOMPARE(f.window->orderGrid()->footerTexts().value(4), QStringLiteral("180"));
        QCOMPARE(f.window->detailPanel()->valueText(QStringLiteral("报刊名称")),
                 QStringLiteral("家庭医生"));
        f.window->tabs()->setCurrentIndex(2);
        QCOMPARE(f.db().qOrder.recordCount(), 0);
        QCOMPARE(f.window->orderGrid()->footerTexts().value(2), QStringLiteral("0"));
        f.window->tabs()->setCurrentIndex(0);
        QCOMPARE(f.window->keywordField(0)->text(), QStringLiteral("读者"));
        QCOMPARE(f.window->searchFieldBox(0)->currentIndex(), 1);
        QCOMPARE(f.db().qPost.recordCount(), 1); // the tab's search ran again with its bar
        QCOMPARE(f.window->orderGrid()->footerTexts(),
                 QStringList({QStringLiteral("合计"), QString(), QStringLiteral("2"), QString(),
                              QStringLiteral("72.5")}));
    }

    void searchFields_issnOnlyOnTabsOneAndTwo()
    {
        MainFixture f;
        QCOMPARE(f.window->searchFieldBox(0)->count(), 7);
        QCOMPARE(f.window->searchFieldBox(1)->itemText(6), QStringLiteral("ISSN"));
        QCOMPARE(f.window->searchFieldBox(2)->itemText(6), QStringLiteral("ISSN"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
