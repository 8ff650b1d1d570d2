// The unit's summary window: files dropped on it are taken in and the three
// views follow; the budget and the export go through its controls.
#include "MemoryTable.h"
#include "app/MainWindow.h"
#include "app/chart/ChartWindow.h"
#include "app/unit/UnitSheetModel.h"
#include "app/unit/UnitSummaryWindow.h"
#include "common/AppError.h"
#include "controls/Prompter.h"
#include "orders/OrderGrid.h"
#include "output/GridExport.h"
#include "output/SheetCells.h"
#include "store/Database.h"
#include "support/AltKeys.h"
#include "support/TestDatabase.h"
#include "unit/UnitStore.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QtTest>

class TestUnitWindow : public QObject {
    Q_OBJECT

    TestDatabase clerk;
    QTemporaryDir files;

    // Writes a one-row order workbook with the program's own exporter, so a dropped file has the
    // layout the window takes in. The file name matters too: its part before the bracket is the
    // department, so 教务处（邮发报刊）.xls is reported as 教务处.
    QString exported(const QString& name, int copies, const QString& period, double amount)
    {
        MemoryTable t = orderTable();
        t.addRow(
            {QStringLiteral("1-1"), QStringLiteral("人民日报"), qint64(copies), period, amount});
        QString path = files.filePath(name);
        exportGrid(OrderGrid::columns(), t, path, ExportFormat::Xls);
        return path;
    }

    // Plays a drag as two events, since the enter event has to be accepted before a drop makes
    // sense. sendEvent delivers each one before it returns, so mime can live on the stack and the
    // caller can check the window at once. A failed QVERIFY here returns from this helper only.
    static void drop(QWidget& w, const QStringList& paths)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &dropped);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Scripted mode has to be on before the export asks for a file name, because that question
        // is answered from the queue.
        Prompter::instance().setScripted(true);
        clerk.build(
            {QStringLiteral("1-1,人民日报,北京,综合,每日,1.00,30.00,360.00,,日刊,报纸,CN11-0001")});
    }

    // The second window on the file reads it only: adding says the other
    // window holds the file for writing, not that the file is read-only.
    void readOnlyWindow_addFiles_saysAnotherWindowWrites()
    {
        Database db;
        db.open(clerk.dir.path(), TestDatabase::password());
        db.setReadOnly(true);
        UnitSummaryWindow w(db, Settings{});
        const QString a = exported(QStringLiteral("只读（邮发报刊）.xls"), 1,
                                   QStringLiteral("2027.01.01-12.31"), 360);
        try {
            w.addFiles({a});
            QFAIL("added in a read-only window");
        } catch (const AppError& e) {
            QVERIFY2(e.shownText().contains(QStringLiteral("另一个窗口")),
                     qPrintable(e.shownText()));
            QVERIFY(!e.shownText().contains(QStringLiteral("read-only")));
            QVERIFY(!e.shownText().contains(QStringLiteral("权限")));
        }
    }

    void droppedFiles_takenIn_viewsAndBudgetFollow()
    {
        Database db;
        db.open(clerk.dir.path(), TestDatabase::password());
        UnitSummaryWindow w(db, Settings{});
        // Two copies for the full year at 360.00 make 720; one copy for half a year makes 180.
        const QString a = exported(QStringLiteral("教务处（邮发报刊）.xls"), 2,
                                   QStringLiteral("2027.01.01-12.31"), 720);
        const QString b = exported(QStringLiteral("工会（邮发报刊）.xls"), 1,
                                   QStringLiteral("2027.07.01-12.31"), 180);
        const QString bad = files.filePath(QStringLiteral("坏.xls"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a worksheet");
        f.close();
        drop(w, {a, b, bad});

        // The third file is no worksheet: it adds no department and does not stop the other two.
        QCOMPARE(w.departmentList()->count(), 2);
        QVERIFY(w.reportLabel()->text().contains(QStringLiteral("部门“教务处”收取 1 行")));
        QVERIFY(
            w.reportLabel()->text().contains(QStringLiteral("坏.xls: 不是本程序导出的 .xls 文件")));
        // 汇总订单: two periods of one code, a subtotal and the total.
        const UnitSheet* order = w.model(0)->sheet();
        QCOMPARE(order->rowCount(), 4);
        // Row 3 is the last of the four, the total: 720 + 180 = 900.
        QCOMPARE(order->value(3, QStringLiteral("金额")).toDouble(), 900.0);
        QCOMPARE(w.model(1)->sheet()->rowCount(), 2);

        // A budget below the department's total marks it.
        w.departmentList()->setCurrentRow(0); // 工会 sorts first
        QVERIFY(w.departmentList()->currentItem()->text().startsWith(QStringLiteral("工会")));
        w.budgetField()->setValue(100);
        w.findChild<QPushButton*>(QStringLiteral("setBudgetButton"))->click();
        // 工会 has orders for 180 against a budget of 100, hence 80.00 over.
        QVERIFY(w.departmentList()->item(0)->text().contains(QStringLiteral("超支 80.00")));
        const UnitSheet* departments = w.model(2)->sheet();
        // The mark must be on a sum row; a marked row of another kind is not enough. The loop
        // makes no assumption about where that row stands.
        bool marked = false;
        for (int r = 0; r < departments->rowCount(); ++r)
            marked = marked || (departments->isMarked(r) && departments->isSumRow(r));
        QVERIFY(marked);

        // The current view exported where the save dialog says.
        w.viewTabs()->setCurrentIndex(0);
        const QString out = files.filePath(QStringLiteral("汇总订单.xls"));
        // Queued before the click, because the click runs the export, question included, before it
        // returns.
        Prompter::instance().queueFileName(out);
        w.findChild<QPushButton*>(QStringLiteral("exportButton"))->click();
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const SheetCells::Rows rows = SheetCells::readXls(out, written.readAll());
        QCOMPARE(int(rows.size()), 5); // title row and the four rows
        // The title row moves everything down by one, so sheet row 3 is file row 4.
        QCOMPARE(rows[4][0].toString(), QStringLiteral("总计"));
        QCOMPARE(rows[4][6].toDouble(), 900.0);
    }

    // By keyboard alone: the list and the budget field by their Alt keys,
    // Enter sets the budget, Delete removes the department.
    void keyboardOnly_budgetSetAndDepartmentRemoved()
    {
        TestDatabase own;
        own.build(
            {QStringLiteral("1-1,人民日报,北京,综合,每日,1.00,30.00,360.00,,日刊,报纸,CN11-0001")});
        Database db;
        db.open(own.dir.path(), TestDatabase::password());
        UnitSummaryWindow w(db, Settings{});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        drop(w, {exported(QStringLiteral("团委（邮发报刊）.xls"), 1,
                          QStringLiteral("2027.01.01-12.31"), 360)});
        QCOMPARE(w.departmentList()->count(), 1);
        QCOMPARE(altKeyProblems(w).join(QStringLiteral("; ")), QString());

        QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w.departmentList());
        QTest::keyClick(w.departmentList(), Qt::Key_Home);
        QCOMPARE(w.departmentList()->currentRow(), 0);

        QTest::keyClick(&w, Qt::Key_Y, Qt::AltModifier);
        QWidget* field = QApplication::focusWidget();
        QVERIFY(field == w.budgetField() || w.budgetField()->isAncestorOf(field));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("300"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY2(w.departmentList()->item(0)->text().contains(QStringLiteral("超支 60.00")),
                 qPrintable(w.departmentList()->item(0)->text()));

        // The views by Alt+1..3, also from inside a table.
        QTest::keyClick(&w, Qt::Key_3, Qt::AltModifier);
        QCOMPARE(w.viewTabs()->currentIndex(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
        QCOMPARE(w.viewTabs()->currentIndex(), 0);

        QTest::keyClick(&w, Qt::Key_M, Qt::AltModifier);
        Prompter::instance().queueAnswer(true);
        QTest::keyClick(w.departmentList(), Qt::Key_Delete);
        QCOMPARE(w.departmentList()->count(), 0);

        // Undone and redone by keyboard: the removal brings the department
        // back with its budget, then the budget itself goes back.
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
        };
        key(Qt::Key_Z);
        QCOMPARE(w.departmentList()->count(), 1);
        QVERIFY2(w.departmentList()->item(0)->text().contains(QStringLiteral("超支 60.00")),
                 qPrintable(w.departmentList()->item(0)->text()));
        key(Qt::Key_Y);
        QCOMPARE(w.departmentList()->count(), 0);
        key(Qt::Key_Z);
        QCOMPARE(w.departmentList()->count(), 1);
        key(Qt::Key_Z); // the budget
        QVERIFY2(!w.departmentList()->item(0)->text().contains(QStringLiteral("超支")),
                 qPrintable(w.departmentList()->item(0)->text()));
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo, the other key
        QVERIFY2(w.departmentList()->item(0)->text().contains(QStringLiteral("超支 60.00")),
                 qPrintable(w.departmentList()->item(0)->text()));
        // The simulated Shift stays down in the application's modifier state;
        // let it go, so later selections do not extend.
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
        QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    }

    // 公费/自费 from the window: a whole list by its button, one line by the
    // departments view's context action; the receipts list and the split
    // departments view follow, and the receipts export as the other views.
    void payerMarks_receiptsAndSplitFollow()
    {
        TestDatabase own;
        own.build(
            {QStringLiteral("1-1,人民日报,北京,综合,每日,1.00,30.00,360.00,,日刊,报纸,CN11-0001")});
        Database db;
        db.open(own.dir.path(), TestDatabase::password());
        UnitSummaryWindow w(db, Settings{});
        drop(w, {exported(QStringLiteral("教务处（邮发报刊）.xls"), 2,
                          QStringLiteral("2027.01.01-12.31"), 720),
                 exported(QStringLiteral("工会（邮发报刊）.xls"), 1,
                          QStringLiteral("2027.07.01-12.31"), 180)});
        QCOMPARE(w.departmentList()->count(), 2);
        QCOMPARE(altKeyProblems(w).join(QStringLiteral("; ")), QString());

        // Nothing chosen: said, nothing marked.
        w.departmentList()->setCurrentRow(-1);
        QVERIFY_THROWS_EXCEPTION(AppError, w.markDepartment(UnitStore::Payer::Person));
        QVERIFY(UnitStore(db.connection).payerMarks().empty());

        w.departmentList()->setCurrentRow(1); // 教务处
        QVERIFY(w.departmentList()->currentItem()->text().startsWith(QStringLiteral("教务处")));
        w.findChild<QPushButton*>(QStringLiteral("personPaysButton"))->click();
        QCOMPARE(UnitStore(db.connection).payerMarks().size(), size_t(1));
        const UnitSheet* receipts = w.model(3)->sheet();
        QCOMPARE(UnitSheet::title(receipts->view()), QStringLiteral("收款清单"));
        QCOMPARE(receipts->rowCount(), 5); // 工会 公费, 教务处 自费, three totals
        QCOMPARE(receipts->value(1, QStringLiteral("付款")).toString(), QStringLiteral("自费"));
        QCOMPARE(receipts->value(1, QStringLiteral("金额")).toDouble(), 720.0);

        // The one line of 工会 marked 自费 in the departments view.
        w.viewTabs()->setCurrentIndex(2);
        const UnitSheet* departments = w.model(2)->sheet();
        int gonghui = -1;
        for (int r = 0; r < departments->rowCount(); ++r)
            if (departments->lineAt(r) &&
                departments->lineAt(r)->department == QStringLiteral("工会"))
                gonghui = r;
        QVERIFY(gonghui >= 0);
        // A subtotal row names no line: refused.
        w.view(2)->setCurrentIndex(w.model(2)->index(gonghui + 1, 0));
        QVERIFY_THROWS_EXCEPTION(AppError, w.markLine(UnitStore::Payer::Person));
        w.view(2)->setCurrentIndex(w.model(2)->index(gonghui, 0));
        auto* action = w.view(2)->findChild<QAction*>(QStringLiteral("linePersonPaysAction"));
        QVERIFY(action);
        QCOMPARE(w.view(2)->contextMenuPolicy(), Qt::ActionsContextMenu);
        action->trigger();
        QVERIFY2(w.reportLabel()->text().contains(QStringLiteral("记为自费")),
                 qPrintable(w.reportLabel()->text()));
        departments = w.model(2)->sheet();
        QStringList labels;
        for (int r = 0; r < departments->rowCount(); ++r)
            labels << departments->value(r, QStringLiteral("部门")).toString();
        QVERIFY2(labels.contains(QStringLiteral("工会 自费 小计")), qPrintable(labels.join(',')));
        QVERIFY(labels.contains(QStringLiteral("自费合计")));
        // The selection stays on the marked line.
        const auto selected = departments->lineAt(w.view(2)->currentIndex().row());
        QVERIFY(selected);
        QCOMPARE(selected->department, QStringLiteral("工会"));
        // The consolidated order is one line per code and period, unchanged.
        QCOMPARE(w.model(0)->sheet()->rowCount(), 4);
        QCOMPARE(w.model(0)->sheet()->value(3, QStringLiteral("金额")).toDouble(), 900.0);

        // The receipts exported as the other views are.
        w.viewTabs()->setCurrentIndex(3);
        const QString out = files.filePath(QStringLiteral("收款清单.xls"));
        Prompter::instance().queueFileName(out);
        w.findChild<QPushButton*>(QStringLiteral("exportButton"))->click();
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const SheetCells::Rows rows = SheetCells::readXls(out, written.readAll());
        QCOMPARE(int(rows.size()), 6); // title row, two payers' lines, three totals
        QCOMPARE(rows[5][0].toString(), QStringLiteral("合计"));
        QCOMPARE(rows[5][4].toDouble(), 900.0);
        QCOMPARE(rows[4][4].toDouble(), 900.0); // 自费合计: both now 自费
    }

    void readOnlyWindow_payerMarks_refused()
    {
        TestDatabase own;
        own.build(
            {QStringLiteral("1-1,人民日报,北京,综合,每日,1.00,30.00,360.00,,日刊,报纸,CN11-0001")});
        {
            Database db;
            db.open(own.dir.path(), TestDatabase::password());
            UnitSummaryWindow w(db, Settings{});
            drop(w, {exported(QStringLiteral("团委（邮发报刊）.xls"), 1,
                              QStringLiteral("2027.01.01-12.31"), 360)});
        }
        Database db;
        db.open(own.dir.path(), TestDatabase::password());
        db.setReadOnly(true);
        UnitSummaryWindow w(db, Settings{});
        w.departmentList()->setCurrentRow(0);
        w.viewTabs()->setCurrentIndex(2);
        w.view(2)->setCurrentIndex(w.model(2)->index(0, 0));
        for (const bool wholeList : {true, false}) {
            try {
                if (wholeList)
                    w.markDepartment(UnitStore::Payer::Person);
                else
                    w.markLine(UnitStore::Payer::Person);
                QFAIL("marked in a read-only window");
            } catch (const AppError& e) {
                QVERIFY2(e.shownText().contains(QStringLiteral("另一个窗口")),
                         qPrintable(e.shownText()));
            }
        }
        QVERIFY(UnitStore(db.connection).payerMarks().empty());
    }

    // The charts open from the window with the list's and the order's
    // numbers, and follow a change.
    void charts_openWithTheListsNumbers()
    {
        TestDatabase own;
        own.build(
            {QStringLiteral("1-1,人民日报,北京,综合,每日,1.00,30.00,360.00,,日刊,报纸,CN11-0001")});
        Database db;
        db.open(own.dir.path(), TestDatabase::password());
        UnitSummaryWindow w(db, Settings{});
        drop(w, {exported(QStringLiteral("教务处（邮发报刊）.xls"), 2,
                          QStringLiteral("2027.01.01-12.31"), 720),
                 exported(QStringLiteral("工会（邮发报刊）.xls"), 1,
                          QStringLiteral("2027.07.01-12.31"), 180)});
        QVERIFY(!w.departmentChart());
        w.findChild<QPushButton*>(QStringLiteral("departmentChartButton"))->click();
        ChartWindow* chart = w.departmentChart();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->chart().groups, QStringList({"工会", "教务处"}));
        QCOMPARE(chart->chart().value(0, 0), 180.0);
        QCOMPARE(chart->chart().value(1, 0), 720.0);
        QCOMPARE(chart->chart().value(0, 1), 0.0);

        w.departmentList()->setCurrentRow(0);
        w.budgetField()->setValue(150);
        w.findChild<QPushButton*>(QStringLiteral("setBudgetButton"))->click();
        QCOMPARE(w.departmentChart()->chart().value(0, 1), 150.0);

        w.findChild<QPushButton*>(QStringLiteral("categoryChartButton"))->click();
        QVERIFY(w.categoryChart());
        const BarChart& byCategory = w.categoryChart()->chart();
        QCOMPARE(byCategory.groups.size(), 1);
        QCOMPARE(byCategory.value(0, 0), w.model(0)->sheet()->value(3, "金额").toDouble());
        QVERIFY(!w.categoryChart()->pngBytes().isEmpty());
        w.departmentChart()->close();
        w.categoryChart()->close();
    }

    void mainWindow_menu_holdsUnitSummaryWithCtrlU()
    {
        MainWindow w(Settings{});
        auto* action = w.findChild<QAction*>(QStringLiteral("unitSummaryAction"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
        QCOMPARE(action->text(), QStringLiteral("单位汇总(&W)…"));
    }
};

QTEST_MAIN(TestUnitWindow)
#include "tst_unit_window.moc"
