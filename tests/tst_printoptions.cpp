#include "OrderRowsFixture.h"
#include "print/OrderListHeader.h"
#include "print/PageLayouter.h"

#include <QFontMetricsF>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <numeric>

// The printer setup's options on the designed order list, each checked for
// what its caption promises, on a list wider than the page: the order grid's
// columns and a 300-pixel 备注, long titles, a large amount.
class tst_PrintOptions : public QObject {
    Q_OBJECT

    static constexpr qreal kDpi = 600;
    static constexpr qreal kPx = kDpi / 96;
    static constexpr qreal kRoomPortrait = 17.0 / 2.54 * kDpi; // A4 between 2 cm margins
    static constexpr qreal kRoomLandscape = 25.7 / 2.54 * kDpi;

    static GridColumns wideColumns()
    {
        GridColumns columns = OrderRowsFixture::orderColumns();
        columns.push_back(GridColumn{QStringLiteral("备注"), {}, 300});
        return columns;
    }

    static OrderRowsFixture wideRows()
    {
        OrderRowsFixture fixture;
        fixture.fill(8);
        fixture.rows[1].name = QStringLiteral(
            "中国青年报（含周末版及各类专刊增刊合订本特别长的名字一二三四五六七八）");
        fixture.rows[4].name = QStringLiteral("计算机世界（含合订本与电子版）");
        fixture.rows[6].copies = 123456;
        fixture.rows[6].amount = 1234567.5;
        return fixture;
    }

    enum Check {
        OneBand = 1 << 0,        // every column on one page across, within the room
        Scaled = 1 << 1,         // widths and fonts shrunk by one factor
        KeepsNarrow = 1 << 2,    // columns narrower than the limit keep their widths
        MarksCuts = 1 << 3,      // one-line texts fit whole or end in "…", some do
        Optimal = 1 << 4,        // each column as wide as its widest text
        Wraps = 1 << 5,          // the long title wraps, its row grows
        Colored = 1 << 6,        // the grid's grounds under title, odd rows, footer
        GridWidths = 1 << 7,     // the grid's own pixel widths
        EveryTextFits = 1 << 8,  // no text wider than its box
        NoWrappedItems = 1 << 9, // every text on one line
    };

    static bool fitsWhole(const PageItem& item)
    {
        const QFontMetricsF metrics(item.font);
        if (item.flags & Qt::TextWordWrap)
            return metrics.boundingRect(item.rect, item.flags, item.text).width() <=
                   item.rect.width() + 0.5;
        return metrics.horizontalAdvance(item.text) <= item.rect.width() + 0.5;
    }

private Q_SLOTS:
    void option_onWideOrderList_doesWhatItsCaptionSays_data()
    {
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("optimal");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("colored");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("checks");
        const int scale = int(PrintSettings::FitMode::ScaleWholeGrid);
        const int change = int(PrintSettings::FitMode::ChangeColumnWidths);
        // fits, mode, optimal, stretch, colored, landscape
        QTest::newRow("defaults, portrait: grid widths, two pages across")
            << false << scale << false << false << false << false << (GridWidths | NoWrappedItems);
        QTest::newRow("defaults, landscape: grid widths on one page")
            << false << scale << false << false << false << true
            << (GridWidths | OneBand | NoWrappedItems);
        QTest::newRow("fit by scaling") << true << scale << false << false << false << false
                                        << (OneBand | Scaled | NoWrappedItems);
        QTest::newRow("fit by changing widths")
            << true << change << false << false << false << false
            << (OneBand | KeepsNarrow | MarksCuts | NoWrappedItems);
        QTest::newRow("fit by changing widths, landscape: nothing to change")
            << true << change << false << false << false << true
            << (GridWidths | OneBand | NoWrappedItems);
        QTest::newRow("optimal widths, landscape")
            << false << scale << true << false << false << true
            << (Optimal | OneBand | EveryTextFits | NoWrappedItems);
        QTest::newRow("optimal widths, fit by changing widths")
            << true << change << true << false << false << false
            << (OneBand | KeepsNarrow | MarksCuts | NoWrappedItems);
        QTest::newRow("optimal widths, fit by scaling")
            << true << scale << true << false << false << false
            << (OneBand | Scaled | EveryTextFits | NoWrappedItems);
        QTest::newRow("stretch long lines") << false << scale << false << true << false << false
                                            << (GridWidths | Wraps | MarksCuts);
        QTest::newRow("stretch long lines, fit by changing widths")
            << true << change << false << true << false << false
            << (OneBand | KeepsNarrow | Wraps | MarksCuts);
        QTest::newRow("stretch long lines, fit by scaling")
            << true << scale << false << true << false << false
            << (OneBand | Scaled | Wraps | MarksCuts);
        QTest::newRow("colored") << false << scale << false << false << true << true
                                 << (GridWidths | OneBand | Colored | NoWrappedItems);
        QTest::newRow("colored, fit by scaling") << true << scale << false << false << true << false
                                                 << (OneBand | Scaled | Colored | NoWrappedItems);
    }
    void option_onWideOrderList_doesWhatItsCaptionSays()
    {
        QFETCH(bool, fits);
        QFETCH(int, mode);
        QFETCH(bool, optimal);
        QFETCH(bool, stretch);
        QFETCH(bool, colored);
        QFETCH(bool, landscape);
        QFETCH(int, checks);

        const OrderRowsFixture fixture = wideRows();
        const GridColumns columns = wideColumns();
        PrintSettings settings;
        settings.header = orderListHeader(QStringLiteral("（邮发报刊）"), QStringLiteral("某单位"),
                                          QStringLiteral("北京"), QStringLiteral("123"));
        settings.fitsWidthToPage = fits;
        settings.fitMode = PrintSettings::FitMode(mode);
        settings.optimalColumnWidths = optimal;
        settings.stretchLongLines = stretch;
        settings.colored = colored;
        const QSizeF a4(21.0 / 2.54 * kDpi, 29.7 / 2.54 * kDpi);
        const QSizeF paper = landscape ? a4.transposed() : a4;
        const qreal room = landscape ? kRoomLandscape : kRoomPortrait;
        const qreal left = 2.0 / 2.54 * kDpi;
        PageLayouter l(columns, &fixture, settings, paper, kDpi);
        std::vector<LaidOutPage> pages;
        while (std::optional<LaidOutPage> page = l.nextPage())
            pages.push_back(std::move(*page));
        QVERIFY(!pages.empty());
        const std::vector<qreal> widths = l.columnWidths();
        std::vector<qreal> grid;
        for (const GridColumn& column : columns)
            grid.push_back((column.width + 1) * kPx);
        const qreal total = std::accumulate(widths.begin(), widths.end(), qreal(0));

        // The layouter's plain font: the same list laid out with no options.
        PrintSettings plainSettings = settings;
        plainSettings.fitsWidthToPage = plainSettings.optimalColumnWidths = false;
        plainSettings.stretchLongLines = plainSettings.colored = false;
        PageLayouter plain(columns, &fixture, plainSettings, paper, kDpi);
        const LaidOutPage plainPage = *plain.nextPage();
        const PageItem* plainCell = nullptr;
        for (const PageItem& item : plainPage.items)
            if (item.kind == PageItem::Kind::Text && item.text == QStringLiteral("报刊第1号"))
                plainCell = &item;
        QVERIFY(plainCell);
        const int plainPixels = plainCell->font.pixelSize();

        // Grid texts (below the page header) of the first page across.
        const LaidOutPage& first = pages.front();
        std::vector<const PageItem*> texts;
        for (const PageItem& item : first.items)
            if (item.kind == PageItem::Kind::Text && item.rect.top() >= l.gridTop() - 0.5)
                texts.push_back(&item);
        QVERIFY(texts.size() > 20);

        if (checks & GridWidths) {
            for (size_t c = 0; c < widths.size(); ++c)
                QCOMPARE(widths[c], grid[c]);
            for (const PageItem* item : texts)
                QCOMPARE(item->font.pixelSize(), plainPixels);
        }
        if (checks & OneBand) {
            QCOMPARE(l.bandCount(), 1);
            QVERIFY2(total <= room + 1, qPrintable(QString::number(total)));
            for (const PageItem* item : texts) {
                QVERIFY(item->rect.left() >= left - 0.5);
                QVERIFY2(item->rect.right() <= left + room + 0.5, qPrintable(item->text));
            }
        } else {
            QVERIFY(l.bandCount() > 1);
        }
        if (checks & Scaled) {
            // All columns shrunk by one factor, to the room, fonts alike.
            QVERIFY(std::abs(total - room) < 1);
            PrintSettings unfitted = settings;
            unfitted.fitsWidthToPage = false;
            PageLayouter wide(columns, &fixture, unfitted, paper, kDpi);
            wide.nextRows();
            const std::vector<qreal> before = wide.columnWidths();
            const qreal k = room / std::accumulate(before.begin(), before.end(), qreal(0));
            QVERIFY(k < 1);
            for (size_t c = 0; c < widths.size(); ++c)
                QVERIFY(std::abs(widths[c] - before[c] * k) < 0.01);
            for (const PageItem* item : texts)
                QCOMPARE(item->font.pixelSize(), qRound(plainPixels * k));
            QVERIFY(l.rowHeight() < plain.rowHeight() * (k + 0.05));
        } else if (!(checks & GridWidths)) {
            for (const PageItem* item : texts)
                QCOMPARE(item->font.pixelSize(), plainPixels);
        }
        if (checks & KeepsNarrow) {
            QVERIFY(std::abs(total - room) < 1);
            PrintSettings unfitted = settings;
            unfitted.fitsWidthToPage = false;
            PageLayouter wide(columns, &fixture, unfitted, paper, kDpi);
            wide.nextRows();
            const std::vector<qreal> before = wide.columnWidths();
            const qreal limit = *std::max_element(widths.begin(), widths.end());
            int narrowed = 0;
            for (size_t c = 0; c < widths.size(); ++c) {
                if (before[c] <= limit) {
                    QCOMPARE(widths[c], before[c]); // 代号, 份数, 金额 stay whole
                } else {
                    QCOMPARE(widths[c], limit);
                    ++narrowed;
                }
            }
            QVERIFY(narrowed >= 1);
        }
        if (checks & MarksCuts) {
            int marked = 0;
            for (const PageItem* item : texts) {
                QVERIFY2(fitsWhole(*item), qPrintable(item->text));
                marked += item->text.endsWith(QChar(0x2026));
            }
            QVERIFY(marked >= 1);
        }
        if (checks & EveryTextFits)
            for (const PageItem* item : texts)
                QVERIFY2(fitsWhole(*item), qPrintable(item->text));
        if (checks & Optimal) {
            // Each column's widest text leaves only the inset and the rule.
            std::vector<qreal> xs{left};
            for (qreal w : widths)
                xs.push_back(xs.back() + w);
            for (size_t c = 0; c < widths.size(); ++c) {
                qreal widest = 0, inset = 0;
                for (const PageItem* item : texts) {
                    if (item->rect.center().x() < xs[c] || item->rect.center().x() > xs[c + 1])
                        continue;
                    widest =
                        std::max(widest, QFontMetricsF(item->font).horizontalAdvance(item->text));
                    inset = item->rect.left() - xs[c];
                }
                QVERIFY(widest > 0);
                const qreal slack = widths[c] - 2 * inset - widest;
                QVERIFY2(slack >= 0 && slack <= kPx + 1,
                         qPrintable(QStringLiteral("column %1: %2").arg(c).arg(slack)));
            }
        }
        const QString longName = fixture.rows[1].name.toString();
        const PageItem* name = nullptr;
        for (const PageItem* item : texts)
            if (item->text == longName)
                name = item;
        if (checks & Wraps) {
            QVERIFY(name);
            QVERIFY(name->flags & Qt::TextWordWrap);
            const QRectF box =
                QFontMetricsF(name->font).boundingRect(name->rect, name->flags, name->text);
            QVERIFY(box.height() > 1.5 * QFontMetricsF(name->font).height()); // wrapped
            QVERIFY(box.height() <= name->rect.height() + 0.5);               // and held
            QVERIFY(name->rect.height() >= 1.5 * l.rowHeight());              // the row grew
            for (const PageItem* item : texts)
                if (item->flags & Qt::TextWordWrap)
                    QVERIFY2(fitsWhole(*item), qPrintable(item->text));
            // Figures stay on one line: a number broken in two reads as two.
            for (const PageItem* item : texts)
                if (item->text.front().isDigit() && item->text.contains(QLatin1Char('.')) &&
                    !item->text.contains(QLatin1Char('-')))
                    QVERIFY2(!(item->flags & Qt::TextWordWrap), qPrintable(item->text));
        }
        if (checks & NoWrappedItems)
            for (const PageItem* item : texts)
                QVERIFY(!(item->flags & Qt::TextWordWrap));

        // Colours: the grid's grounds when coloured, else black on white.
        std::vector<QColor> fills;
        for (const PageItem& item : first.items) {
            if (item.kind == PageItem::Kind::Fill) {
                fills.push_back(item.color);
                QVERIFY(std::abs(item.rect.left() - left) < 0.5);
            } else {
                QCOMPARE(item.color, QColor(Qt::black));
            }
        }
        if (checks & Colored) {
            QVERIFY(!fills.empty());
            QCOMPARE(fills.front(), QColor(0xF0, 0xF0, 0xF0)); // the title row
            QVERIFY(std::count(fills.begin(), fills.end(), QColor(235, 245, 245)) ==
                    first.rowCount / 2); // every odd row
            QCOMPARE(first.hasFooter, true);
            QCOMPARE(fills.back(), QColor(252, 243, 184)); // the footer, as on screen
        } else {
            QVERIFY(fills.empty());
        }
    }
};

QTEST_MAIN(tst_PrintOptions)
#include "tst_printoptions.moc"
