#include "app/AppSetup.h"
#include "app/ColumnTitleHeader.h"
#include "app/ScreenFont.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Measuring the titles in the font they are drawn in gives the header the
// height Qt's bold measure gives it, for the titles the grids show.
class TestColumnTitleHeader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppSetup::registerFontSubstitutes(); }

    void sameHeightAsQtsHeader_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("antialiased");
        const QStringList catalogue = {QStringLiteral("报刊代号"), QStringLiteral("报刊名称"),
                                       QStringLiteral("刊期"), QStringLiteral("全年价"),
                                       QStringLiteral("ISSN")};
        const QStringList orders = {QStringLiteral("份数"), QStringLiteral("订期"),
                                    QStringLiteral("金额"), QStringLiteral("No.")};
        for (const bool antialiased : {false, true}) {
            const char* how = antialiased ? "antialiased" : "screen font";
            QTest::addRow("catalogue titles, %s", how) << catalogue << antialiased;
            QTest::addRow("order titles, %s", how) << orders << antialiased;
            QTest::addRow("latin only, %s", how)
                << QStringList{QStringLiteral("ISSN"), QStringLiteral("Code")} << antialiased;
            QTest::addRow("no titles, %s", how) << QStringList{} << antialiased;
        }
    }

    void sameHeightAsQtsHeader()
    {
        QFETCH(QStringList, titles);
        QFETCH(bool, antialiased);
        QFont font = ScreenFont::song(12);
        font.setStyleStrategy(antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
        QStandardItemModel model(3, int(titles.size()));
        model.setHorizontalHeaderLabels(titles);

        QTableView ours;
        ours.setHorizontalHeader(new ColumnTitleHeader(&ours));
        QTableView qts;
        for (QTableView* view : {&ours, &qts}) {
            view->setFont(font);
            view->horizontalHeader()->setHighlightSections(false);
            view->setModel(&model);
            view->resize(400, 200);
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
        }
        QCOMPARE(ours.horizontalHeader()->sizeHint().height(),
                 qts.horizontalHeader()->sizeHint().height());
        QCOMPARE(ours.horizontalHeader()->height(), qts.horizontalHeader()->height());
        QCOMPARE(ours.viewport()->geometry(), qts.viewport()->geometry());
    }

    // A header that highlights its titles draws them bold: it is measured as
    // Qt measures it.
    void highlightingHeaderMeasuredInBold()
    {
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("报刊名称"), QStringLiteral("全年价")});
        ColumnTitleHeader ours(nullptr);
        QHeaderView qts(Qt::Horizontal);
        for (QHeaderView* header : {static_cast<QHeaderView*>(&ours), &qts}) {
            header->setFont(ScreenFont::song(12));
            header->setHighlightSections(true);
            header->setModel(&model);
        }
        QCOMPARE(ours.sizeHint(), qts.sizeHint());
    }
};

QTEST_MAIN(TestColumnTitleHeader)
#include "tst_column_title_header.moc"
