#include "app/DataGrid.h"
#include "app/DataSetModel.h"
#include "orders/OrderGrid.h"
#include "store/Database.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

// The grid over the real order list: model consistency through appends,
// deletes and filter changes, the display texts, and the footer sums.
class TestDataGrid : public QObject {
    Q_OBJECT

    void addOrder(DataSet& orders, int kind, const QVariant& copies, const QVariant& amount)
    {
        orders.append();
        orders.setField(QStringLiteral("报刊代号"), QStringLiteral("1-%1").arg(orders.recordCount()));
        orders.setField(QStringLiteral("报刊名称"), QStringLiteral("人民日报"));
        orders.setField(QStringLiteral("份数"), copies);
        orders.setField(QStringLiteral("报刊类型"), kind);
        orders.setField(QStringLiteral("订期"), QStringLiteral("2011.06.01-12.31"));
        orders.setField(QStringLiteral("金额"), amount);
        orders.post();
    }

private Q_SLOTS:
    void model_throughChangesAndFilter_staysConsistent()
    {
        TestDatabase t;
        t.build({});
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        DataSetModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setColumns(OrderGrid::columns());
        model.setDataSet(&db.qOrder);
        addOrder(db.qOrder, 0, 3, 72.5);
        addOrder(db.qOrder, 1, 1, 180.0);
        addOrder(db.qOrder, 0, 2, QVariant());
        QCOMPARE(model.rowCount(), 3);
        db.qOrder.setFilter(QStringLiteral("报刊类型"), 0);
        db.qOrder.setFiltered(true);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 4).data().toString(), QStringLiteral("72.50"));
        QCOMPARE(model.index(1, 4).data().toString(), QString()); // null prints nothing
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("3"));
        QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft, Qt::AlignLeft);
        QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("金额"));
        // The filter keeps the current row (the last appended) current.
        QCOMPARE(db.qOrder.currentRow(), 1);
        QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("▶"));
        db.qOrder.setCurrentRow(0);
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("▶"));
        QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QString());
        db.qOrder.removeCurrent();
        QCOMPARE(model.rowCount(), 1);
        db.qOrder.setFiltered(false);
        QCOMPARE(model.rowCount(), 2);
    }

    void grid_footer_sumsVisibleRowsInGeneralFormat()
    {
        TestDatabase t;
        t.build({});
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        DataGrid grid;
        grid.setColumns(OrderGrid::columns());
        grid.setDataSet(&db.qOrder);
        addOrder(db.qOrder, 0, 1, 36.25);
        addOrder(db.qOrder, 0, 2, 36.25);
        addOrder(db.qOrder, 2, 5, 0.1);
        QCOMPARE(grid.footerTexts(),
                 QStringList({QStringLiteral("合计"), QString(), QStringLiteral("8"), QString(), QStringLiteral("72.6")}));
        db.qOrder.setFilter(QStringLiteral("报刊类型"), 0);
        db.qOrder.setFiltered(true);
        QCOMPARE(grid.footerTexts().value(4), QStringLiteral("72.5"));
        QCOMPARE(grid.footerTexts().value(2), QStringLiteral("3"));
        // Selecting a row in the view moves the data set's current row.
        grid.view()->selectRow(1);
        QCOMPARE(db.qOrder.currentRow(), 1);
        // The user may resize a column; the grid reports the width it has now.
        grid.view()->horizontalHeader()->resizeSection(1, 300);
        QCOMPARE(grid.columns()[1].width, 300);
    }

    void grid_displaySuspended_resetsOnce()
    {
        TestDatabase t;
        t.build({});
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        DataGrid grid;
        grid.setColumns(OrderGrid::columns());
        grid.setDataSet(&db.qOrder);
        const int before = grid.resetCount();
        db.qOrder.disableControls();
        for (int i = 0; i < 5; ++i)
            addOrder(db.qOrder, 0, 1, 1.0);
        QCOMPARE(grid.resetCount(), before);
        db.qOrder.enableControls();
        QCOMPARE(grid.resetCount(), before + 1);
        QCOMPARE(grid.footerTexts().value(4), QStringLiteral("5"));
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
