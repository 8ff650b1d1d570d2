#include "app/DataGrid.h"
#include "app/DataGridView.h"
#include "app/DataSetModel.h"
#include "app/DetailPanel.h"
#include "app/FooterBar.h"
#include "app/ScreenFont.h"
#include "orders/OrderGrid.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

// The grid over the real order list: model consistency through appends,
// deletes and filter changes, the display texts, and the footer sums.
class TestDataGrid : public QObject {
    Q_OBJECT

    void addOrder(DataSet& orders, int kind, const QVariant& copies, const QVariant& amount)
    {
        // append() starts a record, setField() fills it and post() stores it, so the fields must
        // be set between the two. Copies and amount are variants so that a test can pass a null,
        // as the third order of the model test does.
        orders.append();
        orders.setField(QStringLiteral("报刊代号"),
                        QStringLiteral("1-%1").arg(orders.recordCount()));
        orders.setField(QStringLiteral("报刊名称"), QStringLiteral("人民日报"));
        orders.setField(QStringLiteral("份数"), copies);
        orders.setField(QStringLiteral("报刊类型"), kind);
        orders.setField(QStringLiteral("订期"), QStringLiteral("2011.06.01-12.31"));
        orders.setField(QStringLiteral("金额"), amount);
        orders.post();
    }

    // The database of this test replaced by one whose POST catalogue has n
    // rows C-0 .. C-(n-1), opened as the window opens a catalogue: paged.
    DataSet& catalogueOf(int n)
    {
        QStringList rows;
        // One arg(i) fills both places marked %1: for i = 7 the row starts with C-7 and 刊物7.
        for (int i = 0; i < n; ++i)
            rows << QStringLiteral("C-%1,刊物%1,北京,a,b,1,1,12,,日刊,报纸,CN").arg(i);
        // The database goes before the TestDatabase whose folder holds its file. Any DataSet
        // reference taken earlier, also one from orders(), is dead after this line.
        database.reset();
        t = std::make_unique<TestDatabase>();
        t->build(rows);
        database = std::make_unique<Database>();
        database->open(t->dir.path(), TestDatabase::password());
        database->postCatalogue.openTable(QStringLiteral("POST"));
        // Valid until the database is replaced or cleanup() runs.
        return database->postCatalogue;
    }

    // Built from the field list of kind 0, the POST catalogue. Its first column is the code, which
    // the paging test reads back as C-0, C-1 and so on.
    static GridColumns catalogueColumns()
    {
        GridColumns columns;
        for (const QString& field : Kind::catalogueFields(0))
            columns.push_back(GridColumn{field});
        return columns;
    }

    // A fresh, empty database for every test.
    std::unique_ptr<TestDatabase> t;
    // Declared after t, so that it is also destroyed first if cleanup() has not emptied both.
    std::unique_ptr<Database> database;
    DataSet& orders() { return database->orders; }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<TestDatabase>();
        t->build({});
        database = std::make_unique<Database>();
        database->open(t->dir.path(), TestDatabase::password());
    }
    void cleanup()
    {
        // The order matters: the open database uses a file in the folder that t owns.
        database.reset();
        t.reset();
    }

    void model_throughChangesAndFilter_staysConsistent()
    {
        DataSetModel model;
        // Attached before columns and data set are given, so it watches every later signal; an
        // inconsistent one is reported as a test failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setColumns(OrderGrid::columns());
        model.setDataSet(&orders());
        addOrder(orders(), 0, 3, 72.5);
        // The only order of kind 1, so the filter set below hides this one and leaves two rows.
        addOrder(orders(), 1, 1, 180.0);
        addOrder(orders(), 0, 2, QVariant());
        QCOMPARE(model.rowCount(), 3);
        // setFilter() only names the condition; setFiltered() turns it on or off.
        orders().setFilter(QStringLiteral("报刊类型"), 0);
        orders().setFiltered(true);
        QCOMPARE(model.rowCount(), 2);
        // The amount column pads to two decimals, so 72.5 prints as 72.50, while the copies below
        // print as a bare 3.
        QCOMPARE(model.index(0, 4).data().toString(), QStringLiteral("72.50"));
        QCOMPARE(model.index(1, 4).data().toString(), QString()); // null prints nothing
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("3"));
        // Masked with the horizontal flag because the role may carry a vertical one as well.
        QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignRight,
                 Qt::AlignRight);
        QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignLeft,
                 Qt::AlignLeft);
        QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("金额"));
        // The filter keeps the current row (the last appended) current.
        QCOMPARE(orders().currentRow(), 1);
        // The vertical header marks the current row. The third order was row 2 and is row 1 now
        // that the second is hidden.
        QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("▶"));
        orders().setCurrentRow(0);
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("▶"));
        QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QString());
        orders().removeCurrent();
        QCOMPARE(model.rowCount(), 1);
        orders().setFiltered(false);
        // The first order is gone; what comes back is the hidden second one beside the third.
        QCOMPARE(model.rowCount(), 2);
    }

    void model_pagedCatalogue_growsPageByPageConsistently()
    {
        // Three full pages and 7 rows more, so that the last fetch is a short one.
        const int n = 3 * DataSet::defaultPageSize + 7;
        DataSet& catalogue = catalogueOf(n);
        DataSetModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setColumns(catalogueColumns());
        model.setDataSet(&catalogue);
        QCOMPARE(model.rowCount(), DataSet::defaultPageSize);
        // Created after the first page is in, so that page is not counted.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        while (model.canFetchMore(QModelIndex()))
            model.fetchMore(QModelIndex());
        // Pages two and three, then the remaining 7 rows.
        QCOMPARE(inserted.count(), 3);
        // Arguments 1 and 2 of rowsInserted are the first and last new row. The last batch starts
        // right after three full pages and ends at n - 1, which makes 7 rows.
        QCOMPARE(inserted.last().at(1).toInt(), 3 * DataSet::defaultPageSize);
        QCOMPARE(inserted.last().at(2).toInt(), n - 1);
        QCOMPARE(model.rowCount(), n);
        QCOMPARE(model.index(n - 1, 0).data().toString(), QStringLiteral("C-%1").arg(n - 1));
        // A new search, read on by the model (and by the tester, which fetches
        // whenever it looks), ends with every row once and in order.
        catalogue.openMatching(QStringLiteral("POST"),
                               RowCondition::on(QStringLiteral("报刊名称"), TextMatch::Contains,
                                                QStringLiteral("刊物")));
        while (model.canFetchMore(QModelIndex()))
            model.fetchMore(QModelIndex());
        QCOMPARE(model.rowCount(), n);
        // Comparing each code with its row number would expose a page that was read twice, skipped
        // or put in the wrong place.
        for (int r = 0; r < n; ++r)
            QCOMPARE(model.index(r, 0).data().toString(), QStringLiteral("C-%1").arg(r));
    }

    void grid_ctrlEndOnPagedCatalogue_lastRowCurrentAndInDetail()
    {
        DataSet& catalogue = catalogueOf(1000);
        QWidget window;
        auto* grid = new DataGrid(&window);
        auto* detail = new DetailPanel(&window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(detail);
        grid->setColumns(catalogueColumns());
        grid->setDataSet(&catalogue);
        // Panel and grid are not connected to each other here; they share only the data set, and
        // the panel follows its current row.
        detail->setDataSet(&catalogue);
        window.resize(900, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Showing the window must not have read everything already, or Ctrl+End would prove
        // nothing about fetching.
        QVERIFY(catalogue.recordCount() < 1000);
        grid->view()->setFocus();
        // The remaining pages have to be read before the jump; otherwise it would stop at the last
        // row of those read so far.
        QTest::keyClick(grid->view(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(catalogue.recordCount(), 1000);
        // The key moves the view's current index, that moves the data set's current row, and the
        // panel then shows that record. Each link is checked in turn.
        QCOMPARE(catalogue.currentRow(), 999);
        QCOMPARE(grid->view()->currentIndex().row(), 999);
        QCOMPARE(detail->valueText(QStringLiteral("报刊代号")), QStringLiteral("C-999"));
        QCOMPARE(detail->valueText(QStringLiteral("报刊名称")), QStringLiteral("刊物999"));
        // And back to the first with Ctrl+Home.
        QTest::keyClick(grid->view(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(detail->valueText(QStringLiteral("报刊代号")), QStringLiteral("C-0"));
    }

    void grid_scrollBarToBottom_readsEveryRow()
    {
        DataSet& catalogue = catalogueOf(1000);
        DataGrid grid;
        grid.setColumns(catalogueColumns());
        grid.setDataSet(&catalogue);
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(catalogue.recordCount(),
                 DataSet::defaultPageSize); // the first screen reads one page
        // A single action has to bring in all 1000 rows, although only one page was there when it
        // was triggered.
        grid.view()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(catalogue.recordCount(), 1000);
        QVERIFY(catalogue.isFullyFetched());
    }

    void grid_footer_sumsVisibleRowsInGeneralFormat()
    {
        DataGrid grid;
        grid.setColumns(OrderGrid::columns());
        grid.setDataSet(&orders());
        addOrder(orders(), 0, 1, 36.25);
        addOrder(orders(), 0, 2, 36.25);
        addOrder(orders(), 2, 5, 0.1);
        // Copies 1 + 2 + 5 give 8 and amounts 36.25 + 36.25 + 0.1 give 72.6. The first cell holds
        // the caption, and columns without a sum stay empty.
        QCOMPARE(grid.footerTexts(),
                 QStringList({QStringLiteral("合计"), QString(), QStringLiteral("8"), QString(),
                              QStringLiteral("72.6")}));
        orders().setFilter(QStringLiteral("报刊类型"), 0);
        orders().setFiltered(true);
        // The filter drops the order of kind 2, leaving 72.5 and 3. Unlike a cell, the footer does
        // not pad, so this is not 72.50.
        QCOMPARE(grid.footerTexts().value(4), QStringLiteral("72.5"));
        QCOMPARE(grid.footerTexts().value(2), QStringLiteral("3"));
        // Selecting a row in the view moves the data set's current row.
        grid.view()->selectRow(1);
        QCOMPARE(orders().currentRow(), 1);
        // The user may resize a column; the grid reports the width it has now.
        grid.view()->horizontalHeader()->resizeSection(1, 300);
        QCOMPARE(grid.columns()[1].width, 300);
    }

    void grid_footerAmountSum_fifteenSignificantDigits_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QString>("footer");
        // The digits before the point count too: 173 takes three of the fifteen, which leaves
        // twelve decimals.
        QTest::newRow("thirds") << QList<double>{100, 10, 5, 58.333333333333336}
                                << QStringLiteral("173.333333333333");
        // A leading zero is not a significant digit, so fifteen decimals remain.
        QTest::newRow("one third") << QList<double>{1.0 / 3} << QStringLiteral("0.333333333333333");
        QTest::newRow("beyond ten-thousandths")
            << QList<double>{1.23456, 1} << QStringLiteral("2.23456");
        // In binary the sum is slightly more than 0.3; rounding to fifteen digits removes the
        // excess.
        QTest::newRow("binary fractions") << QList<double>{0.1, 0.2} << QStringLiteral("0.3");
        QTest::newRow("whole") << QList<double>{72.5, 27.5} << QStringLiteral("100");
        // Without rows the footer prints 0, not an empty text.
        QTest::newRow("none") << QList<double>{} << QStringLiteral("0");
    }

    void grid_footerAmountSum_fifteenSignificantDigits()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QString, footer);
        DataGrid grid;
        grid.setColumns(OrderGrid::columns());
        // Attached before the orders are added, so the footer has to keep up with each change and
        // not just read the data once.
        grid.setDataSet(&orders());
        for (double amount : amounts)
            addOrder(orders(), 0, 1, amount);
        QCOMPARE(grid.footerTexts().value(4), footer);
    }

    void grid_displaySuspended_resetsOnce()
    {
        DataGrid grid;
        grid.setColumns(OrderGrid::columns());
        grid.setDataSet(&orders());
        // Taken as a baseline, since giving the grid its columns and data set may already have
        // counted as resets.
        const int before = grid.resetCount();
        // Until enableControls() the five posts must not reset the grid; enabling then makes up
        // for them with one reset. The footer value of 5 at the end shows that none of the rows
        // was lost.
        orders().disableControls();
        for (int i = 0; i < 5; ++i)
            addOrder(orders(), 0, 1, 1.0);
        QCOMPARE(grid.resetCount(), before);
        orders().enableControls();
        QCOMPARE(grid.resetCount(), before + 1);
        QCOMPARE(grid.footerTexts().value(4), QStringLiteral("5"));
    }

    void grid_amountWiderThanColumn_leadingDigitsEllipsisWholeInTooltip_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("whole");
        QTest::newRow("15 significant digits")
            << 8653.17523086422 << QStringLiteral("8653.17523086422");
        QTest::newRow("100 a year for two months")
            << 100.0 / 12 * 2 << QStringLiteral("16.6666666666667");
    }
    void grid_amountWiderThanColumn_leadingDigitsEllipsisWholeInTooltip()
    {
        QFETCH(double, amount);
        QFETCH(QString, whole);
        QWidget host;
        host.setFont(ScreenFont::song(12));
        auto* grid = new DataGrid(&host);
        grid->setColumns(OrderGrid::columns()); // 金额 is 60 pixels wide
        grid->setDataSet(&orders());
        addOrder(orders(), 0, 1, amount);
        grid->resize(600, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(grid->footerTexts().value(4), whole);

        // The footer: the sum takes the empty 订期 cell to its left and shows whole.
        const FooterBar* footer = grid->footer();
        QCOMPARE(footer->shownText(4), whole);
        const QHeaderView* header = grid->view()->horizontalHeader();
        const QPoint inCell(grid->view()->verticalHeader()->width() + grid->view()->frameWidth() +
                                header->sectionViewportPosition(4) + 30,
                            footer->height() / 2);
        QCOMPARE(footer->toolTipAt(inCell), QString()); // nothing hidden, no tooltip

        // With 订期 too narrow as well: the leading digits and "…", never the
        // last digits alone, and the whole in the tooltip.
        const int periodWidth = header->sectionSize(3);
        grid->view()->horizontalHeader()->resizeSection(3, 10);
        const QString shown = footer->shownText(4);
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.size() >= 4 && whole.startsWith(shown.chopped(1)), qPrintable(shown));
        QVERIFY(footer->fontMetrics().horizontalAdvance(shown) <= header->sectionSize(3) + 60 - 7);
        const QPoint moved(grid->view()->verticalHeader()->width() + grid->view()->frameWidth() +
                               header->sectionViewportPosition(4) + 30,
                           footer->height() / 2);
        QCOMPARE(footer->toolTipAt(moved), whole);
        // 份数's own sum is not the amount's.
        const QPoint copies(grid->view()->verticalHeader()->width() + grid->view()->frameWidth() +
                                header->sectionViewportPosition(2) + 5,
                            footer->height() / 2);
        QVERIFY(footer->toolTipAt(copies) != whole);
        grid->view()->horizontalHeader()->resizeSection(3, periodWidth);

        // A grid cell too narrow for its text shows its beginning too, with
        // the whole as its tooltip; one that fits has none.
        auto* view = static_cast<DataGridView*>(grid->view());
        const QModelIndex cell = view->model()->index(0, 4);
        QVERIFY(!cell.data().toString().isEmpty());
        QCOMPARE(view->cutOffText(cell), QString());
        QCOMPARE(view->textElideMode(), Qt::ElideRight);
        view->horizontalHeader()->resizeSection(4, 24);
        QCOMPARE(view->cutOffText(cell), cell.data().toString());

        // Wide enough, all of it shows and there is no tooltip.
        grid->view()->horizontalHeader()->resizeSection(4, 200);
        QCOMPARE(footer->shownText(4), whole);
        QCOMPARE(footer->toolTipAt(QPoint(inCell.x() + 100, inCell.y())), QString());
        QCOMPARE(view->cutOffText(cell), QString());
    }
};

// Creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
