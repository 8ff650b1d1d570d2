#include "app/ValueTableModel.h"
#include "app/renewal/HistoryWindow.h"
#include "app/renewal/RenewalDialog.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "renewal/OrderHistory.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/AltKeys.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QtTest>
#include <memory>

// The renewal report dialog and the history window on a small file: what they
// list, and that only 续订 writes.
class TestRenewalWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    // Works on a file inside t's folder, so it has to be destroyed before t.
    std::unique_ptr<Database> db;

    // The monthly price is the yearly one divided by 12 as integers: 192 gives 16 and 120 gives
    // 10.
    static QString row(const QString& code, const QString& title, int annual)
    {
        return QStringLiteral("%1,%2,北京,综合,月,5,%3,%4,,月刊,报纸,CN 11-0001")
            .arg(code, title)
            .arg(annual / 12)
            .arg(annual);
    }

    // Reads the table by SQL, independent of what the windows show; -1 means that the query gave
    // no row.
    qint64 count(const QString& sql) const
    {
        Statement st(db->connection.handle(), sql);
        return st.step() ? st.int64(0) : -1;
    }

private Q_SLOTS:
    void init()
    {
        Prompter::instance().setScripted(true);
        // The confirm test expects an empty record, so nothing may remain from an earlier test.
        Prompter::instance().clearRecord();
        Clock::setFixed(QDateTime(QDate(2011, 10, 12), QTime(10, 0)));
        t = std::make_unique<TestDatabase>();
        // Code 9-9 is ordered below but missing here, which makes it the order that cannot be
        // renewed.
        t->build({row(QStringLiteral("1-1"), QStringLiteral("人民日报"), 192),
                  row(QStringLiteral("2-2"), QStringLiteral("读者"), 120)});
        db = std::make_unique<Database>();
        db->open(t->dir.path(), TestDatabase::password());
        // Covers three cases: a full year at an older price, six months (10 x 6 = 60), and a title
        // no longer in the catalogue.
        db->connection.exec(QStringLiteral(
            "INSERT INTO tOrder VALUES ('1-1','人民日报',2,0,'2011.01.01-12.31',180,15,360),"
            "('2-2','读者',1,0,'2011.03.01-08.31',120,10,60),"
            "('9-9','停刊',1,0,'2011.01.01-12.31',50,0,50)"));
        // The rows were inserted by SQL and not through the order list, so it has to read the
        // table again.
        db->orders.reload();
    }

    void cleanup()
    {
        db.reset();
        t.reset();
        Clock::reset();
    }

    void dialog_monthsChosen_reportFollowsCancelWritesNothing()
    {
        RenewalDialog dialog(*db.get());
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("renewalYear"))->currentText(),
                 QStringLiteral("2011"));
        auto* model = qobject_cast<ValueTableModel*>(dialog.reportView()->model());
        QVERIFY(model);
        // 2 renewed, 1 left with its reason, 1 subtotal, the total.
        QCOMPARE(model->rowCount(), 5);
        // Row 1 is order 2-2. By default its March to August period becomes the full year, at
        // 120.00 for one copy.
        QCOMPARE(model->index(1, 6).data().toString(), QStringLiteral("2012.01.01-12.31"));
        QCOMPARE(model->index(1, 7).data().toString(), QStringLiteral("120.00"));
        QVERIFY(model->index(2, 10).data().toString().contains(QStringLiteral("目录中已没有")));
        dialog.findChild<QRadioButton*>(QStringLiteral("sameMonthsButton"))->setChecked(true);
        // Keeping the months gives 6 x 10 = 60.00. The model pointer fetched earlier still serves,
        // as the report is rebuilt in the same model.
        QCOMPARE(model->index(1, 6).data().toString(), QStringLiteral("2012.03.01-08.31"));
        QCOMPARE(model->index(1, 7).data().toString(), QStringLiteral("60.00"));
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("renewalTotals"))
                    ->text()
                    .contains(QStringLiteral("合计：3 种，续订 2 种")));
        dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tOrder WHERE \"订期\" LIKE '2011%'")),
                 3);
        // Not even the history table may exist after a cancel.
        QVERIFY(!OrderHistory::present(db->connection));
    }

    void dialog_confirmed_postsAndHistoryWindowListsYear()
    {
        RenewalDialog dialog(*db.get());
        dialog.findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(Prompter::instance().shown.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tOrder WHERE \"订期\" LIKE '2012%'")),
                 2);
        // Order 9-9 has left the list as well, although it was not renewed.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tOrder WHERE \"订期\" LIKE '2011%'")),
                 0);

        HistoryWindow history(*db.get());
        QCOMPARE(history.yearBox()->currentText(), QStringLiteral("2011"));
        QCOMPARE(history.list()->model()->rowCount(), 3);
        // Copies are 2 + 1 + 1 = 4 and amounts 360 + 60 + 50 = 470, so the order that was not
        // renewed is in the history too.
        QCOMPARE(history.footer()->text(), QStringLiteral("合计    份数 4    金额 470"));
        // All three orders have kind 0, so the second tab is empty.
        history.kindTabs()->setCurrentIndex(1);
        QCOMPARE(history.list()->model()->rowCount(), 0);
    }

    // By keyboard alone: Alt+Y reaches the year in both windows, and no two
    // controls share a key (Cancel has Esc).
    void keyboard_altKeys_ownAndYearReached()
    {
        RenewalDialog dialog(*db.get());
        QCOMPARE(
            altKeyProblems(dialog, {QStringLiteral("cancelButton")}).join(QStringLiteral("; ")),
            QString());
        HistoryWindow history(*db.get());
        QCOMPARE(altKeyProblems(history).join(QStringLiteral("; ")), QString());
        for (QWidget* w : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(&history)}) {
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
            auto* year = w->findChild<QComboBox*>();
            QVERIFY(year);
            QCOMPARE(QApplication::focusWidget(), year);
            w->hide();
        }
    }

    void dialog_noPastYear_refused()
    {
        db->connection.exec(QStringLiteral("DELETE FROM tOrder"));
        // The constructor itself refuses when there is no order to renew. As a statement,
        // RenewalDialog(*db) would declare a pointer named db, which the get() call avoids.
        QVERIFY_THROWS_EXCEPTION(AppError, RenewalDialog(*db.get()));
    }
};

QTEST_MAIN(TestRenewalWindow)
#include "tst_renewal_window.moc"
