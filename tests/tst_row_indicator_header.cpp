#include "app/RowIndicatorHeader.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// The row indicator answers a fixed width without measuring its rows, and
// otherwise exactly as Qt's header would.
class TestRowIndicatorHeader : public QObject {
    Q_OBJECT

    static void fill(QStandardItemModel& model, int rows)
    {
        model.setRowCount(rows);
        model.setColumnCount(2);
        for (int row = 0; row < rows; ++row)
            model.setVerticalHeaderItem(
                row, new QStandardItem(row == rows / 2 ? QStringLiteral("▶") : QString()));
    }

private Q_SLOTS:
    void sizeHint_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("fixedWidth");
        for (const int rows : {0, 5, 300}) {
            QTest::addRow("%d rows, fixed width", rows) << rows << 14;
            QTest::addRow("%d rows, free width", rows) << rows << 0;
        }
    }

    void sizeHint()
    {
        QFETCH(int, rows);
        QFETCH(int, fixedWidth);
        QStandardItemModel model;
        fill(model, rows);

        QTableView view;
        auto* header = new RowIndicatorHeader(&view);
        view.setVerticalHeader(header);
        view.setModel(&model);
        // The same view with Qt's own header, to compare with.
        QTableView plainView;
        QHeaderView& plain = *plainView.verticalHeader();
        plainView.setModel(&model);
        if (fixedWidth > 0) {
            header->setFixedWidth(fixedWidth);
            plain.setFixedWidth(fixedWidth);
        }
        for (QTableView* shown : {&view, &plainView}) {
            shown->resize(300, 200);
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
        }

        if (fixedWidth > 0) {
            QCOMPARE(header->sizeHint().width(), fixedWidth);
            // What the view makes of it: the indicator as wide as it is fixed.
            QCOMPARE(header->width(), fixedWidth);
            QCOMPARE(view.viewport()->geometry().left(), view.frameWidth() + fixedWidth);
            QCOMPARE(view.viewport()->geometry(), plainView.viewport()->geometry());
        } else {
            QCOMPARE(header->sizeHint(), plain.sizeHint());
        }
    }
};

QTEST_MAIN(TestRowIndicatorHeader)
#include "tst_row_indicator_header.moc"
