#include "print/PageLayouter.h"

#include "common/NumberFormat.h"
#include "print/PrintFonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {
const QColor kTitleGround(0xF0, 0xF0, 0xF0);
const QColor kOddRowGround(235, 245, 245);
const QColor kFooterGround(252, 243, 184);
} // namespace

PageLayouter::PageLayouter(GridColumns columns, const TableSource* source, PrintSettings settings,
                           QSizeF pageSize, qreal dpi)
    : m_columns(std::move(columns)), m_source(source), m_settings(std::move(settings)),
      m_deviceDpi(dpi > 0 ? dpi : 96), m_toDevice(m_deviceDpi / LayoutDpi),
      m_devicePageSize(pageSize), m_pageSize(pageSize / m_toDevice)
{
}

QString PageLayouter::cellText(const QVariant& value, FieldKind kind, const GridColumn& column)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (kind) {
    case FieldKind::Integer:
        if (column.displayFormat.isEmpty())
            return QString::number(value.toLongLong());
        return NumberFormat::display(value.toDouble(), column.displayFormat);
    case FieldKind::Float:
        return NumberFormat::display(value.toDouble(), column.displayFormat);
    case FieldKind::Text:
    case FieldKind::Missing:
        break;
    }
    return value.toString();
}

void PageLayouter::prepare()
{
    m_prepared = true;
    PrintFonts::registerSubstitutes();
    const qreal px = LayoutDpi / 96.0; // one screen pixel in layout units

    for (const GridColumn& column : m_columns)
        m_kinds.push_back(m_source ? m_source->fieldKind(column.field) : FieldKind::Missing);
    m_sums = FooterSums::forPrint(m_columns);

    const QFont gridFont = m_settings.usePrintFont ? m_settings.printFont : PrintFonts::gridFont();
    m_cellFont = PrintFonts::atResolution(gridFont, LayoutDpi);
    m_padding = 3 * px; // text inset from the ruled lines

    // Each printed column is its screen width plus one screen pixel (the
    // grid's ruled line), converted from 96 dpi to the device.
    for (const GridColumn& column : m_columns)
        m_widths.push_back((column.width + 1) * px);
    if (m_settings.optimalColumnWidths)
        measureOptimalWidths();

    m_left = cmToLayout(m_settings.marginLeftCm);
    const qreal room =
        std::max(px, m_pageSize.width() - m_left - cmToLayout(m_settings.marginRightCm));
    qreal total = 0;
    for (qreal w : m_widths)
        total += w;
    qreal fontScale = 1.0;
    if (m_settings.fitsWidthToPage && total > room) {
        const qreal factor = room / total;
        for (qreal& w : m_widths)
            w *= factor;
        if (m_settings.fitMode == PrintSettings::FitMode::ScaleWholeGrid)
            fontScale = factor;
    }
    m_cellFont = PrintFonts::atResolution(gridFont, LayoutDpi, fontScale);
    m_titleFont = m_cellFont;
    m_footerFont = m_cellFont;
    m_padding *= fontScale;
    m_rowHeight = std::ceil(QFontMetricsF(m_cellFont).height() + 4 * px * fontScale);

    m_header = PageHeaderStrip(
        m_settings.header, PrintFonts::atResolution(m_settings.headerFont, LayoutDpi), LayoutDpi);
    m_footer = PageHeaderStrip(
        m_settings.footer, PrintFonts::atResolution(m_settings.footerFont, LayoutDpi), LayoutDpi);

    m_gridTop = cmToLayout(m_settings.marginTopCm) + m_header.height();
    const qreal bottom =
        m_pageSize.height() - cmToLayout(m_settings.marginBottomCm) - m_footer.height();
    m_roomForRows = bottom - m_gridTop - m_rowHeight; // below the title row

    // Bands of columns across: as many as fit, at least one per band.
    Band band;
    qreal used = 0;
    for (int c = 0; c < int(m_widths.size()); ++c) {
        if (band.columnCount > 0 && used + m_widths[c] > room + 0.5) {
            m_bands.push_back(band);
            band = Band{c, 0};
            used = 0;
        }
        ++band.columnCount;
        used += m_widths[c];
    }
    m_bands.push_back(band); // also the one empty band of a grid without columns
}

void PageLayouter::measureOptimalWidths()
{
    const QFontMetricsF metrics(m_cellFont);
    const qreal px = LayoutDpi / 96.0;
    const int rows = m_source ? m_source->rowCount() : 0;
    FooterSums sums = FooterSums::forPrint(m_columns);
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const GridColumn& column = m_columns[c];
        qreal widest = metrics.horizontalAdvance(column.caption());
        for (int r = 0; r < rows; ++r) {
            const QVariant value = m_source->value(r, column.field);
            widest =
                std::max(widest, metrics.horizontalAdvance(cellText(value, m_kinds[c], column)));
            if (column.footer == FooterKind::Sum)
                sums.add(c, m_source->value(r, column.sumField()));
        }
        if (column.footer == FooterKind::StaticText || column.footer == FooterKind::Sum)
            widest = std::max(widest, metrics.horizontalAdvance(sums.text(c)));
        m_widths[c] = std::ceil(widest + 2 * m_padding + px);
    }
}

qreal PageLayouter::heightOfRow(int row) const
{
    if (!m_settings.stretchLongLines || !m_source)
        return m_rowHeight;
    // Long texts wrap inside their cell; the row grows to the tallest cell.
    const QFontMetricsF metrics(m_cellFont);
    qreal tallest = metrics.height();
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const QString text =
            cellText(m_source->value(row, m_columns[c].field), m_kinds[c], m_columns[c]);
        const qreal inner = m_widths[c] - 2 * m_padding;
        if (text.isEmpty() || metrics.horizontalAdvance(text) <= inner)
            continue;
        const QRectF box = metrics.boundingRect(QRectF(0, 0, inner, 1e9),
                                                Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
        tallest = std::max(tallest, box.height());
    }
    return std::ceil(tallest + m_rowHeight - metrics.height());
}

std::optional<LaidOutPage> PageLayouter::nextPage()
{
    if (m_nextBand == 0) {
        std::optional<RowRange> rows = nextRows();
        if (!rows)
            return std::nullopt;
        m_range = std::move(*rows);
    }
    LaidOutPage page = layoutPage(m_range, m_nextBand);
    if (++m_nextBand == int(m_bands.size()))
        m_nextBand = 0;
    return page;
}

// Takes the rows that fit the next page (at least one, so a row taller than
// the room still gets printed) and adds them to the footer sums. The footer
// goes under the last row when room remains, else onto a page of its own.
std::optional<PageLayouter::RowRange> PageLayouter::nextRows()
{
    prepareOnce();
    if (m_footerPlaced)
        return std::nullopt;
    RowRange range;
    range.firstRow = m_nextRow;
    const int rows = m_source ? m_source->rowCount() : 0;
    qreal used = 0;
    while (m_source && m_nextRow < rows) {
        const qreal height = heightOfRow(m_nextRow);
        if (!range.heights.empty() && used + height > m_roomForRows + 0.01)
            break;
        m_sums.addRow(*m_source, m_nextRow);
        range.heights.push_back(height);
        used += height;
        ++m_nextRow;
    }
    if (m_nextRow >= rows && !hasFooterRow()) {
        // Lists without footer sums (the unit's sheets carry their own
        // subtotal rows) end with their last row: no empty row under it.
        m_footerPlaced = true;
    } else if (m_nextRow >= rows &&
               (range.heights.empty() || used + m_rowHeight <= m_roomForRows + 0.01)) {
        range.footer = true;
        range.sums = m_sums;
        m_footerPlaced = true;
    }
    return range;
}

bool PageLayouter::hasFooterRow() const
{
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [](const GridColumn& c) { return c.footer != FooterKind::None; });
}

QString PageLayouter::footerText(const RowRange& rows, int column) const
{
    return rows.sums.text(column);
}

int PageLayouter::alignmentOf(int column) const
{
    const FieldKind kind = m_kinds[column];
    return kind == FieldKind::Integer || kind == FieldKind::Float ? Qt::AlignRight : Qt::AlignLeft;
}

void PageLayouter::addText(LaidOutPage& page, const QRectF& cell, const QString& text,
                           const QFont& font, int flags) const
{
    if (text.isEmpty())
        return;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = cell.adjusted(m_padding, 0, -m_padding, 0);
    item.text = text;
    item.font = font;
    item.flags = flags;
    page.items.push_back(std::move(item));
}

LaidOutPage PageLayouter::layoutPage(const RowRange& rows, int bandIndex) const
{
    const Band& band = m_bands.at(size_t(bandIndex));
    LaidOutPage page;
    page.lineWidth = std::max<qreal>(1, m_deviceDpi / 96.0);
    page.firstRow = rows.firstRow;
    page.rowCount = rows.rowCount();
    page.band = bandIndex;
    page.hasFooter = rows.footer;
    const qreal width = m_pageSize.width() - m_left - cmToLayout(m_settings.marginRightCm);
    m_header.addItems(page.items, m_left, cmToLayout(m_settings.marginTopCm), width);
    m_footer.addItems(
        page.items, m_left,
        m_pageSize.height() - cmToLayout(m_settings.marginBottomCm) - m_footer.textHeight(), width);

    std::vector<qreal> xs{m_left}; // column edges of the band
    for (int c = band.firstColumn; c < band.firstColumn + band.columnCount; ++c)
        xs.push_back(xs.back() + m_widths[c]);
    const qreal right = xs.back();
    const int vertical = Qt::AlignVCenter;
    const int cellFlags =
        m_settings.stretchLongLines ? Qt::TextWordWrap | Qt::TextWrapAnywhere : Qt::TextSingleLine;
    std::vector<PageItem> fills;
    std::vector<qreal> ys{m_gridTop}; // row edges
    auto fill = [&](qreal top, qreal height, const QColor& color) {
        if (!m_settings.colored)
            return;
        PageItem item;
        item.kind = PageItem::Kind::Fill;
        item.rect = QRectF(m_left, top, right - m_left, height);
        item.color = color;
        fills.push_back(std::move(item));
    };

    qreal y = m_gridTop;
    fill(y, m_rowHeight, kTitleGround);
    for (int i = 0; i < band.columnCount; ++i)
        addText(page, QRectF(xs[i], y, xs[i + 1] - xs[i], m_rowHeight),
                m_columns[band.firstColumn + i].caption(), m_titleFont,
                Qt::AlignHCenter | vertical | Qt::TextSingleLine);
    y += m_rowHeight;
    ys.push_back(y);

    // A source that lost rows since the range was taken prints them empty.
    const int rowsNow = m_source ? m_source->rowCount() : 0;
    for (int r = 0; r < page.rowCount; ++r) {
        const int row = rows.firstRow + r;
        const qreal height = rows.heights[size_t(r)];
        if (row % 2 == 1)
            fill(y, height, kOddRowGround);
        for (int i = 0; i < band.columnCount && row < rowsNow; ++i) {
            const int c = band.firstColumn + i;
            const QString text =
                cellText(m_source->value(row, m_columns[c].field), m_kinds[c], m_columns[c]);
            addText(page, QRectF(xs[i], y, xs[i + 1] - xs[i], height), text, m_cellFont,
                    alignmentOf(c) | vertical | cellFlags);
        }
        y += height;
        ys.push_back(y);
    }

    if (page.hasFooter) {
        fill(y, m_rowHeight, kFooterGround);
        for (int i = 0; i < band.columnCount; ++i) {
            const int c = band.firstColumn + i;
            const int align =
                m_columns[c].footer == FooterKind::StaticText ? alignmentOf(c) : Qt::AlignRight;
            addText(page, QRectF(xs[i], y, xs[i + 1] - xs[i], m_rowHeight), footerText(rows, c),
                    m_footerFont, align | vertical | Qt::TextSingleLine);
        }
        y += m_rowHeight;
        ys.push_back(y);
    }

    // Ground first, then the texts, then the ruled lines over both.
    page.items.insert(page.items.begin(), fills.begin(), fills.end());
    auto rule = [&](QPointF from, QPointF to) {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        item.line = QLineF(from, to);
        page.items.push_back(std::move(item));
    };
    for (qreal edge : ys)
        rule({m_left, edge}, {right, edge});
    for (qreal edge : xs)
        rule({edge, m_gridTop}, {edge, y});
    toDevice(page);
    return page;
}

void PageLayouter::toDevice(LaidOutPage& page) const
{
    page.size = m_devicePageSize;
    page.resolution = m_deviceDpi;
    if (m_toDevice == 1.0)
        return;
    const qreal k = m_toDevice;
    for (PageItem& item : page.items) {
        item.rect = QRectF(item.rect.topLeft() * k, item.rect.size() * k);
        item.line = QLineF(item.line.p1() * k, item.line.p2() * k);
        if (item.kind == PageItem::Kind::Text)
            item.font.setPixelSize(std::max(1, int(std::lround(item.font.pixelSize() * k))));
    }
}

std::vector<qreal> PageLayouter::columnWidths() const
{
    std::vector<qreal> widths = m_widths;
    for (qreal& w : widths)
        w *= m_toDevice;
    return widths;
}
