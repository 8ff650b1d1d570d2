#pragma once

#include "output/FooterSums.h"
#include "print/PageHeaderStrip.h"
#include "print/PageLayout.h"
#include "print/PrintSettings.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QFont>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <vector>

// Lays a grid out on pages, one page at a time: a printer or PDF file gets
// each page as soon as it is made and drops it after painting, so printing
// holds one page, however long the list. Nothing of a page handed out stays
// in the layouter.
//
// Every page carries the page header strip, the grid's title row, the rows
// that fit and, after the last row, the footer row. Columns that do not fit
// between the margins continue on further pages ("bands") that follow the
// pages of the same rows. The page header and footer texts are the same on
// every page, so no page needs to know how many pages follow it.
//
// A report (PrintSettings::report) is laid out for paper instead: its columns
// share the width between the margins in the grid's proportions (none
// narrower than three characters), every text wraps within its cell and the
// rows grow to hold it; a word or number too long for its cell even alone on
// a line ends in "…", so nothing is cut without a mark. A group's name
// (TableSource::groupOf) heads its rows across the grid, again with "（续）"
// at the top of a page it continues on, and cells that repeat it print
// without it. Each page says "第 N 页 共 M 页" at its foot: nextPage()
// counts the pages before the first (nextRows() is cheap), and a caller of
// nextRows() says the count with setRowPageCount() once it knows it.
//
// Everything is measured at one fixed resolution, LayoutDpi, whatever the
// device: measured at the device's own resolution, fonts and row heights round
// differently, and a PDF writer at 600 dpi and a printer at 1200 dpi broke the
// same list into pages at different rows. The pages are handed out in the
// device's units.
//
// Two ways through the list; use one of them per layouter:
// - nextPage() lays out the pages in order (printer, PDF file);
// - nextRows() only breaks the list into pages, which is cheap, and
//   layoutPage() then lays out any of those pages when it is wanted, as often
//   as wanted (the preview, which shows one page at a time).
// Both give the same pages.
//
// The source is read while pages are made, not copied: it must stay alive and
// should not change while pages are laid out. A source that shrinks meanwhile
// ends the rows early instead of reading past its end, and a page laid out
// again after it lost rows prints them empty.
class PageLayouter {
public:
    static constexpr qreal LayoutDpi = 600;

    // The rows of one page, across all its bands: all that is needed to lay
    // the page out again without reading any other row.
    struct RowRange {
        int firstRow = 0;
        std::vector<qreal> heights; // one per row on the page, in layout units
        bool footer = false;
        FooterSums sums;        // the footer's sums, when it holds the footer
        qreal footerHeight = 0; // in layout units, when it holds the footer
        int index = 0;          // which page down (0: the first rows)

        int rowCount() const { return int(heights.size()); }
    };

    // pageSize: the paper in device units; dpi: the device's resolution.
    PageLayouter(GridColumns columns, const TableSource* source, PrintSettings settings,
                 QSizeF pageSize, qreal dpi);

    // Lays out the next page, in order, and hands it over. Empty when every
    // page is out.
    std::optional<LaidOutPage> nextPage();

    // Decides the rows of the next page without laying it out; each of the
    // bandCount() bands makes one page of them. Empty when every row (and the
    // footer) has its page.
    std::optional<RowRange> nextRows();
    // The page of `rows` (handed out by nextRows()) for band `band`.
    LaidOutPage layoutPage(const RowRange& rows, int band) const;

    bool isFinished() const { return m_footerPlaced && m_nextBand == 0; }

    // A report's pages number themselves "第 N 页 共 M 页"; M is `count`
    // (the ranges nextRows() handed out) times bandCount(). Until it is
    // said, pages laid out by layoutPage() say only "第 N 页".
    void setRowPageCount(int count) { m_rowPageCount = count; }

    // Geometry in device units, for tests and the preview.
    std::vector<qreal> columnWidths() const;
    int bandCount() const { return int(m_bands.size()); } // 0 until the first page or rows
    qreal rowHeight() const { return m_rowHeight * m_toDevice; }
    qreal gridTop() const { return m_gridTop * m_toDevice; }
    QSizeF pageSize() const { return m_devicePageSize; }
    qreal resolution() const { return m_deviceDpi; }
    // The settings the pages are laid out under (their fonts above all).
    const PrintSettings& settings() const { return m_settings; }

    // The text a cell prints: null prints nothing, integers as integers,
    // floats through the column's display format.
    static QString cellText(const QVariant& value, FieldKind kind, const GridColumn& column);

private:
    struct Band {
        int firstColumn = 0;
        int columnCount = 0;
    };
    void prepare();
    void prepareOnce()
    {
        if (!m_prepared)
            prepare();
    }
    void measureOptimalWidths();
    void narrowWidestColumns(qreal room);
    qreal cmToLayout(double cm) const { return cm / 2.54 * LayoutDpi; }
    qreal heightOfRow(int row) const;
    // A report's texts broken into the lines its cells print; a line too
    // wide even alone ends in "…".
    QStringList linesOf(const QString& text, const QFont& font, qreal width,
                        bool breakWords = true) const;
    std::vector<qreal> reportMinimumWidths(qreal room) const;
    qreal heightOfLines(int lines) const;
    QString headingAbove(int row, bool firstOnPage) const; // empty: none
    qreal headingHeight(const QString& heading) const;
    QString reportCellText(int row, int column) const;
    void fitReportWidths(qreal room);
    PageHeaderTexts footerTexts(int pageNumber) const;
    void countPages();
    void toDevice(LaidOutPage& page) const;
    void addText(LaidOutPage& page, const QRectF& cell, const QString& text, const QFont& font,
                 int flags) const;
    QString footerText(const RowRange& rows, int column) const;
    bool hasFooterRow() const; // some column sums, counts or names the footer
    int alignmentOf(int column) const;

    GridColumns m_columns;
    const TableSource* m_source;
    PrintSettings m_settings;
    qreal m_deviceDpi;
    qreal m_toDevice; // device units per layout unit
    QSizeF m_devicePageSize;
    QSizeF m_pageSize; // in layout units, like all geometry below

    bool m_prepared = false;
    bool m_narrowed = false; // columns narrowed to fit the page: cut texts end in "…"
    std::vector<FieldKind> m_kinds;
    std::vector<qreal> m_widths;
    std::vector<Band> m_bands;
    QFont m_titleFont, m_cellFont, m_footerFont, m_headingFont;
    PageHeaderStrip m_header, m_footer; // page header and page footer
    qreal m_rowHeight = 0, m_padding = 0, m_gridTop = 0, m_roomForRows = 0;
    qreal m_left = 0;
    qreal m_titleHeight = 0; // the title row: m_rowHeight, or a report's wrapped captions
    qreal m_lineHeight = 0;  // one line of a cell's text
    int m_rowPageCount = 0;  // 0: not known (yet)
    int m_nextIndex = 0;

    int m_nextRow = 0;
    int m_nextBand = 0;
    bool m_footerPlaced = false;
    RowRange m_range;  // of the page nextPage() lays out
    FooterSums m_sums; // of the rows so far
};
