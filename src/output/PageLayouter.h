#pragma once

#include "output/PageHeaderStrip.h"
#include "output/PageLayout.h"
#include "output/PrintSettings.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QFont>
#include <QSizeF>
#include <cstdint>
#include <deque>
#include <vector>

// Lays a grid out on pages, one page per call, so that a window can lay out
// while it serves events, stop at any time and keep the pages made so far.
//
// Every page carries the page header strip, the grid's title row, the rows
// that fit and, after the last row, the footer row. Columns that do not fit
// between the margins continue on further pages ("bands") that follow the
// pages of the same rows.
//
// Everything is measured at one fixed resolution, LayoutDpi, whatever the
// device: measured at the device's own resolution, fonts and row heights round
// differently, and a PDF writer at 600 dpi and a printer at 1200 dpi broke the
// same list into pages at different rows. The pages are handed out in the
// device's units.
//
// The source is read while pages are made, not copied: it must stay alive and
// should not change until the layout is finished. A source that shrinks
// meanwhile ends the rows early instead of reading past its end.
class PageLayouter {
public:
    static constexpr qreal LayoutDpi = 600;

    // pageSize: the paper in device units; dpi: the device's resolution.
    PageLayouter(GridColumns columns, const TableSource* source, PrintSettings settings,
                 QSizeF pageSize, qreal dpi);

    // Lays out the next page. False when there is nothing more to lay out.
    bool layoutNextPage();
    void layoutAll();
    bool isFinished() const { return m_finished; }

    // A deque: pages handed out stay where they are while more are added, so
    // the preview can show one during the layout.
    const std::deque<LaidOutPage>& pages() const { return m_pages; }
    std::deque<LaidOutPage> takePages();

    // Geometry in device units, for tests and the preview.
    std::vector<qreal> columnWidths() const;
    int bandCount() const { return int(m_bands.size()); }
    qreal rowHeight() const { return m_rowHeight * m_toDevice; }
    qreal gridTop() const { return m_gridTop * m_toDevice; }
    QSizeF pageSize() const { return m_devicePageSize; }
    qreal resolution() const { return m_deviceDpi; }

    // The text a cell prints: null prints nothing, integers as integers,
    // floats through the column's display format.
    static QString cellText(const QVariant& value, FieldKind kind, const GridColumn& column);

private:
    struct Band {
        int firstColumn = 0;
        int columnCount = 0;
    };
    struct RowRange {
        int firstRow = 0;
        std::vector<qreal> heights; // one per row on the page
        bool footer = false;
    };

    void prepare();
    void measureOptimalWidths();
    qreal cmToLayout(double cm) const { return cm / 2.54 * LayoutDpi; }
    qreal heightOfRow(int row) const;
    void nextRange();
    void emitPage(const Band& band);
    void toDevice(LaidOutPage& page) const;
    void addText(LaidOutPage& page, const QRectF& cell, const QString& text, const QFont& font,
                 int flags) const;
    QString footerText(int column) const;
    int alignmentOf(int column) const;

    GridColumns m_columns;
    const TableSource* m_source;
    PrintSettings m_settings;
    qreal m_deviceDpi;
    qreal m_toDevice; // device units per layout unit
    QSizeF m_devicePageSize;
    QSizeF m_pageSize; // in layout units, like all geometry below

    bool m_prepared = false;
    bool m_finished = false;
    std::vector<FieldKind> m_kinds;
    std::vector<qreal> m_widths;
    std::vector<Band> m_bands;
    QFont m_titleFont, m_cellFont, m_footerFont;
    PageHeaderStrip m_header, m_footer; // page header and page footer
    qreal m_rowHeight = 0, m_padding = 0, m_gridTop = 0, m_roomForRows = 0;
    qreal m_left = 0;

    int m_nextRow = 0;
    int m_nextBand = 0;
    bool m_footerPlaced = false;
    RowRange m_range;
    std::vector<std::int64_t> m_sums; // ten-thousandths, per column

    std::deque<LaidOutPage> m_pages;
};
