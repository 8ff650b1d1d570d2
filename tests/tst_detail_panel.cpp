#include "app/DetailPanel.h"
#include "app/ElidingLabel.h"
#include "store/Database.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QtTest>

namespace {

// A catalogue row whose remark is `remark` (no commas, quotes or line ends).
QString rowWithRemark(const QString& remark)
{
    return QStringLiteral("1-1,读者,北京,综合,每日,1,30,360,%1,日刊,报纸,CN 11-0065").arg(remark);
}

// The panel over the first catalogue of a test database of `rows`, shown.
struct ShownPanel {
    TestDatabase t;
    Database db;
    DetailPanel panel;

    explicit ShownPanel(const QStringList& rows)
    {
        t.build(rows);
        db.open(t.dir.path(), TestDatabase::password());
        db.postCatalogue.openTable(QStringLiteral("POST"));
        panel.resize(376, 400);
        panel.setDataSet(&db.catalogue(0));
        panel.show();
    }
};

} // namespace

class TestDetailPanel : public QObject {
    Q_OBJECT

    // Characters the remarks box holds (its document counts one more, the
    // end of the last paragraph).
    static int shownCharacters(const DetailPanel& panel)
    {
        return panel.remarksBox()->document()->characterCount() - 1;
    }

private Q_SLOTS:
    // A value cell shows its whole text only where all of it is drawn inside
    // the cell; otherwise it ends in "…" after a whole character.
    void valueCell_longTitle_wholeOrEllipsis_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("9 characters") << QStringLiteral("原子与分子物理学报");
        QTest::newRow("12 characters") << QStringLiteral("原子与分子物理学报学报学报");
        QTest::newRow("24 characters")
            << QStringLiteral("中华人民共和国全国人民代表大会常务委员会公报");
        QTest::newRow("Latin") << QStringLiteral("MIT Technology Review Worldwide Edition");
        QTest::newRow("short") << QStringLiteral("读者");
    }
    void valueCell_longTitle_wholeOrEllipsis()
    {
        QFETCH(QString, title);
        ShownPanel shown(
            {QStringLiteral("1-1,%1,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065").arg(title)});
        DetailPanel& panel = shown.panel;
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const ElidingLabel* cell = panel.valueCell(QStringLiteral("报刊名称"));
        QVERIFY(cell);
        QCOMPARE(cell->fullText(), title);
        // Where QLabel draws: inside the contents, the margin and the indent
        // a framed label gets by default.
        const QFontMetrics fm = cell->fontMetrics();
        const int indent = cell->indent() >= 0      ? cell->indent()
                           : cell->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2
                                                    : 0;
        const int room = cell->contentsRect().width() - 2 * cell->margin() - indent;
        QVERIFY2(fm.horizontalAdvance(cell->text()) <= room,
                 qPrintable(cell->text() + QStringLiteral(" is drawn past the cell")));
        if (cell->isElided()) {
            QVERIFY(cell->text().endsWith(QChar(0x2026)));
            QVERIFY(title.startsWith(cell->text().chopped(1)));
            QCOMPARE(cell->toolTip(), title);
        }
    }

    void remark_megabyte_firstPartLaidOutRestOnDemand()
    {
        // One line of a megabyte: laid out whole, it held the window for
        // minutes. A character outside the BMP straddles the first cut.
        QString remark = QString(DetailPanel::RemarkPart - 1, QChar(u'报')) + QStringLiteral("😀");
        while (remark.size() < qsizetype(1024) * 1024)
            remark += QStringLiteral("中华人民共和国报刊订阅");
        ShownPanel shown({rowWithRemark(remark)});
        DetailPanel& panel = shown.panel;
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        // The first part only, ending after the whole character, not inside it.
        QCOMPARE(shownCharacters(panel), DetailPanel::RemarkPart + 1);
        QCOMPARE(panel.remarksBox()->toPlainText(), remark.left(DetailPanel::RemarkPart + 1));
        QCOMPARE(panel.valueText(QStringLiteral("备注")), remark); // the value is whole
        QVERIFY(panel.moreRemarksLink()->isVisible());
        QVERIFY(panel.moreRemarksLink()->text().contains(QString::number(remark.size())));

        // The link adds the next part.
        Q_EMIT panel.moreRemarksLink()->linkActivated(QStringLiteral("more"));
        QCOMPARE(shownCharacters(panel), 2 * DetailPanel::RemarkPart + 1);
        // Scrolling to the end of what is shown adds another.
        QScrollBar* bar = panel.remarksBox()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QCOMPARE(shownCharacters(panel), 3 * DetailPanel::RemarkPart + 1);
        QCOMPARE(panel.remarksBox()->toPlainText(), remark.left(3 * DetailPanel::RemarkPart + 1));
    }

    void remark_short_wholeAndNoLink()
    {
        ShownPanel shown(
            {rowWithRemark(QStringLiteral("一段短备注")), rowWithRemark(QString(9000, u'长'))});
        DetailPanel& panel = shown.panel;
        Database& db = shown.db;
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        DataSet& catalogue = db.catalogue(0);
        catalogue.setCurrentRow(1);
        QCOMPARE(shownCharacters(panel), DetailPanel::RemarkPart);
        QVERIFY(panel.moreRemarksLink()->isVisible());
        // Another row starts again from its own first part.
        catalogue.setCurrentRow(0);
        QCOMPARE(panel.remarksBox()->toPlainText(), QStringLiteral("一段短备注"));
        QVERIFY(!panel.moreRemarksLink()->isVisible());
    }
};

QTEST_MAIN(TestDetailPanel)
#include "tst_detail_panel.moc"
