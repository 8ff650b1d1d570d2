#include "OrderRowsFixture.h"
#include "print/OrderListHeader.h"
#include "print/PageLayouter.h"
#include "print/PrintFonts.h"

#include <QFontMetricsF>
#include <QtTest>
#include <algorithm>
#include <cmath>

// Page layout as data: no window, only fonts (hence a QGuiApplication).
class tst_PageLayout : public QObject {
    Q_OBJECT

    static constexpr qreal kDpi = 600;
    // The whole sheet, margins included: about 4960.6 by 7015.7 units. It stays unrounded, as do
    // the margins computed in the tests.
    static QSizeF a4() { return QSizeF(21.0 / 2.54 * kDpi, 29.7 / 2.54 * kDpi); }

    // The settings most tests start from: margins and fonts as PrintSettings sets them, and a
    // header of a title and three customer lines. That header takes room on each page, so it
    // counts in how many rows fit.
    static PrintSettings firstTab()
    {
        PrintSettings settings;
        settings.header = orderListHeader(QStringLiteral("（邮发报刊）"), QStringLiteral("某单位"),
                                          QStringLiteral("北京"), QStringLiteral("123"));
        return settings;
    }

    // The layouter receives the address of the fixture, so the fixture has to outlive it. A
    // layouter hands out its pages once; a test that lays out again builds another one.
    static PageLayouter layouter(const OrderRowsFixture& rows,
                                 const PrintSettings& settings = firstTab(), QSizeF page = a4(),
                                 GridColumns columns = OrderRowsFixture::orderColumns())
    {
        return PageLayouter(std::move(columns), &rows, settings, page, kDpi);
    }

    // Rows that fit under the header and title row, derived from the margins.
    static int rowsPerPage(const PageLayouter& l, const QSizeF& page)
    {
        // The 2.0 is the bottom margin in centimetres, so the result holds only for settings that
        // keep that margin and have no page footer.
        const qreal bottom = page.height() - 2.0 / 2.54 * kDpi;
        // One row height is taken off for the title row. The small addition keeps a quotient such
        // as 45.9999999, meant to be 46, from being floored to 45. Call this only after the
        // layouter has laid out pages, because grid top and row height are measured then.
        return int(std::floor((bottom - l.gridTop() - l.rowHeight()) / l.rowHeight() + 1e-6));
    }

    // Every page, in order, as the printer gets them.
    static std::vector<LaidOutPage> allPages(PageLayouter& l)
    {
        std::vector<LaidOutPage> pages;
        // nextPage() returns an empty optional after the last page, which ends the loop. The
        // layouter is then used up, but its measurements can still be read.
        while (std::optional<LaidOutPage> page = l.nextPage())
            pages.push_back(std::move(*page));
        return pages;
    }

    static bool sameItem(const PageItem& a, const PageItem& b)
    {
        return a.kind == b.kind && a.rect == b.rect && a.line == b.line && a.text == b.text &&
               a.font == b.font && a.font.pixelSize() == b.font.pixelSize() && a.flags == b.flags &&
               a.color == b.color;
    }

    static int countOf(const std::vector<QString>& texts, const QString& text)
    {
        return int(std::count(texts.begin(), texts.end(), text));
    }

    // Finds the first text item that equals the whole text, or null. The pointer leads into
    // page.items, so the page must stay alive and unchanged while it is used. A text that occurs
    // twice, such as a number in a cell and in the sum, is found at its first place only.
    static const PageItem* findText(const LaidOutPage& page, const QString& text)
    {
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && item.text == text)
                return &item;
        return nullptr;
    }

private Q_SLOTS:
    void pagination_rowCount_rowRangesCoverEveryRowOnce_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty list") << 0;
        QTest::newRow("one row") << 1;
        QTest::newRow("fifty rows") << 50;
        QTest::newRow("a thousand rows") << 1000;
    }
    void pagination_rowCount_rowRangesCoverEveryRowOnce()
    {
        QFETCH(int, rows);
        OrderRowsFixture fixture;
        fixture.fill(rows);
        PageLayouter l = layouter(fixture);
        const std::vector<LaidOutPage> pages = allPages(l);
        const int perPage = rowsPerPage(l, a4());
        QVERIFY(perPage > 30 && perPage < 80); // 宋体 9 pt rows on A4 between 2 cm margins

        // With 40 rows to a page, 0 and 39 rows give one page, 40 rows give two and 1000 give 26.
        // A list that exactly fills its pages gets one more for the footer.
        const int expectedPages = rows / perPage + 1; // the footer always needs a place
        QCOMPARE(int(pages.size()), expectedPages);
        int next = 0;
        for (const LaidOutPage& page : pages) {
            // Each page must start where the one before ended. Together with the total checked
            // after the loop this rules out gaps, repeats and lost rows.
            QCOMPARE(page.firstRow, next);
            QVERIFY(page.rowCount <= perPage);
            next += page.rowCount;
            const auto texts = page.texts();
            QCOMPARE(countOf(texts, QStringLiteral("报刊名称")), 1); // the title row, every page
            QCOMPARE(countOf(texts, QStringLiteral("报刊订阅清单（邮发报刊）")), 1);
        }
        QCOMPARE(next, rows);
        QVERIFY(pages.back().hasFooter);
        QVERIFY(findText(pages.back(), QStringLiteral("合计")));
        // Only the last page may be partly filled or carry the footer. Comparing i + 1 with the
        // size avoids subtracting from an unsigned number.
        for (size_t i = 0; i + 1 < pages.size(); ++i) {
            QCOMPARE(pages[i].rowCount, perPage);
            QVERIFY(!pages[i].hasFooter);
        }
    }

    // The preview keeps only each page's rows and lays a page out when it is
    // shown, in any order; the printer gets the pages one after the other.
    // Both must give the same pages, item for item.
    void layoutPage_fromKeptRowsInReverse_samePagesAsNextPage_data()
    {
        QTest::addColumn<int>("rows"); // -1: exactly one full page; -2: one row more
        QTest::addColumn<int>("extraColumns");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("optimal");
        QTest::newRow("empty list") << 0 << 0 << false << false;
        QTest::newRow("one row") << 1 << 0 << false << false;
        QTest::newRow("one full page") << -1 << 0 << false << false;
        QTest::newRow("one row more than a page") << -2 << 0 << false << false;
        QTest::newRow("300 rows") << 300 << 0 << false << false;
        QTest::newRow("300 rows, two bands across") << 300 << 1 << false << false;
        QTest::newRow("300 rows, three bands across") << 300 << 2 << false << false;
        QTest::newRow("one row, two bands across") << 1 << 1 << false << false;
        QTest::newRow("300 rows, long lines wrapped") << 300 << 0 << true << false;
        QTest::newRow("300 rows, optimal widths") << 300 << 0 << false << true;
    }
    void layoutPage_fromKeptRowsInReverse_samePagesAsNextPage()
    {
        QFETCH(int, rows);
        QFETCH(int, extraColumns);
        QFETCH(bool, stretch);
        QFETCH(bool, optimal);
        GridColumns columns = OrderRowsFixture::orderColumns();
        // A column of 450 pixels takes 451 with its line, about 11.9 cm. Beside the 14.84 cm of
        // the order columns it exceeds the 17 cm between the margins, and two of them do not fit
        // side by side either, so each extra column opens one more band.
        for (int i = 0; i < extraColumns; ++i)
            columns.push_back(GridColumn{QStringLiteral("备注%1").arg(i), {}, 450});
        PrintSettings settings = firstTab();
        settings.stretchLongLines = stretch;
        settings.optimalColumnWidths = optimal;
        // Colour and a page footer are switched on so that the comparison also covers filled areas
        // and the footer text.
        settings.colored = true;
        settings.footer.right = QStringLiteral("页脚");
        if (rows < 0) {
            // Measures how many rows a full page takes, with the same settings and columns,
            // because the page footer costs room too. If 46 fit, -1 becomes 46 + 1 - 1 = 46 and -2
            // becomes 46 + 2 - 1 = 47. The negative cases leave wrapping off, so the long names
            // set below do not change the row height.
            OrderRowsFixture probe;
            probe.fill(300);
            PageLayouter measured = layouter(probe, settings, a4(), columns);
            rows = measured.nextPage()->rowCount - rows - 1;
        }
        OrderRowsFixture fixture;
        fixture.fill(rows);
        // Rows 3, 10, 17 and so on get a long name. With wrapping on, tall rows then fall at
        // different places on the pages, and with optimal widths one column has to grow.
        for (int r = 3; r < rows; r += 7)
            fixture.rows[size_t(r)].name =
                QStringLiteral("中国青年报（含周末版及各类专刊增刊合订本特别长的名字%1）").arg(r);

        PageLayouter streamed = layouter(fixture, settings, a4(), columns);
        const std::vector<LaidOutPage> expected = allPages(streamed);

        PageLayouter kept = layouter(fixture, settings, a4(), columns);
        // Walks through the list without asking for a page, collecting only which rows go
        // together. One range serves all bands across.
        std::vector<PageLayouter::RowRange> ranges;
        while (std::optional<PageLayouter::RowRange> range = kept.nextRows())
            ranges.push_back(std::move(*range));
        QVERIFY(kept.isFinished());
        const int bands = kept.bandCount();
        QCOMPARE(bands, 1 + extraColumns);
        QCOMPARE(int(ranges.size()) * bands, int(expected.size()));
        // Going backwards means that no page can lean on state left by the page before it.
        for (int n = int(expected.size()) - 1; n >= 0; --n) {
            // The bands of one range come before the next range. With three bands, page 7 is range
            // 7 / 3 = 2 and band 7 % 3 = 1.
            const LaidOutPage page = kept.layoutPage(ranges[size_t(n / bands)], n % bands);
            const LaidOutPage& want = expected[size_t(n)];
            QCOMPARE(page.firstRow, want.firstRow);
            QCOMPARE(page.rowCount, want.rowCount);
            QCOMPARE(page.band, want.band);
            QCOMPARE(page.hasFooter, want.hasFooter);
            QCOMPARE(page.size, want.size);
            QCOMPARE(page.resolution, want.resolution);
            QCOMPARE(page.lineWidth, want.lineWidth);
            QCOMPARE(page.items.size(), want.items.size());
            for (size_t i = 0; i < page.items.size(); ++i)
                QVERIFY2(sameItem(page.items[i], want.items[i]),
                         qPrintable(QStringLiteral("page %1 item %2").arg(n + 1).arg(i)));
        }
        // Every row on exactly one page across, the footer on the last.
        int next = 0;
        // The bands across repeat the same rows, so only the first band is counted; otherwise 300
        // rows on two bands would add up to 600.
        for (const LaidOutPage& page : expected) {
            if (page.band > 0)
                continue;
            QCOMPARE(page.firstRow, next);
            next += page.rowCount;
        }
        QCOMPARE(next, rows);
        QVERIFY(expected.back().hasFooter);
        // The caption of the sums stands in the first band of the last range. With nine pages and
        // three bands that is page index 9 - 3 = 6.
        QVERIFY(findText(expected[expected.size() - size_t(bands)], QStringLiteral("合计")));
    }

    void nextPage_oneCall_onePageAndNotFinished()
    {
        OrderRowsFixture fixture;
        fixture.fill(500);
        PageLayouter l = layouter(fixture);
        const std::optional<LaidOutPage> first = l.nextPage();
        QVERIFY(first);
        QCOMPARE(first->firstRow, 0);
        QVERIFY(!l.isFinished());
        // Starts at one for the page already taken above.
        int total = 1;
        while (l.nextPage())
            ++total;
        QVERIFY(l.isFinished());
        // Asking again after the end gives an empty result, not the first page once more.
        QVERIFY(!l.nextPage());
        QCOMPARE(total, 500 / rowsPerPage(l, a4()) + 1);
    }

    void header_secondTabCustomer_centreTitleAndFourLeftLines()
    {
        const PageHeaderTexts header =
            orderListHeader(QStringLiteral("（自办发行报刊）"), QStringLiteral("某单位"),
                            QStringLiteral("北京"), QStringLiteral("123"));
        QCOMPARE(header.centre, QStringLiteral("报刊订阅清单（自办发行报刊）"));
        // The left text starts with an empty line. It leaves the first line to the centred title,
        // so the customer lines begin below it.
        QCOMPARE(header.left.split(QLatin1Char('\n')),
                 (QStringList{QString(), QStringLiteral("客户名称：某单位"),
                              QStringLiteral("客户地址：北京"), QStringLiteral("联系电话：123")}));
        QVERIFY(header.right.isEmpty());

        PrintSettings settings;
        settings.header = header;
        OrderRowsFixture fixture;
        fixture.fill(3);
        PageLayouter l = layouter(fixture, settings);
        const std::vector<LaidOutPage> pages = allPages(l);
        const LaidOutPage& page = pages.front();
        const qreal top = 2.0 / 2.54 * kDpi, left = top;
        const PageItem* title = findText(page, header.centre);
        QVERIFY(title);
        QCOMPARE(title->flags & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
        QCOMPARE(title->rect.top(), top);
        QCOMPARE(title->rect.center().x(), page.size.width() / 2); // equal margins: paper centre
        const PageItem* name = findText(page, QStringLiteral("客户名称：某单位"));
        const PageItem* address = findText(page, QStringLiteral("客户地址：北京"));
        const PageItem* phone = findText(page, QStringLiteral("联系电话：123"));
        QVERIFY(name && address && phone);
        // The line height is taken from two neighbouring lines, not from font metrics, so the
        // positions below are checked against the layout's own spacing.
        const qreal line = address->rect.top() - name->rect.top();
        QVERIFY(line > 0);
        QCOMPARE(name->rect.top(), top + line); // below the title's line
        QCOMPARE(phone->rect.top(), top + 3 * line);
        QCOMPARE(name->rect.left(), left);
        QCOMPARE(name->flags & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));
        // The strip: four lines plus a twentieth of an inch, then the grid.
        QCOMPARE(l.gridTop(), top + 4 * line + kDpi / 20);
    }

    void footer_lastRowFillsPage_footerOpensNextPageUnderHeaderAndTitle()
    {
        OrderRowsFixture probe;
        // An empty list is enough here, since grid top and row height do not depend on the number
        // of rows. The count found this way then fills the page to the last row.
        PageLayouter first = layouter(probe);
        allPages(first); // measures
        const int fits = rowsPerPage(first, a4());

        OrderRowsFixture fixture;
        fixture.fill(fits);
        PageLayouter l = layouter(fixture);
        const std::vector<LaidOutPage> pages = allPages(l);
        QCOMPARE(int(pages.size()), 2);
        const LaidOutPage& full = pages[0];
        QCOMPARE(full.rowCount, fits);
        QVERIFY(!full.hasFooter);
        QVERIFY(!findText(full, QStringLiteral("合计")));
        const LaidOutPage& footerPage = pages[1];
        // No rows are left for this page, yet it repeats the header and title row so that the sums
        // stand under their captions.
        QCOMPARE(footerPage.rowCount, 0);
        QVERIFY(footerPage.hasFooter);
        const PageItem* caption = findText(footerPage, QStringLiteral("报刊代号"));
        const PageItem* total = findText(footerPage, QStringLiteral("合计"));
        QVERIFY(caption && total);
        QCOMPARE(caption->rect.top(), l.gridTop());
        QCOMPARE(total->rect.top(), l.gridTop() + l.rowHeight()); // right under the title row
        QVERIFY(findText(footerPage, QString::number(fits)));     // copies sum
        // One row less: the footer fits under the last row.
        fixture.rows.pop_back();
        PageLayouter shorter = layouter(fixture);
        const std::vector<LaidOutPage> shorterPages = allPages(shorter);
        QCOMPARE(int(shorterPages.size()), 1);
        QVERIFY(shorterPages[0].hasFooter);
    }

    // Columns without footer sums (the unit's sheets, whose subtotals are rows
    // of their own): the list ends with its last row, with no empty row under it,
    // and a page that the last row fills is the last page.
    void footer_noColumnSums_noFooterRowNorPageForIt()
    {
        GridColumns columns = OrderRowsFixture::orderColumns();
        for (GridColumn& c : columns)
            c.footer = FooterKind::None;
        OrderRowsFixture probe;
        PageLayouter first = layouter(probe, firstTab(), a4(), columns);
        allPages(first); // measures
        const int fits = rowsPerPage(first, a4());

        OrderRowsFixture fixture;
        fixture.fill(fits);
        PageLayouter l = layouter(fixture, firstTab(), a4(), columns);
        const std::vector<LaidOutPage> pages = allPages(l);
        QCOMPARE(int(pages.size()), 1);
        QCOMPARE(pages[0].rowCount, fits);
        QVERIFY(!pages[0].hasFooter);
        // No ruled line below the last row's bottom rule.
        const qreal lastRowBottom = l.gridTop() + l.rowHeight() * (fits + 1);
        for (const PageItem& item : pages[0].items)
            if (item.kind == PageItem::Kind::Line && item.line.y1() == item.line.y2())
                QVERIFY2(item.line.y1() <= lastRowBottom + 0.5,
                         qPrintable(QString::number(item.line.y1())));
        QVERIFY(l.isFinished());
    }

    void widths_orderGridColumnsOnA4_fitOnePageWidth()
    {
        OrderRowsFixture fixture;
        fixture.fill(100);
        PageLayouter l = layouter(fixture);
        const std::vector<LaidOutPage> pages = allPages(l);
        qreal total = 0;
        for (qreal w : l.columnWidths())
            total += w;
        // 14.84 cm is less than the 17 cm between the margins, hence a single band.
        QVERIFY(std::abs(total / kDpi * 2.54 - 14.84) < 0.01);
        QCOMPARE(l.bandCount(), 1);
        // Screen pixels count as 1/96 inch, so one becomes 600 / 96 = 6.25 units and the first
        // column 67 * 6.25 = 418.75.
        QCOMPARE(l.columnWidths()[0], 67 * kDpi / 96); // 66 px + 1, at 600 dpi
        for (const LaidOutPage& page : pages)
            QCOMPARE(page.band, 0);
    }

    void widths_gridWiderThanPage_continuesOnPageAcrossAfterSameRows()
    {
        GridColumns columns = OrderRowsFixture::orderColumns();
        GridColumn extra{QStringLiteral("备注"), {}, 300};
        columns.push_back(extra); // 14.84 + 7.96 cm: more than the 17 cm between margins
        OrderRowsFixture fixture;
        fixture.fill(100);
        PageLayouter l = layouter(fixture, firstTab(), a4(), columns);
        const std::vector<LaidOutPage> pages = allPages(l);
        QCOMPARE(l.bandCount(), 2);
        // An odd count ends the test here, which keeps the index i + 1 in the loop within the
        // list.
        QCOMPARE(int(pages.size()) % 2, 0);
        for (size_t i = 0; i < pages.size(); i += 2) {
            QCOMPARE(pages[i].band, 0);
            QCOMPARE(pages[i + 1].band, 1);
            QCOMPARE(pages[i + 1].firstRow, pages[i].firstRow);
            QCOMPARE(pages[i + 1].rowCount, pages[i].rowCount);
            QVERIFY(findText(pages[i], QStringLiteral("报刊代号")));
            QVERIFY(!findText(pages[i], QStringLiteral("备注")));
            QVERIFY(findText(pages[i + 1], QStringLiteral("备注")));
            QVERIFY(!findText(pages[i + 1], QStringLiteral("报刊代号")));
            // The page header is repeated on the page across, so a loose sheet can still be told
            // apart.
            QVERIFY(findText(pages[i + 1], QStringLiteral("报刊订阅清单（邮发报刊）")));
        }
    }

    void widths_fitsWidthOption_gridOntoOnePage_data()
    {
        QTest::addColumn<int>("mode");
        // The mode travels as an int and is cast back in the test, so the enum need not be known
        // to the meta-type system.
        QTest::newRow("scale whole grid") << int(PrintSettings::FitMode::ScaleWholeGrid);
        QTest::newRow("change column widths") << int(PrintSettings::FitMode::ChangeColumnWidths);
    }
    void widths_fitsWidthOption_gridOntoOnePage()
    {
        QFETCH(int, mode);
        GridColumns columns = OrderRowsFixture::orderColumns();
        columns.push_back(GridColumn{QStringLiteral("备注"), {}, 300});
        OrderRowsFixture fixture;
        fixture.fill(10);
        PrintSettings settings = firstTab();
        settings.fitsWidthToPage = true;
        settings.fitMode = PrintSettings::FitMode(mode);
        PageLayouter l = layouter(fixture, settings, a4(), columns);
        const std::vector<LaidOutPage> pages = allPages(l);
        QCOMPARE(l.bandCount(), 1);
        qreal total = 0;
        for (qreal w : l.columnWidths())
            total += w;
        // The full width between the margins is about 4015.7 units; one unit is allowed for
        // rounding.
        QVERIFY(std::abs(total - 17.0 / 2.54 * kDpi) < 1);
        const PageItem* cell = findText(pages.front(), QStringLiteral("报刊第1号"));
        // Nine points are 9 * 600 / 72 = 75 units. Scaling the whole grid shrinks the text by 17 /
        // 22.80, from 75 to 56, while changing only the column widths leaves it at 75.
        const int unscaled = qRound(9 * kDpi / 72);
        if (settings.fitMode == PrintSettings::FitMode::ScaleWholeGrid)
            QCOMPARE(cell->font.pixelSize(), qRound(unscaled * 17.0 / (14.84 + 301 / 96.0 * 2.54)));
        else
            QCOMPARE(cell->font.pixelSize(), unscaled);
    }

    void widths_optimalOption_followWidestText()
    {
        OrderRowsFixture fixture;
        fixture.fill(3);
        fixture.rows[1].name = QStringLiteral("中国青年报（含周末版及各类专刊增刊合订本）");
        PrintSettings settings = firstTab();
        settings.optimalColumnWidths = true;
        PageLayouter l = layouter(fixture, settings);
        const std::vector<LaidOutPage> pages = allPages(l);
        const qreal px = kDpi / 96;
        // One column has to grow and the other to shrink. At 6.25 units to the pixel the bounds
        // are 1568.75 and 318.75 units.
        QVERIFY(l.columnWidths()[1] > 251 * px); // the long name
        QVERIFY(l.columnWidths()[2] < 51 * px);  // "份数" is wider than its numbers
        const PageItem* name = findText(pages.front(), fixture.rows[1].name.toString());
        // The item's font is sized in device units, so its metrics can be compared directly with
        // the rectangle. Half a unit is allowed for rounding.
        QFontMetricsF metrics(name->font);
        QVERIFY(metrics.horizontalAdvance(name->text) <= name->rect.width() + 0.5);
    }

    void stretchOption_longName_rowGrowsAndTextWraps()
    {
        OrderRowsFixture fixture;
        fixture.fill(3);
        fixture.rows[0].name = QStringLiteral(
            "中国青年报（含周末版及各类专刊增刊合订本特别长的名字一二三四五六七八）");
        PrintSettings settings = firstTab();
        settings.stretchLongLines = true;
        PageLayouter l = layouter(fixture, settings);
        const std::vector<LaidOutPage> pages = allPages(l);
        const LaidOutPage& page = pages.front();
        const PageItem* name = findText(page, fixture.rows[0].name.toString());
        QVERIFY(name->rect.height() > 1.5 * l.rowHeight()); // two lines and the same inset
        QVERIFY(name->flags & Qt::TextWordWrap);
        const PageItem* next = findText(page, QStringLiteral("报刊第2号"));
        // The next row starts where the grown one ends and is back to the normal height, so
        // wrapping stretches only the row that needs it.
        QCOMPARE(next->rect.top(), name->rect.bottom());
        QCOMPARE(next->rect.height(), l.rowHeight());
    }

    void printFont_set_replacesGridFontsButNotHeader()
    {
        OrderRowsFixture fixture;
        fixture.fill(2);
        PrintSettings settings = firstTab();
        settings.usePrintFont = true;
        settings.printFont = QFont(QStringLiteral("DejaVu Serif"), 12);
        PageLayouter l = layouter(fixture, settings);
        const std::vector<LaidOutPage> pages = allPages(l);
        const LaidOutPage& page = pages.front();
        QCOMPARE(findText(page, QStringLiteral("报刊代号"))->font.family(),
                 QStringLiteral("DejaVu Serif"));
        QCOMPARE(findText(page, QStringLiteral("报刊第1号"))->font.pixelSize(),
                 qRound(12 * kDpi / 72));
        QCOMPARE(findText(page, QStringLiteral("合计"))->font.family(),
                 QStringLiteral("DejaVu Serif"));
        // The header keeps its own font (Tahoma, printed in the page's family).
        QCOMPARE(findText(page, QStringLiteral("客户名称：某单位"))->font.family(),
                 PrintFonts::pageFont(settings.headerFont).family());
        QVERIFY(PrintFonts::pageFont(settings.headerFont).family() != settings.printFont.family());
    }

    void fonts_windowsDrawSharp_pagesStayAntialiased_data()
    {
        QTest::addColumn<bool>("usePrintFont");
        QTest::newRow("grid font") << false;
        QTest::newRow("print font picked from the screen font") << true;
    }
    void fonts_windowsDrawSharp_pagesStayAntialiased()
    {
        // The windows' font is drawn without antialiasing; a page font that
        // left the strategy open would take that from the painter's device.
        QFETCH(bool, usePrintFont);
        const QFont before = QGuiApplication::font();
        QFont sharp = before;
        sharp.setStyleStrategy(QFont::NoAntialias);
        QGuiApplication::setFont(sharp);
        OrderRowsFixture fixture;
        fixture.fill(2);
        PrintSettings settings = firstTab();
        settings.usePrintFont = usePrintFont;
        settings.printFont = sharp;
        settings.printFont.setPointSize(9);
        // The header font forbids antialiasing outright, so for it the layouter must replace a
        // strategy that was set, not just fill in one left open.
        settings.headerFont.setStyleStrategy(QFont::NoAntialias);
        PageLayouter l = layouter(fixture, settings);
        const std::vector<LaidOutPage> pages = allPages(l);
        // Put back before the checks: a failing check leaves the function at once, and later tests
        // would then run with the altered font.
        QGuiApplication::setFont(before);
        int texts = 0;
        for (const PageItem& item : pages.front().items) {
            if (item.text.isEmpty())
                continue;
            ++texts;
            // resolve() fills whatever the item's font leaves open from the sharp font, much as a
            // painter would. A font without a strategy of its own therefore picks up NoAntialias
            // here and fails.
            QVERIFY2(!(item.font.resolve(sharp).styleStrategy() & QFont::NoAntialias),
                     qPrintable(item.text));
        }
        // Guards against passing merely because the page held hardly any text.
        QVERIFY(texts > 10);
    }

    void footerSum_twoHalves_printsGeneralFormatWhileCellsShowTwoDecimals()
    {
        OrderRowsFixture fixture;
        // The arguments after the index are copies and amount: 2 + 1 copies give 3, and 36.25 +
        // 36.25 gives 72.5. Cells keep two decimals, but the sum drops the trailing zero, which is
        // why "72.50" must not occur.
        fixture.rows = {OrderRowsFixture::row(0, 2, 36.25), OrderRowsFixture::row(1, 1, 36.25)};
        PageLayouter l = layouter(fixture);
        const std::vector<LaidOutPage> pages = allPages(l);
        const auto texts = pages.front().texts();
        QCOMPARE(countOf(texts, QStringLiteral("36.25")), 2);
        QCOMPARE(countOf(texts, QStringLiteral("72.5")), 1);
        QCOMPARE(countOf(texts, QStringLiteral("72.50")), 0);
        QCOMPARE(countOf(texts, QStringLiteral("3")), 1);
        const PageItem* sum = findText(pages.front(), QStringLiteral("72.5"));
        QCOMPARE(sum->flags & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    }

    void footerSum_tenThousandths_roundsEachAddition()
    {
        OrderRowsFixture fixture;
        for (int i = 0; i < 3; ++i)
            fixture.rows.push_back(OrderRowsFixture::row(i, 1, 0.1));
        // 0.1 has no exact binary form, so three of them and 95.7 may add up to a hair beside 96.
        // The footer still has to print a plain 96.
        fixture.rows.push_back(OrderRowsFixture::row(3, 1, 96.0 - 0.3));
        PageLayouter l = layouter(fixture);
        const std::vector<LaidOutPage> pages = allPages(l);
        const auto texts = pages.front().texts();
        QCOMPARE(countOf(texts, QStringLiteral("96")), 1);
        QCOMPARE(countOf(texts, QStringLiteral("0.10")), 3);
    }

    void cells_nullFields_printNothing()
    {
        OrderRowsFixture fixture;
        OrderRow row = OrderRowsFixture::row(0);
        row.copies = QVariant();
        row.amount = QVariant();
        row.period = QVariant();
        fixture.rows = {row, OrderRowsFixture::row(1, 4, 10)};
        PageLayouter l = layouter(fixture);
        const std::vector<LaidOutPage> pages = allPages(l);
        const LaidOutPage& page = pages.front();
        // The first data row lies one row below the grid's top, since the title row comes first.
        // Tops are sums of fractions, hence the fuzzy comparison below.
        const qreal firstRowTop = l.gridTop() + l.rowHeight();
        int textsOnFirstRow = 0;
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && qFuzzyCompare(item.rect.top(), firstRowTop))
                ++textsOnFirstRow;
        QCOMPARE(textsOnFirstRow, 2); // code and name only
        const auto texts = page.texts();
        QCOMPARE(countOf(texts, QStringLiteral("0")), 0);
        QCOMPARE(countOf(texts, QStringLiteral("0.00")), 0);
        // The cell itself prints "10.00", so the one plain "10" can only be the sum.
        QCOMPARE(countOf(texts, QStringLiteral("10")), 1); // the sum skips the nulls
        QCOMPARE(countOf(texts, QStringLiteral("4")), 2);  // cell and copies sum
    }

    void cellText_kindAndFormat_textAsPrinted_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << QVariant(12) << int(FieldKind::Integer) << QString() << "12";
        QTest::newRow("amount two decimals") << QVariant(140.0) << int(FieldKind::Float) << "0.00"
                                             << "140.00";
        // 36.125 is exact in binary, so this is a true half and must round up; rounding halves to
        // even would give 36.12.
        QTest::newRow("amount rounds") << QVariant(36.125) << int(FieldKind::Float) << "0.00"
                                       << "36.13";
        QTest::newRow("float general")
            << QVariant(72.5) << int(FieldKind::Float) << QString() << "72.5";
        QTest::newRow("text as stored")
            << QVariant(QStringLiteral(" 1-1")) << int(FieldKind::Text) << QString() << " 1-1";
        QTest::newRow("null integer")
            << QVariant() << int(FieldKind::Integer) << QString() << QString();
        // A null stays empty even with a format; it must not turn into 0.00.
        QTest::newRow("null float") << QVariant() << int(FieldKind::Float) << "0.00" << QString();
    }
    void cellText_kindAndFormat_textAsPrinted()
    {
        QFETCH(QVariant, value);
        QFETCH(int, kind);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        GridColumn column{QStringLiteral("f"), {}, 50, format};
        QCOMPARE(PageLayouter::cellText(value, FieldKind(kind), column), expected);
    }

    void colored_option_fillsTitleOddRowsAndFooter()
    {
        OrderRowsFixture fixture;
        fixture.fill(4);
        for (bool colored : {false, true}) {
            PrintSettings settings = firstTab();
            settings.colored = colored;
            PageLayouter l = layouter(fixture, settings);
            const std::vector<LaidOutPage> pages = allPages(l);
            int fills = 0;
            for (const PageItem& item : pages.front().items)
                fills += item.kind == PageItem::Kind::Fill;
            // With colour on: the title row, two of the four rows and the footer make four filled
            // areas. With colour off there are none.
            QCOMPARE(fills, colored ? 1 + 2 + 1 : 0);
        }
    }

    void pageFooter_text_sitsOnBottomMarginAndTakesRoomFromRows()
    {
        OrderRowsFixture fixture;
        // Far more rows than one page holds, so the first page is full in both runs and the
        // difference in rows comes from the footer alone.
        fixture.fill(200);
        PageLayouter plain = layouter(fixture);
        const std::vector<LaidOutPage> plainPages = allPages(plain);
        PrintSettings settings = firstTab();
        settings.footer.right = QStringLiteral("第 1 页");
        PageLayouter l = layouter(fixture, settings);
        const std::vector<LaidOutPage> pages = allPages(l);
        const LaidOutPage& page = pages.front();
        const PageItem* footer = findText(page, QStringLiteral("第 1 页"));
        QVERIFY(footer);
        QCOMPARE(footer->rect.bottom(), page.size.height() - 2.0 / 2.54 * kDpi);
        QCOMPARE(footer->flags & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        QVERIFY(page.rowCount < plainPages.front().rowCount);
        // The lowest end of a grid line marks where the grid stops. At least 30 units must remain
        // between it and the footer text, with 0.01 allowed for rounding.
        qreal gridBottom = 0;
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Line)
                gridBottom = std::max(gridBottom, item.line.y2());
        QVERIFY(gridBottom + kDpi / 20 <= footer->rect.top() + 0.01);
    }

    void margins_largerThanPaper_stillOneRowPerPage()
    {
        OrderRowsFixture fixture;
        fixture.fill(3);
        PrintSettings settings = firstTab();
        // 14 + 15 cm leave 0.7 cm of the 29.7 cm sheet, too little for the header, the title row
        // and a data row. One row is placed all the same, for a page without rows would not move
        // the layout forward.
        settings.marginTopCm = 14;
        settings.marginBottomCm = 15;
        PageLayouter l = layouter(fixture, settings);
        const std::vector<LaidOutPage> pages = allPages(l);
        // Three pages of one row each, and a fourth for the footer.
        QCOMPARE(int(pages.size()), 4);
        QCOMPARE(pages[0].rowCount, 1);
    }
};

QTEST_MAIN(tst_PageLayout)
#include "tst_pagelayout.moc"
