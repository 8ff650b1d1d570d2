#include "app/AppSetup.h"
#include "app/DataGrid.h"
#include "app/MainWindow.h"
#include "catalogue/CatalogueBuilder.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "store/DatabaseLock.h"
#include "support/ChildRun.h"
#include "support/OrderFiles.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

using namespace OrderFiles;
using Result = OrderListCommands::Result;

namespace {

// Makes one catalogue line, with the code also worked into the name. The first price is annual /
// 12 in whole numbers, so annual should be a multiple of 12: 240 gives 20 and 240, but 100 would
// give 8 and 100.
QString row(const QString& code, int annual)
{
    return QStringLiteral("%1,报刊%1,北京,综合,月,5,%2,%3,,月刊,报纸,CN 11-0001")
        .arg(code)
        .arg(annual / 12)
        .arg(annual);
}

// Whether process `pid` holds a flock on `path`, read from the kernel's list
// of locks: looking must not take the lock, or the other program might find
// it taken.
bool lockHeldBy(const QString& path, qint64 pid)
{
    // The kernel's list names files by inode, not by path. A lock file that does not exist yet
    // counts as not held, so a caller can poll while the other program is still starting.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // The columns are padded, hence simplified(). In "1: FLOCK ADVISORY WRITE 4321 08:01:1234
        // 0 EOF" field 4 is the process and the third part of field 5 the inode, 1234. A process
        // merely waiting has "->" in field 1 and so does not count.
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 6 && f[1] == "FLOCK" && f[4].toLongLong() == pid &&
            f[5].split(':').value(2).toULongLong() == quint64(st.st_ino))
            return true;
    }
    return false;
}

} // namespace

// Another program writes into the file a window shows: vedosys-cli replacing
// the catalogue, a program posting orders, and a first window holding the
// file while a second one starts.
class TestOtherProgram : public QObject {
    Q_OBJECT

    TestDatabase t;
    QString password;
    // The window gets the addresses of these two dialogs, so they are members and outlive a window
    // local to a test. Assigning a fresh value resets their counters without changing the address.
    FakeOrderDialog order;
    FakeCustomerDialog customer;

    void build(const QStringList& post)
    {
        t.build(post);
        CatalogueBuilder::build(t.csvDir(), t.dbPath(), password, true,
                                CatalogueBuilder::importOptions());
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& s : Prompter::instance().shown)
            texts << s.text;
        return texts;
    }

    // The window is given no path, so the current directory points at the test's directory while
    // it is constructed and is put back at once. Returns null if the window does not become active
    // or openDatabase() fails, and callers must check that. A window that could only open
    // read-only still counts as opened.
    std::unique_ptr<MainWindow> openWindow()
    {
        Settings s;
        s.databasePassword = password;
        s.productTitle = QStringLiteral("报刊订阅系统");
        const QString old = QDir::currentPath();
        QDir::setCurrent(t.dir.path());
        auto w = std::make_unique<MainWindow>(s);
        QDir::setCurrent(old);
        w->setDialogs(&order, &customer);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()) || !w->openDatabase())
            return nullptr;
        return w;
    }

    // Plays the user coming back to the window. sendEvent() delivers directly, so the window has
    // reacted by the time this returns.
    static void activate(QWidget* w)
    {
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(w, &activation);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppSetup::registerFontSubstitutes();
        password = ChildRun::iniPassword();
        QVERIFY(!password.isEmpty());
        QVERIFY(QFileInfo::exists(QStringLiteral(VEDOSYS_CLI)));
        Clock::setFixed(QDateTime(QDate(2011, 5, 10), QTime(9, 0)));
    }

    void init() { Prompter::instance().setScripted(true); }

    void cleanup()
    {
        Prompter::instance().clearRecord();
        order = FakeOrderDialog();
        customer = FakeCustomerDialog();
    }

    // Eight of ten rows are in memory when the child replaces the catalogue. The new one has two
    // lines in front, so a third page taken by position would start at C-7, which is already
    // shown, and mix prices of 240 with 120.
    void updateCatalogueInChild_whilePageTwoShown_readFromStartAndNewPriceStored()
    {
        QStringList old, fresh{row(QStringLiteral("N-1"), 240), row(QStringLiteral("N-2"), 240)};
        for (int i = 1; i <= 10; ++i) {
            old << row(QStringLiteral("C-%1").arg(i), 120);
            fresh << row(QStringLiteral("C-%1").arg(i), 240);
        }
        build(old);
        Database w;
        // Set before opening, so that the first read already stops after four rows.
        w.catalogue(0).setPageSize(4);
        openAsWindow(w, t.dir.path(), password);
        DataSet& c = w.catalogue(0);
        QCOMPARE(c.fetchMore(), 4);
        QVERIFY(selectRow(c, QStringLiteral("C-6")));
        QSignalSpy changed(&c, &DataSet::changedElsewhere);

        const QString next = QDir(t.dir.path()).filePath(QStringLiteral("next"));
        QVERIFY(QDir().mkpath(next));
        for (const char* name : {"POST.csv", "NOPOST.csv", "POSTFOREIGN.csv"})
            QVERIFY(QFile::copy(QDir(t.csvDir()).filePath(QLatin1String(name)),
                                QDir(next).filePath(QLatin1String(name))));
        QFile post(QDir(next).filePath(QStringLiteral("POST.csv")));
        QVERIFY(post.open(QIODevice::WriteOnly | QIODevice::Truncate));
        post.write((TestDatabase::header(0) + QLatin1Char('\n') + fresh.join(QLatin1Char('\n')) +
                    QLatin1Char('\n'))
                       .toUtf8());
        // Closing flushes the buffered lines to disk; the child must find the whole file.
        post.close();
        const ChildRun::Result r =
            ChildRun::run(QStringLiteral(VEDOSYS_CLI),
                          {QStringLiteral("update-catalogue"), QStringLiteral("--catalogue"), next},
                          t.dir.path());
        QVERIFY2(r.code == 0, qPrintable(r.err));

        // The page after the shown ones is not read from the new catalogue.
        QCOMPARE(c.fetchMore(), 0);
        QCOMPARE(c.recordCount(), 8);
        for (int i = 0; i < c.recordCount(); ++i)
            QCOMPARE(c.value(i, QStringLiteral("全年价")).toDouble(), 120.0);
        // wait() counts only signals from this call on, so the notice has to arrive through the
        // event loop and not from inside the reads above.
        QVERIFY(changed.wait(2000));

        // Subscribing from the row as shown is refused: its price is gone.
        FakeOrderDialog dialog;
        OrderListCommands commands(w, QLatin1Char('.'));
        QCOMPARE(commands.subscribe(0, dialog), Result::ChangedElsewhere);
        QCOMPARE(stored(w.connection), QStringList());
        // The refused call has reread the list: N-1 is now in front, and the current row is still
        // C-6 although it moved from index 5 to index 7.
        QCOMPARE(c.text(QStringLiteral("报刊代号")), QStringLiteral("C-6"));
        QCOMPARE(c.value(0, QStringLiteral("报刊代号")).toString(), QStringLiteral("N-1"));
        c.fetchAll();
        QCOMPARE(c.recordCount(), 12);
        for (int i = 0; i < c.recordCount(); ++i)
            QCOMPARE(c.value(i, QStringLiteral("全年价")).toDouble(), 240.0);
        QVERIFY(selectRow(c, QStringLiteral("C-6")));
        QCOMPARE(commands.subscribe(0, dialog), Result::Done);
        Statement price(w.connection.handle(), QStringLiteral("SELECT \"全年价\" FROM tOrder"));
        QVERIFY(price.step());
        QCOMPARE(price.real(0), 240.0);
    }

    void ordersPostedByChild_whileListHeld_rereadWithSerialsAndChangeable()
    {
        build({row(QStringLiteral("1-1"), 180)});
        Database w;
        openAsWindow(w, t.dir.path(), password);
        QCOMPARE(w.orders.recordCount(), 0);
        const ChildRun::Result r = ChildRun::run(
            QStringLiteral(VEDOSYS_ORDER_WRITER),
            {t.dir.path(), password, QStringLiteral("100"), QStringLiteral("3")}, t.dir.path());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(w.orders.isStale());
        QVERIFY(w.refreshChanged().ordersReloaded);
        QCOMPARE(shown(w.orders), (QStringList{"crash-100:1", "crash-101:1", "crash-102:1"}));
        // A set of three without zero means that each reread order has a serial of its own. The
        // removal below then has to take out crash-101 and leave its neighbours.
        QSet<qint64> serials;
        for (int i = 0; i < 3; ++i)
            serials.insert(w.orders.serial(i));
        QCOMPARE(serials.size(), 3);
        QVERIFY(!serials.contains(0));
        QVERIFY(selectRow(w.orders, QStringLiteral("crash-101")));
        QCOMPARE(OrderListCommands(w, QLatin1Char('.')).unsubscribe(), Result::Done);
        QCOMPARE(stored(w.connection), (QStringList{"crash-100:1", "crash-102:1"}));
    }

    void window_activatedAfterOtherProgramWrote_showsOrdersKeepingCurrent()
    {
        build({row(QStringLiteral("1-1"), 180), row(QStringLiteral("2-2"), 96)});
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(selectRow(w->database().catalogue(0), QStringLiteral("2-2")));
        Database other;
        openAsWindow(other, t.dir.path(), password);
        QCOMPARE(subscribe(other, QStringLiteral("1-1")), Result::Done);
        // Still empty here, which shows that it is the activation below that brings the order in.
        QCOMPARE(w->database().orders.recordCount(), 0);
        activate(w.get());
        QCOMPARE(w->database().orders.recordCount(), 1);
        QCOMPARE(w->orderGrid()->view()->model()->rowCount(), 1);
        QCOMPARE(w->database().catalogue(0).text(QStringLiteral("报刊代号")),
                 QStringLiteral("2-2"));
    }

    void window_modifyOfOrderDeletedElsewhere_toldNothingWrittenListReread()
    {
        build({row(QStringLiteral("1-1"), 180), row(QStringLiteral("2-2"), 96)});
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(selectRow(w->database().catalogue(0), QStringLiteral("1-1")));
        w->subscribe();
        QCOMPARE(w->database().orders.recordCount(), 1);
        Database other;
        openAsWindow(other, t.dir.path(), password);
        QCOMPARE(OrderListCommands(other, QLatin1Char('.')).unsubscribe(), Result::Done);
        QCOMPARE(subscribe(other, QStringLiteral("2-2")), Result::Done); // takes the freed rowid
        Prompter::instance().clearRecord();
        // The subscription above already used the dialog; a fresh one makes the count below speak
        // for modifyOrder() alone.
        order = FakeOrderDialog();
        w->modifyOrder();
        // The deletion is noticed before the dialog opens. Matching by rowid alone would have
        // offered the 2-2 order for changing in place of 1-1.
        QCOMPARE(order.shown, 0);
        QCOMPARE(shownTexts(),
                 QStringList{QStringLiteral("此订单已被其他程序修改或删除，订单列表已重新读取。")});
        QCOMPARE(stored(w->database().connection), QStringList{"2-2:1"});
        QCOMPARE(shown(w->database().orders), QStringList{"2-2:1"});
    }

    void lock_heldByAnotherDescriptor_secondRefusedUntilReleased()
    {
        // A flock belongs to the open file description, not to the process, so two objects in one
        // process can stand in for two programs.
        DatabaseLock first, second;
        QCOMPARE(first.acquire(t.dbPath()), DatabaseLock::Outcome::Acquired);
        QCOMPARE(second.acquire(t.dbPath()), DatabaseLock::Outcome::HeldElsewhere);
        QVERIFY(!second.isHeld());
        first.release();
        QCOMPARE(second.acquire(t.dbPath()), DatabaseLock::Outcome::Acquired);
    }

    void secondWindow_whileFirstRuns_readOnlyThenWritesOnceFirstKilled()
    {
        build({row(QStringLiteral("1-1"), 180)});
        {
            Database d;
            openAsWindow(d, t.dir.path(), password);
            QCOMPARE(subscribe(d, QStringLiteral("1-1")), Result::Done);
        }
        QProcess first;
        first.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        first.start(QStringLiteral(VEDOSYS_GUI),
                    {QStringLiteral("-platform"), QStringLiteral("offscreen"), t.dir.path()});
        QVERIFY(first.waitForStarted());
        const QString lockPath = DatabaseLock::lockPathFor(t.dbPath());
        // A started process is not enough: until it holds the lock itself, the window opened below
        // could take it and become the one that may write.
        QTRY_VERIFY_WITH_TIMEOUT(lockHeldBy(lockPath, first.processId()), 30000);

        auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("报刊订阅系统（只读）"));
        QVERIFY(!shownTexts().isEmpty());
        QVERIFY(shownTexts().last().contains(QStringLiteral("只读方式")));

        Prompter::instance().clearRecord();
        w->subscribe();
        w->modifyOrder();
        w->unsubscribe();
        w->clearOrders();
        w->editCustomer();
        QCOMPARE(order.shown, 0);
        QCOMPARE(customer.shown, 0);
        // One message for each of the five commands, and no dialog opened before the refusal.
        QCOMPARE(shownTexts().size(), 5);
        for (const QString& text : shownTexts())
            QVERIFY(text.contains(QStringLiteral("本窗口只能查看")));
        QCOMPARE(stored(w->database().connection), QStringList{"1-1:1"});
        // The engine refuses a write on this connection as well.
        QVERIFY_THROWS_EXCEPTION(
            AppError, w->database().connection.exec(QStringLiteral("DELETE FROM tOrder")));

        // A first window that died keeps no one from writing.
        ::kill(pid_t(first.processId()), SIGKILL);
        // The killed process runs no cleanup of its own; the kernel drops its lock when it closes
        // the descriptors. Activating before the process has ended could still find the lock held.
        QVERIFY(first.waitForFinished());
        activate(w.get());
        QCOMPARE(w->windowTitle(), QStringLiteral("报刊订阅系统"));
        Prompter::instance().clearRecord();
        Prompter::instance().queueAnswer(true);
        w->unsubscribe();
        QCOMPARE(stored(w->database().connection), QStringList());
        // The title alone would not prove that the window took over the lock. A third party is
        // refused while the window lives and admitted once it is destroyed.
        DatabaseLock third;
        QCOMPARE(third.acquire(t.dbPath()), DatabaseLock::Outcome::HeldElsewhere);
        w.reset();
        QCOMPARE(third.acquire(t.dbPath()), DatabaseLock::Outcome::Acquired);
    }
};

QTEST_MAIN(TestOtherProgram)
#include "tst_other_program.moc"
