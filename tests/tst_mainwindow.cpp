/*
 * Runs the main window, its dialogs and its detail panel on temporary databases and checks what
 * the user would see: messages, lists, focus, layout and the drawn text itself. MainFixture builds
 * the database, creates the window with the database's folder as working directory and opens it
 * through open(); the tests then work the window's controls and compare grids, panel and data
 * sets. Message boxes are read from the record of the shared Prompter, which init() puts into
 * scripted mode along with a fixed clock. State that belongs to the whole process, such as the
 * working directory, the application font and the product title, is put back by the code that
 * changes it.
 */
#include "app/AppSetup.h"
#include "app/CustomerDialog.h"
#include "app/DataGrid.h"
#include "app/DatabaseOpening.h"
#include "app/DetailPanel.h"
#include "app/ElidingLabel.h"
#include "app/MainWindow.h"
#include "app/OrderDialog.h"
#include "app/ScreenFont.h"
#include "catalogue/CatalogueSearch.h"
#include "common/Clock.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableView>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>

// The main window over a temporary database, with the window's own working
// directory set to the database's folder.
struct MainFixture {
    // Declared before the window and so destroyed after it: the folder and its file outlive the
    // window that has them open.
    TestDatabase t;
    std::unique_ptr<MainWindow> window;
    FakeOrderDialog order;
    FakeCustomerDialog customer;

    // Without a database the folder stays empty, which is how the tests get the missing-file case.
    explicit MainFixture(bool withDatabase = true)
    {
        if (withDatabase) {
            // One list of records for each tab. Tests rely on three records in the first and one
            // in the second, and on 人民日报 and 读者 being the first two. The record 2-9 has an empty
            // month price.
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
        // The window takes its working directory when it is constructed, so the folder must be
        // current just for that moment. It is put back at once, and openDatabase() must later find
        // the file without it.
        const QString old = QDir::currentPath();
        QDir::setCurrent(t.dir.path());
        window = std::make_unique<MainWindow>(s);
        QDir::setCurrent(old);
        window->setDialogs(&order, &customer);
    }

    // Shows the window before opening the database, in that order, since several tests need an
    // active window for the focus. The result is false both when the window does not become active
    // and when the database cannot be opened.
    bool open()
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        return window->openDatabase();
    }

    // Writes an order straight into the data set, without the order dialog. `kind` is the index of
    // the tab the order belongs to, and the code serves as the name too.
    void addOrder(int kind, const QString& code, int copies, double amount)
    {
        DataSet& o = window->database().orders;
        const bool filtered = o.isFiltered();
        // The orders are filtered by the current tab, yet a test may add one for another tab. The
        // filter is off until the record is posted and then goes back to what it was.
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

// The part of `widget` not cut off by itself or any of its ancestors, in
// the coordinates of its window.
static QRect visibleArea(const QWidget* widget)
{
    // Starts with the whole widget and cuts it down by each ancestor in turn. A button 80 wide at
    // x = 280 in a parent that ends at 300 keeps 20 pixels; one wholly outside gives an empty
    // rectangle.
    QRect area(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        area &=
            QRect(w->isWindow() ? QPoint(0, 0) : w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return area;
}

// The greys (0 black, 255 white) of `text` drawn black on white in `font`.
static QSet<int> greysOf(const QFont& font, const QString& text)
{
    // Large enough for the short samples used here; text running past 240 pixels would be cut off
    // and not counted. The result is a set, so its size is the number of different greys, not of
    // pixels.
    QImage image(240, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(4, 22, text);
    p.end();
    QSet<int> greys;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            greys.insert(qGray(image.pixel(x, y)));
    return greys;
}

static int darkestGrey(const QFont& font, const QString& text)
{
    const QSet<int> greys = greysOf(font, text);
    // The set always holds at least the white of the background, so there is a minimum to read; a
    // text that draws nothing gives 255.
    return *std::min_element(greys.cbegin(), greys.cend());
}

// Two when the text is drawn without antialiasing: black and white only.
static int greyLevels(const QFont& font, const QString& text)
{
    return int(greysOf(font, text).size());
}

// The families the text is actually drawn in, after fallback.
static QStringList drawnFamilies(const QFont& font, const QString& text)
{
    // Glyph runs exist only once a line has been laid out. Each run has a single font, so a text
    // that needs a fallback partway gives more than one entry.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families << run.rawFont().familyName();
    return families;
}

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Needed before the first window is built, since the fonts of all tests are looked up through
    // these substitutes.
    void initTestCase() { AppSetup::registerFontSubstitutes(); }
    void init()
    {
        Prompter::instance().setScripted(true);
        // Every test sees the same moment, 10 May 2011 at 10:00, so nothing that depends on the
        // date changes with the day of the run; cleanup() lets the real time back in.
        Clock::setFixed(QDateTime(QDate(2011, 5, 10), QTime(10, 0)));
    }
    void cleanup() { Clock::reset(); }

    void screenFont_gridTitlesAndRows_inWindowFontWhateverTheSystemDefault()
    {
        // Tab pages and the order panel are made before they join the window;
        // with the screen font as the program's default their grids measure
        // titles and rows in 宋体 12 pixels, not in the system's default font.
        const QFont systemDefault = QApplication::font();
        // A default that differs clearly in family and size, so a grid that measured in it would
        // be caught.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        AppSetup::applyScreenFont();
        MainFixture f;
        QVERIFY(f.open());
        // The application font is shared by all tests, so it goes back as soon as the window has
        // been built and filled.
        QApplication::setFont(systemDefault);
        const QFont windowFont = f.window->font();
        QCOMPARE(windowFont.pixelSize(), 12);
        for (DataGrid* grid :
             {f.window->catalogueGrid(0), f.window->catalogueGrid(2), f.window->orderGrid()}) {
            const QHeaderView* titles = grid->view()->horizontalHeader();
            QCOMPARE(titles->font().families(), windowFont.families());
            QCOMPARE(titles->font().pixelSize(), 12);
            QCOMPARE(grid->view()->font().families(), windowFont.families());
            // Row heights are set from the font a grid measures in, so a grid that used another
            // font would differ from the first one here.
            QCOMPARE(grid->view()->verticalHeader()->defaultSectionSize(),
                     f.window->catalogueGrid(0)->view()->verticalHeader()->defaultSectionSize());
        }
    }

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
        // open() had shown the window, so the failure must have hidden it again.
        QVERIFY(!f.window->isVisible());
    }

    void startup_wrongPassword_messageAndFailure()
    {
        // Only the fixture's folder and file are used; the window under test is a second one with
        // the wrong password.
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
        // The transaction is never ended, so the file stays locked for as long as `other` lives.
        // Dropping the table takes effect at once and leaves a readable database that lacks a
        // catalogue.
        other.exec(locked ? QStringLiteral("BEGIN EXCLUSIVE")
                          : QStringLiteral("DROP TABLE NOPOST"));
        // Opening a locked file waits for the lock before giving up; a short timeout keeps that
        // row from holding up the run.
        f.window->database().connection.setBusyTimeout(100);
        QSignalSpy failed(f.window.get(), &MainWindow::databaseFailed);
        QVERIFY(!f.open());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(Prompter::instance().shown.size(), 1);
        // A file that is there but not a whole database of ours gets its own
        // message, naming the file, not the missing-file one.
        const QString expected =
            locked
                ? QStringLiteral("温馨提示：不能打开数据库文件。\n数据库文件正被其他程序使用。")
                : QStringLiteral("温馨提示：数据库文件不是本程序的数据库。\n文件：%1\n"
                                 "请换上本程序的 vedosys.gdb（或用 vedosys-cli makedb 重新建立）。")
                      .arg(f.t.dbPath());
        QCOMPARE(Prompter::instance().shown[0].text, expected);
        QCOMPARE(Prompter::instance().shown[0].caption, QStringLiteral("出错提示"));
    }

    // The program keys the database on a worker while the window is built;
    // the window takes the connection over when it opens the database. A
    // failure must read exactly as when the window opens the file itself.
    void startup_openedAhead_sameMessageAsInPlace_data()
    {
        QTest::addColumn<bool>("withDatabase");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("headline");
        QTest::newRow("no database") << false << TestDatabase::password()
                                     << QStringLiteral("温馨提示：不能打开数据库文件。\n");
        QTest::newRow("wrong password")
            << true << QStringLiteral("abcdef")
            << QStringLiteral("温馨提示：数据库文件已损坏，或设置中的密码与它不符。\n");
    }
    void startup_openedAhead_sameMessageAsInPlace()
    {
        QFETCH(bool, withDatabase);
        QFETCH(QString, password);
        QFETCH(QString, headline);
        MainFixture f(withDatabase);
        Settings s;
        s.databasePassword = password;
        QList<Prompter::Shown> shown;
        // The first round opens the file in the window, the second hands over a connection opened
        // ahead. Each round leaves one entry in `shown`, and the two are compared after the loop.
        for (const bool ahead : {false, true}) {
            // Both rounds share one Prompter, so its record is emptied for the count of 1 to hold
            // in the second round too.
            Prompter::instance().clearRecord();
            const QString old = QDir::currentPath();
            QDir::setCurrent(f.t.dir.path());
            MainWindow w(s);
            if (ahead)
                w.setDatabaseOpening(std::make_unique<DatabaseOpening>(
                    Database::pathIn(QDir::currentPath()), password));
            QDir::setCurrent(old);
            QSignalSpy failed(&w, &MainWindow::databaseFailed);
            w.show();
            QVERIFY(!w.openDatabase());
            QCOMPARE(failed.count(), 1);
            QVERIFY(!w.isVisible());
            QCOMPARE(Prompter::instance().shown.size(), 1);
            shown << Prompter::instance().shown[0];
        }
        QCOMPARE(shown[1].caption, QStringLiteral("出错提示"));
        QCOMPARE(shown[1].caption, shown[0].caption);
        QCOMPARE(shown[1].text, shown[0].text);
        QCOMPARE(shown[1].icon, shown[0].icon);
        // Comparing the two rounds alone would also pass if both showed the same wrong message, so
        // the start of the text is checked against the expected one. What follows it may name the
        // temporary folder, which differs in each run.
        QVERIFY2(shown[1].text.startsWith(headline), qPrintable(shown[1].text));
    }

    void startup_openedAhead_listsFirstTabAndOrders()
    {
        MainFixture f;
        f.window->setDatabaseOpening(std::make_unique<DatabaseOpening>(
            Database::pathIn(f.t.dir.path()), TestDatabase::password()));
        QVERIFY(f.open());
        QCOMPARE(Prompter::instance().shown.size(), 0);
        QCOMPARE(f.window->catalogueGrid(0)->view()->model()->rowCount(), 3);
        QCOMPARE(f.window->detailPanel()->valueText(QStringLiteral("报刊名称")),
                 QStringLiteral("人民日报"));
        // The taken-over connection writes: an order reaches the file.
        f.addOrder(0, QStringLiteral("1-1"), 2, 60.0);
        // A second connection sees only what has been committed to the file, not what the window's
        // own data set holds in memory.
        Database check;
        check.open(f.t.dir.path(), TestDatabase::password());
        QCOMPARE(check.orders.recordCount(), 1);
    }

    void startup_databaseLookedForInWorkingDirectory()
    {
        MainFixture f;
        QCOMPARE(f.window->workingDirectory(), f.t.dir.path());
        // The process is somewhere else by now, so opening works only if the window uses the
        // directory it remembered.
        QVERIFY(QDir::currentPath() != f.t.dir.path());
        QVERIFY(f.open());
        QCOMPARE(Prompter::instance().shown.size(), 0);
        // The first tab lists its whole catalogue and the detail panel follows.
        QCOMPARE(f.window->catalogueGrid(0)->view()->model()->rowCount(), 3);
        QCOMPARE(f.window->detailPanel()->valueText(QStringLiteral("报刊名称")),
                 QStringLiteral("人民日报"));
        // The value stands in double quotes in the record's line; the panel shows it without them.
        QCOMPARE(f.window->detailPanel()->valueText(QStringLiteral("备注")),
                 QStringLiteral("长备注"));
        // Selecting a row in the grid moves the current record of the data set, and the panel
        // follows without a new search.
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
        // Entry 1 of the box searches by name. The spaces around the keyword must be dropped, or
        // no name would match.
        f.window->keywordField(0)->setText(QStringLiteral("  读者 "));
        f.window->search(0);
        QCOMPARE(f.db().postCatalogue.recordCount(), 1);
        QCOMPARE(QApplication::focusWidget(), f.window->subscribeButton());
        f.window->keywordField(0)->setText(QStringLiteral("日"));
        // With this box checked, part of a name is enough: of the three names only 人民日报 contains
        // 日.
        f.window->containsBox(0)->setChecked(true);
        f.window->search(0);
        QCOMPARE(f.db().postCatalogue.recordCount(), 1);
        // A keyword of nothing but spaces counts as empty and lists the whole catalogue again.
        f.window->keywordField(0)->setText(QStringLiteral("   "));
        f.window->search(0);
        QCOMPARE(f.db().postCatalogue.recordCount(), 3);
    }

    void tabs_switchBackAndForth_keepSearchBarAndRefilterOrders()
    {
        MainFixture f;
        QVERIFY(f.open());
        // One order for each of the first two tabs and none for the third, so each switch has a
        // different list and total to show.
        f.addOrder(0, QStringLiteral("1-1"), 2, 72.5);
        f.addOrder(1, QStringLiteral("ZB1"), 1, 180);
        f.window->searchFieldBox(0)->setCurrentIndex(1);
        f.window->keywordField(0)->setText(QStringLiteral("读者"));
        f.window->search(0);
        // Only the order of kind 1 is left, and the footer adds up the filtered orders alone: 180,
        // not 252.5.
        f.window->tabs()->setCurrentIndex(1);
        QCOMPARE(f.db().selfDistributedCatalogue.recordCount(), 1);
        QCOMPARE(f.db().orders.recordCount(), 1);
        QCOMPARE(f.db().orders.text(QStringLiteral("报刊代号")), QStringLiteral("ZB1"));
        QCOMPARE(f.window->orderGrid()->footerTexts().value(4), QStringLiteral("180"));
        QCOMPARE(f.window->detailPanel()->valueText(QStringLiteral("报刊名称")),
                 QStringLiteral("家庭医生"));
        // With no orders left the sum of copies reads 0 and is not blank.
        f.window->tabs()->setCurrentIndex(2);
        QCOMPARE(f.db().orders.recordCount(), 0);
        QCOMPARE(f.window->orderGrid()->footerTexts().value(2), QStringLiteral("0"));
        f.window->tabs()->setCurrentIndex(0);
        QCOMPARE(f.window->keywordField(0)->text(), QStringLiteral("读者"));
        QCOMPARE(f.window->searchFieldBox(0)->currentIndex(), 1);
        QCOMPARE(f.db().postCatalogue.recordCount(), 1); // the tab's search ran again with its bar
        // Back on the first tab only its own order counts: 2 copies and 72.5. Columns without a
        // sum stay empty.
        QCOMPARE(f.window->orderGrid()->footerTexts(),
                 QStringList({QStringLiteral("合计"), QString(), QStringLiteral("2"), QString(),
                              QStringLiteral("72.5")}));
    }

    void productTitle_setUp_notAppendedToCaptions()
    {
        AppSetup::setProductTitle(QStringLiteral("报刊订阅系统"));
        // On X11 Qt appends the application display name to every caption,
        // unless none was set: then the display name follows the application
        // name and the platform adds nothing.
        const QString name = QCoreApplication::applicationName();
        // If setProductTitle() had set a display name, it would stay as it is when the application
        // name changes. Reading "probe" back shows that none was set.
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
        QCoreApplication::setApplicationName(name);
        // The error box still has the product title as its caption.
        Prompter::instance().showError(nullptr, QStringLiteral("x"));
        QCOMPARE(Prompter::instance().shown.value(0).caption, QStringLiteral("报刊订阅系统"));
        MainFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("报刊订阅系统"));
        // The Prompter is shared by all tests, so the title must not stay behind for the next one.
        Prompter::instance().setProductTitle(QString());
    }

    void enter_movesFocus_drawnAsKeyboardFocus_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The second and third columns are object names, by which the test finds the two widgets
        // in the chosen window.
        QTest::newRow("keyword -> 模糊查询") << "main"
                                             << "EditN1"
                                             << "cMh";
        QTest::newRow("copies -> start month") << "order"
                                               << "EditN4"
                                               << "EditN5";
        QTest::newRow("start -> end month") << "order"
                                            << "EditN5"
                                            << "EditN6";
        QTest::newRow("end month -> 确定") << "order"
                                           << "EditN6"
                                           << "QevBtn1";
        QTest::newRow("name -> address") << "customer"
                                         << "EditN1"
                                         << "EditN2";
        QTest::newRow("address -> phone") << "customer"
                                          << "EditN2"
                                          << "EditN3";
        QTest::newRow("phone -> 确认") << "customer"
                                       << "EditN3"
                                       << "QevBtn1";
    }

    // Presses Enter in one field and checks that the focus lands on the next control and is marked
    // as moved by the keyboard. The main window goes through open(), as it needs its database; the
    // dialogs are simply shown.
    void enter_movesFocus_drawnAsKeyboardFocus()
    {
        QFETCH(QString, window);
        QFETCH(QString, from);
        QFETCH(QString, to);
        MainFixture f;
        OrderDialog order;
        CustomerDialog customer;
        QWidget* shown = window == QLatin1String("order")      ? static_cast<QWidget*>(&order)
                         : window == QLatin1String("customer") ? static_cast<QWidget*>(&customer)
                                                               : f.window.get();
        if (shown == f.window.get())
            QVERIFY(f.open());
        else
            shown->show();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        // findChild() gives null when the name or the type does not fit, so both pointers are
        // checked before use.
        auto* source = shown->findChild<TypedEdit*>(from);
        auto* target = shown->findChild<QWidget*>(to);
        QVERIFY(source && target);
        // The starting focus is given with a neutral reason, so that it does not pass for a move
        // by keyboard; the mark checked below is to come from Enter.
        source->setFocus(Qt::OtherFocusReason);
        QVERIFY(source->hasFocus());
        QTest::keyClick(source, Qt::Key_Return);
        QVERIFY(target->hasFocus());
        // The style draws a focus frame only for this pair of states, as it
        // does after Tab.
        QStyleOption option;
        // Collects the state the style would be given for drawing the target, which includes the
        // window's keyboard mark.
        option.initFrom(target);
        QVERIFY(option.state & QStyle::State_HasFocus);
        QVERIFY(option.state & QStyle::State_KeyboardFocusChange);
    }

    // Uses the panel on its own, without the main window, at a fixed width. Moving through a
    // short, a very long and another short record must leave every label where it was.
    void detailPanel_recordsShortAndLong_columnsStayAndLongValueElided()
    {
        const QString longName = QStringLiteral(
            "中华人民共和国某某省某某市某某区某某街道某某社区居民委员会主办综合性周报");
        TestDatabase t;
        t.build({QStringLiteral("1-1,读者,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065"),
                 QStringLiteral("82-421,%1,兰州市城关区某某路,文学艺术与社会科学综合类,月,5,10,120,"
                                ",半月刊,期刊,CN 62-1118")
                     .arg(longName),
                 QStringLiteral("9,短,京,文,月,5,1,12,,月刊,期刊,CN 1")});
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        QWidget host;
        // The panel has no main window to inherit from here, so the host supplies the screen font
        // that the column widths are measured in.
        host.setFont(ScreenFont::song(12));
        DetailPanel panel(&host);
        panel.setFixedWidth(376);
        panel.setDataSet(&db.catalogue(0));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Returns the rectangles of all labels in the panel. The order follows the tree of
        // children, which does not change between records, so two lists can be compared entry by
        // entry.
        auto cells = [&] {
            QList<QRect> rects;
            const auto labels = panel.findChildren<QLabel*>();
            for (const QLabel* l : labels)
                rects << l->geometry();
            return rects;
        };
        DataSet& catalogue = db.catalogue(0);
        // An empty keyword selects everything, which makes the three records available as rows 0
        // to 2.
        CatalogueSearch::run(catalogue, CatalogueSearch::makeRequest(0, 0, QString(), false));
        QCOMPARE(catalogue.recordCount(), 3);
        catalogue.setCurrentRow(0);
        // Changed texts only ask for a new layout; it is carried out by the event loop, so the
        // events must run before positions are read.
        QCoreApplication::processEvents();
        const QList<QRect> first = cells();
        for (int row = 1; row < 3; ++row) {
            catalogue.setCurrentRow(row);
            QCoreApplication::processEvents();
            QCOMPARE(cells(), first);
        }
        // Across the form's rows the label and value columns line up.
        const QStringList leftValues = {QStringLiteral("报刊代号"), QStringLiteral("报刊种类"),
                                        QStringLiteral("刊期"), QStringLiteral("月价"),
                                        QStringLiteral("国内统一刊号")};
        const QStringList rightValues = {QStringLiteral("报刊名称"), QStringLiteral("分类"),
                                         QStringLiteral("出版地"), QStringLiteral("全年价")};
        for (const QStringList& column : {leftValues, rightValues})
            for (const QString& field : column)
                QCOMPARE(panel.valueCell(field)->x(), panel.valueCell(column.first())->x());
        // The right column is also checked for width, because it holds the long name, which could
        // push its own cell wider than the others.
        for (const QString& field : rightValues)
            QCOMPARE(panel.valueCell(field)->width(),
                     panel.valueCell(rightValues.first())->width());

        catalogue.setCurrentRow(1);
        const ElidingLabel* name = panel.valueCell(QStringLiteral("报刊名称"));
        // The cell ends in the ellipsis character, and what stands before it must be an unbroken
        // start of the full name. The tool tip and valueText() still give the name whole.
        QVERIFY(name->text().endsWith(QChar(0x2026)));
        QVERIFY(longName.startsWith(name->text().chopped(1)));
        QCOMPARE(name->toolTip(), longName);
        QCOMPARE(panel.valueText(QStringLiteral("报刊名称")), longName);
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <=
                name->contentsRect().width());
        // Going back to a short value must also clear the tool tip, or the long name would still
        // pop up over 读者.
        catalogue.setCurrentRow(0);
        QCOMPARE(name->text(), QStringLiteral("读者"));
        QCOMPARE(name->toolTip(), QString());
    }

    void resize_anySizeAllowed_everyButtonWhole_data()
    {
        QTest::addColumn<QSize>("size");
        // Smaller than the window allows, so this row tests that the minimum size holds.
        QTest::newRow("below the minimum") << QSize(300, 200);
        QTest::newRow("800x480") << QSize(800, 480);
        QTest::newRow("1024x600 screen") << QSize(1024, 560);
        QTest::newRow("1366x768 screen") << QSize(1366, 720);
    }

    void resize_anySizeAllowed_everyButtonWhole()
    {
        QFETCH(QSize, size);
        MainFixture f;
        QVERIFY(f.open());
        f.window->resize(size);
        QCoreApplication::processEvents();
        const QSize minimum = f.window->minimumSize();
        QVERIFY(minimum.width() > 0);
        // expandedTo() takes the larger value in each direction. If the minimum were 780 by 460,
        // asking for 300 by 200 would give 780 by 460, and 800 by 480 would be kept as asked.
        QCOMPARE(f.window->size(), size.expandedTo(minimum));
        QVERIFY2(minimum.width() <= 1024 && minimum.height() <= 560, "fits a 1024x600 screen");
        const auto buttons = f.window->findChildren<GlyphButton*>();
        // Guards the loop below, which would pass without checking anything if no buttons were
        // found.
        QVERIFY(buttons.size() >= 8);
        for (const GlyphButton* b : buttons) {
            if (!b->isVisible())
                continue; // the search buttons of the hidden tabs
            const QRect whole(b->mapTo(f.window.get(), QPoint(0, 0)), b->size());
            // The part left after clipping must equal the full rectangle, so a button that loses a
            // single pixel to one of its ancestors fails.
            QVERIFY2(visibleArea(b) == whole, qPrintable(b->caption()));
        }
    }

    void screenFont_digitsAndChinese_latinDarkChineseInSong()
    {
        const QFont font = ScreenFont::song(12);
        MainFixture f;
        QCOMPARE(f.window->font().families(), font.families());
        QCOMPARE(f.window->font().pixelSize(), 12);
        // 宋体's stand-in draws digits pale grey at 12 pixels (its darkest
        // pixel about 13-27% grey); the hinted Latin face draws them black.
        QVERIFY2(darkestGrey(font, QStringLiteral("0123456789 CN 11-0065")) < 16,
                 qPrintable(QString::number(darkestGrey(font, QStringLiteral("0123456789")))));
        const QStringList chinese = drawnFamilies(font, QStringLiteral("读者文摘"));
        // A single run means that all four characters come from one font, with no fallback in
        // between.
        QCOMPARE(chinese.size(), 1);
        QVERIFY2(chinese.first().contains(QStringLiteral("UMing"), Qt::CaseInsensitive),
                 qPrintable(chinese.first()));
        QVERIFY(!drawnFamilies(font, QStringLiteral("0123"))
                     .first()
                     .contains(QStringLiteral("UMing"), Qt::CaseInsensitive));
    }

    void screenFont_unscaledScreen_drawnSharpWithoutAntialiasing()
    {
        // At one device pixel per pixel 宋体's stand-in draws from its 12-pixel
        // bitmaps: black strokes only, no grey edges.
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
        const QFont font = ScreenFont::song(12);
        QVERIFY(font.styleStrategy() & QFont::NoAntialias);
        // Two greys are the black of the strokes and the white of the background; any smoothing
        // would add values in between.
        QCOMPARE(greyLevels(font, QStringLiteral("读者文摘 订单信息 0123")), 2);
        // The same text antialiased has grey edges: the count above means something.
        QFont smooth = font;
        // Replaces the strategy that turned antialiasing off, while family and size stay the same,
        // so the two counts differ by smoothing alone.
        smooth.setStyleStrategy(QFont::PreferAntialias);
        QVERIFY(greyLevels(smooth, QStringLiteral("读者文摘 订单信息 0123")) > 2);
    }

    void searchFields_issnOnlyOnTabsOneAndTwo()
    {
        MainFixture f;
        QCOMPARE(f.window->searchFieldBox(0)->count(), 7);
        // Entries are numbered from 0, so 6 is the seventh, the place where both of these tabs
        // offer ISSN.
        QCOMPARE(f.window->searchFieldBox(1)->itemText(6), QStringLiteral("ISSN"));
        QCOMPARE(f.window->searchFieldBox(2)->itemText(6), QStringLiteral("ISSN"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
