// The window's 恢复…: RestoreDialog lists the automatic backups newest first
// and restores the chosen one, or a file chosen through 从文件…; the window
// then shows the restored orders. A file replaced under an open window (by a
// restore elsewhere) is opened again when the window is activated.
#include "app/DataGrid.h"
#include "app/MainWindow.h"
#include "app/backup/RestoreDialog.h"
#include "backup/Backups.h"
#include "backup/Restore.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// The main window over a file with one order of 10, then backups after the
// first (10:00) and the second (10:05, 10 + 20) order, then a third order
// (10 + 20 + 40) and a copy of the first backup outside 备份.
struct RestoreFixture {
    TestDatabase t;
    std::unique_ptr<MainWindow> window;
    FakeOrderDialog order;
    FakeCustomerDialog customer;
    QString first;
    QString second;
    QString elsewhere;

    RestoreFixture()
    {
        t.build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065")});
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
        if (!QTest::qWaitForWindowActive(window.get()) || !window->openDatabase())
            return false;
        addOrder(10);
        Clock::setFixed(QDateTime(QDate(2027, 1, 3), QTime(10, 0)));
        first = Backups::automatic(db().connection, Backups::Command::clear, 20);
        addOrder(20);
        Clock::setFixed(QDateTime(QDate(2027, 1, 3), QTime(10, 5)));
        second = Backups::automatic(db().connection, Backups::Command::renew, 20);
        addOrder(40);
        elsewhere = QDir(t.dir.path()).filePath(QStringLiteral("U盘/第一次.gdb"));
        QDir().mkpath(QFileInfo(elsewhere).path());
        QFile::copy(first, elsewhere);
        Clock::setFixed(QDateTime(QDate(2027, 1, 3), QTime(11, 0)));
        return orderSum() == QStringLiteral("70");
    }
    void addOrder(double amount)
    {
        DataSet& o = db().orders;
        o.append();
        o.setField(QStringLiteral("报刊代号"), QStringLiteral("1-1"));
        o.setField(QStringLiteral("报刊名称"), QStringLiteral("人民日报"));
        o.setField(QStringLiteral("份数"), 1);
        o.setField(QStringLiteral("报刊类型"), 0);
        o.setField(QStringLiteral("订期"), QStringLiteral("2027.01.01-12.31"));
        o.setField(QStringLiteral("全年价"), 360.0);
        o.setField(QStringLiteral("月价"), 30.0);
        o.setField(QStringLiteral("金额"), amount);
        o.post();
    }
    Database& db() { return window->database(); }
    // The sum of 金额 the order grid shows.
    QString orderSum() const { return window->orderGrid()->footerTexts().value(4); }
    QAction* restoreAction() const
    {
        return window->findChild<QAction*>(QStringLiteral("restoreAction"));
    }
};

} // namespace

class TestRestoreWindow : public QObject {
    Q_OBJECT

    // Triggers 恢复… and calls `act` on the dialog while it runs; a dialog
    // left open is cancelled so that the test cannot hang.
    static void whileDialogRuns(QAction* action, const std::function<void(RestoreDialog*)>& act)
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<RestoreDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        action->trigger();
        QVERIFY(opened);
    }

private Q_SLOTS:
    void init()
    {
        Prompter::instance().setScripted(true);
        Prompter::instance().clearRecord();
    }
    void cleanup() { Clock::reset(); }

    void restoreDialog_chosenBackup_windowShowsItsOrders_data()
    {
        QTest::addColumn<QString>("choice"); // "row N" of the list, or "file"
        QTest::addColumn<QString>("sum");    // 金额 shown afterwards
        QTest::addColumn<int>("orders");
        QTest::newRow("the newest, selected at first") << "row 0"
                                                       << "30" << 2;
        QTest::newRow("the older one") << "row 1"
                                       << "10" << 1;
        QTest::newRow("从文件…, a copy elsewhere") << "file"
                                                   << "10" << 1;
    }
    void restoreDialog_chosenBackup_windowShowsItsOrders()
    {
        QFETCH(QString, choice);
        QFETCH(QString, sum);
        QFETCH(int, orders);
        RestoreFixture f;
        QVERIFY(f.open());
        QString chosen;
        Prompter::instance().queueAnswer(true);
        if (choice == QLatin1String("file"))
            Prompter::instance().queueFileName(f.elsewhere);
        whileDialogRuns(f.restoreAction(), [&](RestoreDialog* dialog) {
            QTableWidget* list = dialog->findChild<QTableWidget*>(RestoreDialog::listName());
            QVERIFY(list);
            // Newest first, each with when and before what it was made.
            QCOMPARE(list->rowCount(), 2);
            QCOMPARE(list->item(0, 1)->text(), QStringLiteral("10:05:00"));
            QCOMPARE(list->item(0, 2)->text(), QStringLiteral("续订之前"));
            QCOMPARE(list->item(1, 1)->text(), QStringLiteral("10:00:00"));
            QCOMPARE(list->item(1, 2)->text(), QStringLiteral("清空之前"));
            QCOMPARE(list->currentRow(), 0);
            if (choice == QLatin1String("file")) {
                chosen = f.elsewhere;
                dialog->findChild<QPushButton*>(RestoreDialog::fromFileButtonName())->click();
                return;
            }
            const int row = choice.mid(4).toInt();
            list->selectRow(row);
            chosen = row == 0 ? f.second : f.first;
            dialog->findChild<QPushButton*>(RestoreDialog::restoreButtonName())->click();
        });
        QCOMPARE(f.orderSum(), sum);
        QCOMPARE(f.db().orders.recordCount(), orders);
        QVERIFY(!f.db().fileReplaced());
        // Asked first, then told where the replaced file was kept.
        const QList<Prompter::Shown>& shown = Prompter::instance().shown;
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(chosen)),
                 qPrintable(shown[0].text));
        const std::vector<Backups::Entry> all = Backups::list(f.t.dbPath());
        QCOMPARE(all.size(), size_t(3));
        QCOMPARE(all.back().command, Backups::Command::restore);
        QVERIFY2(shown[1].text.contains(QDir::toNativeSeparators(all.back().path)),
                 qPrintable(shown[1].text));
        // The kept file holds the three orders the window showed before.
        Database kept;
        QTemporaryDir keptDir;
        QVERIFY(QFile::copy(all.back().path, QDir(keptDir.path()).filePath("vedosys.gdb")));
        kept.open(keptDir.path(), TestDatabase::password());
        QCOMPARE(kept.orders.recordCount(), 3);
    }

    void restoreDialog_cancelledOrNotConfirmed_nothingChanges_data()
    {
        QTest::addColumn<bool>("cancelled"); // else: 恢复 clicked, the question answered no
        QTest::newRow("取消") << true;
        QTest::newRow("恢复, then no") << false;
    }
    void restoreDialog_cancelledOrNotConfirmed_nothingChanges()
    {
        QFETCH(bool, cancelled);
        RestoreFixture f;
        QVERIFY(f.open());
        Prompter::instance().queueAnswer(false);
        whileDialogRuns(f.restoreAction(), [&](RestoreDialog* dialog) {
            if (cancelled)
                dialog->reject();
            else
                dialog->findChild<QPushButton*>(RestoreDialog::restoreButtonName())->click();
        });
        QCOMPARE(f.orderSum(), QStringLiteral("70"));
        QCOMPARE(Backups::list(f.t.dbPath()).size(), size_t(2));
        QCOMPARE(Prompter::instance().shown.size(), cancelled ? 0 : 1);
    }

    void fileReplacedUnderWindow_onActivation_windowShowsRestoredOrders()
    {
        RestoreFixture f;
        QVERIFY(f.open());
        // As a restore by another program leaves it: a new file at the path.
        // (This window holds the lock a restore asks for; the call stands in
        // for a program that took it.)
        Restore::run(f.t.dbPath(), TestDatabase::password(), f.first, true);
        QVERIFY(f.db().fileReplaced());
        QCOMPARE(f.orderSum(), QStringLiteral("70")); // nothing read before activation
        QEvent activation(QEvent::ActivationChange);
        QVERIFY(f.window->isActiveWindow());
        QApplication::sendEvent(f.window.get(), &activation);
        QVERIFY(!f.db().fileReplaced());
        QCOMPARE(f.orderSum(), QStringLiteral("10"));
        QCOMPARE(f.db().orders.recordCount(), 1);
        // It writes to the new file.
        f.addOrder(5);
        Database check;
        check.open(f.t.dir.path(), TestDatabase::password());
        QCOMPARE(check.orders.recordCount(), 2);
    }
};

QTEST_MAIN(TestRestoreWindow)
#include "tst_restore_window.moc"
