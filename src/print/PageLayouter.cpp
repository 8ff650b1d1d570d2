#include "print/PageLayouter.h"

#include "common/NumberFormat.h"
#include "print/PrintFonts.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
const QColor kTitleGround(0xF0, 0xF0, 0xF0);
const QColor kOddRowGround(235, 245, 245);
const QColor kFooterGround(252, 243, 184);
const QColor kHeadingGround(0xE4, 0xEC, 0xF4);
constexpr int kMinimumColumnChars = 3; // a report's narrowest column, in Chinese characters

QString pageNumberText(int number, int count)
{
    return count > 0 ? QStringLiteral("第 %1 页 共 %2 页").arg(number).arg(count)
                     : QStringLiteral("第 %1 页").arg(number);
}
} // namespace

// The initialisers build on one another in the order the class declares the members: m_deviceDpi,
// then m_toDevice, then m_pageSize. At 1200 dpi m_toDevice is 2, so a paper 9920 units wide
// becomes 4960 layout units. A dpi of zero or less counts as 96.
PageLayouter::PageLayouter(GridColumns columns, const TableSource* source, PrintSettings settings,
                           QSizeF pageSize, qreal dpi)
    : m_columns(std::move(columns)), m_source(source), m_settings(std::move(settings)),
      m_deviceDpi(dpi > 0 ? dpi : 96), m_toDevice(m_deviceDpi / LayoutDpi),
      m_devicePageSize(pageSize), m_pageSize(pageSize / m_toDevice)
{
}

QString PageLayouter::cellText(const QVariant& value, FieldKind kind, const GridColumn& column)
{
    // Without this a null in a number column would convert to 0 and print as a number.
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
    if (m_settings.report) {
        fitReportWidths(room);
    } else if (m_settings.fitsWidthToPage && total > room) {
        if (m_settings.fitMode == PrintSettings::FitMode::ScaleWholeGrid) {
            fontScale = room / total;
            for (qreal& w : m_widths)
                w *= fontScale;
        } else {
            narrowWidestColumns(room);
            m_narrowed = true;
        }
    }
    m_cellFont = PrintFonts::atResolution(gridFont, LayoutDpi, fontScale);
    m_titleFont = m_cellFont;
    m_footerFont = m_cellFont;
    m_padding *= fontScale;
    m_rowHeight = std::ceil(QFontMetricsF(m_cellFont).height() + 4 * px * fontScale);
    m_lineHeight = QFontMetricsF(m_cellFont).height();
    m_titleHeight = m_rowHeight;
    if (m_settings.report) {
        m_headingFont = m_cellFont;
        m_headingFont.setBold(true);
        int lines = 1;
        for (int c = 0; c < int(m_columns.size()); ++c)
            lines = std::max(
                lines, int(linesOf(m_columns[c].caption(), m_titleFont, m_widths[c] - 2 * m_padding)
                               .size()));
        m_titleHeight = heightOfLines(lines);
    }

    m_header = PageHeaderStrip(
        m_settings.header, PrintFonts::atResolution(m_settings.headerFont, LayoutDpi), LayoutDpi);
    // A report's page numbers are as high as the widest of them will be.
    m_footer = PageHeaderStrip(
        footerTexts(0), PrintFonts::atResolution(m_settings.footerFont, LayoutDpi), LayoutDpi);

    m_gridTop = cmToLayout(m_settings.marginTopCm) + m_header.height();
    const qreal bottom =
        m_pageSize.height() - cmToLayout(m_settings.marginBottomCm) - m_footer.height();
    m_roomForRows = bottom - m_gridTop - m_titleHeight; // below the title row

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
    for (int r = 0; r < rows; ++r)
        sums.addRow(*m_source, r);
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const GridColumn& column = m_columns[c];
        qreal widest = metrics.horizontalAdvance(column.caption());
        for (int r = 0; r < rows; ++r) {
            const QVariant value = m_source->value(r, column.field);
            widest =
                std::max(widest, metrics.horizontalAdvance(cellText(value, m_kinds[c], column)));
        }
        if (column.footer != FooterKind::None)
            widest = std::max(widest, metrics.horizontalAdvance(sums.text(c)));
        m_widths[c] = std::ceil(widest + 2 * m_padding + px);
    }
}

// Fits the columns into the room by narrowing the widest: every column wider
// than one common limit is cut down to it, the narrower ones keep their
// widths, so short columns (codes, copies, amounts) stay whole and the room is
// taken from the long titles. The limit is found from the narrowest up.
void PageLayouter::narrowWidestColumns(qreal room)
{
    std::vector<qreal> sorted = m_widths;
    std::sort(sorted.begin(), sorted.end());
    qreal left = room;
    qreal limit = room;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const qreal share = left / qreal(sorted.size() - i);
        if (share <= sorted[i]) {
            limit = share;
            break;
        }
        left -= sorted[i];
    }
    for (qreal& w : m_widths)
        w = std::min(w, limit);
}

// The grid's widths scaled to the room, keeping their proportions; a column
// that would come out narrower than the minimum gets the minimum, and the
// others share what is left, again in proportion.
void PageLayouter::fitReportWidths(qreal room)
{
    const int n = int(m_widths.size());
    if (n == 0)
        return;
    const std::vector<qreal> minimum = reportMinimumWidths(room);
    const std::vector<qreal> grid = m_widths;
    std::vector<bool> atMinimum(size_t(n), false);
    for (bool changed = true; changed;) {
        changed = false;
        qreal free = room, share = 0;
        for (int c = 0; c < n; ++c) {
            if (atMinimum[size_t(c)])
                free -= minimum[size_t(c)];
            else
                share += grid[size_t(c)];
        }
        for (int c = 0; c < n; ++c) {
            if (atMinimum[size_t(c)]) {
                m_widths[size_t(c)] = minimum[size_t(c)];
                continue;
            }
            m_widths[size_t(c)] = share > 0 ? grid[size_t(c)] * free / share : minimum[size_t(c)];
            if (m_widths[size_t(c)] < minimum[size_t(c)]) {
                atMinimum[size_t(c)] = true;
                changed = true;
            }
        }
    }
    // Whole layout units, the last column taking what rounding leaves.
    qreal used = 0;
    for (int c = 0; c < n - 1; ++c) {
        m_widths[size_t(c)] = std::floor(m_widths[size_t(c)]);
        used += m_widths[size_t(c)];
    }
    m_widths[size_t(n - 1)] = std::floor(room - used);
}

// A column's narrowest: three Chinese characters, or its widest short figure
// (an amount, a count, a date, a percentage, up to twelve characters, its
// footer's sum included), which should not break. When these do not fit
// together they shrink alike.
std::vector<qreal> PageLayouter::reportMinimumWidths(qreal room) const
{
    const QFontMetricsF metrics(m_cellFont);
    const qreal base = std::ceil(kMinimumColumnChars * metrics.horizontalAdvance(QChar(0x4E2D)) +
                                 2 * m_padding + 1);
    std::vector<qreal> minimum(m_columns.size(), base);
    static const QRegularExpression figure(QStringLiteral("^[-+0-9.,:%/]{1,12}$"));
    const int rows = m_source ? m_source->rowCount() : 0;
    FooterSums sums = FooterSums::forPrint(m_columns);
    for (int r = 0; r < rows; ++r)
        sums.addRow(*m_source, r);
    for (int c = 0; c < int(m_columns.size()); ++c) {
        qreal widest = 0;
        auto consider = [&](const QString& text) {
            if (figure.match(text).hasMatch())
                widest = std::max(widest, metrics.horizontalAdvance(text));
        };
        for (int r = 0; r < rows; ++r)
            consider(cellText(m_source->value(r, m_columns[size_t(c)].field), m_kinds[size_t(c)],
                              m_columns[size_t(c)]));
        consider(sums.text(c));
        minimum[size_t(c)] = std::max(base, std::ceil(widest + 2 * m_padding + 1));
    }
    const qreal total = std::accumulate(minimum.begin(), minimum.end(), qreal(0));
    if (total > room)
        for (qreal& m : minimum)
            m *= room / total;
    return minimum;
}

// Texts break between words and Chinese characters, and after a dash or a
// slash ("2028.01.01-" / "12.31"); a word still too wide breaks where it
// must, a number never: it ends in "…" instead.
QStringList PageLayouter::linesOf(const QString& text, const QFont& font, qreal width,
                                  bool breakWords) const
{
    QStringList lines;
    const QFontMetricsF metrics(font);
    const QChar zeroWidthSpace(0x200B);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QString breakable = paragraph;
        breakable.replace(QLatin1Char('-'), QStringLiteral("-\u200B"))
            .replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
        QTextLayout layout(breakable, font);
        QTextOption option;
        option.setWrapMode(breakWords ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                      : QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = breakable.mid(line.textStart(), line.textLength());
            part.remove(zeroWidthSpace);
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            if (metrics.horizontalAdvance(part) > width) // one word wider than the cell
                part = metrics.elidedText(part, Qt::ElideRight, width);
            if (!part.isEmpty())
                lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

qreal PageLayouter::heightOfLines(int lines) const
{
    return std::ceil(std::max(1, lines) * m_lineHeight + m_rowHeight - m_lineHeight);
}

QString PageLayouter::headingAbove(int row, bool firstOnPage) const
{
    if (!m_settings.report || !m_source || row >= m_source->rowCount())
        return {};
    QString group = m_source->groupOf(row);
    if (group.isEmpty())
        return {};
    if (row == 0 || m_source->groupOf(row - 1) != group)
        return group;
    return firstOnPage ? group + QStringLiteral("（续）") : QString();
}

qreal PageLayouter::headingHeight(const QString& heading) const
{
    if (heading.isEmpty())
        return 0;
    const qreal width = std::accumulate(m_widths.begin(), m_widths.end(), qreal(0));
    return heightOfLines(int(linesOf(heading, m_headingFont, width - 2 * m_padding).size()));
}

// A cell under a group heading does not repeat the group's name.
QString PageLayouter::reportCellText(int row, int column) const
{
    const GridColumn& col = m_columns[size_t(column)];
    QString text = cellText(m_source->value(row, col.field), m_kinds[size_t(column)], col);
    const QString group = m_source->groupOf(row);
    if (!group.isEmpty() && text.startsWith(group)) {
        const QString rest = text.mid(group.size());
        if (rest.isEmpty() || rest.startsWith(QLatin1Char(' ')))
            text = rest.trimmed();
    }
    return text;
}

PageHeaderTexts PageLayouter::footerTexts(int pageNumber) const
{
    PageHeaderTexts texts = m_settings.footer;
    if (!m_settings.report)
        return texts;
    const QString number = pageNumber > 0 ? pageNumberText(pageNumber, m_rowPageCount * bandCount())
                                          : pageNumberText(99999, 99999);
    texts.centre = texts.centre.isEmpty() ? number : texts.centre + QLatin1Char('\n') + number;
    return texts;
}

qreal PageLayouter::heightOfRow(int row) const
{
    if (m_settings.report && m_source) {
        int lines = 1;
        for (int c = 0; c < int(m_columns.size()); ++c)
            lines = std::max(lines, int(linesOf(reportCellText(row, c), m_cellFont,
                                                m_widths[size_t(c)] - 2 * m_padding,
                                                alignmentOf(c) != Qt::AlignRight)
                                            .size()));
        return heightOfLines(lines);
    }
    if (!m_settings.stretchLongLines || !m_source)
        return m_rowHeight;
    // Long texts wrap inside their cell; the row grows to the tallest cell.
    const QFontMetricsF metrics(m_cellFont);
    qreal tallest = metrics.height();
    for (int c = 0; c < int(m_columns.size()); ++c) {
        if (alignmentOf(c) == Qt::AlignRight)
            continue; // figures stay on one line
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
    prepareOnce();
    if (m_settings.report && m_rowPageCount == 0 && m_nextIndex == 0)
        countPages();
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

// Breaks the whole list into pages once, to know how many there are, and
// starts again from its first row.
void PageLayouter::countPages()
{
    int count = 0;
    while (nextRows())
        ++count;
    m_rowPageCount = count;
    m_nextRow = 0;
    m_nextIndex = 0;
    m_footerPlaced = false;
    m_sums = FooterSums::forPrint(m_columns);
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
    range.index = m_nextIndex++;
    const int rows = m_source ? m_source->rowCount() : 0;
    qreal used = 0;
    while (m_source && m_nextRow < rows) {
        const qreal height =
            headingHeight(headingAbove(m_nextRow, range.heights.empty())) + heightOfRow(m_nextRow);
        if (!range.heights.empty() && used + height > m_roomForRows + 0.01)
            break;
        m_sums.addRow(*m_source, m_nextRow);
        range.heights.push_back(height);
        used += height;
        ++m_nextRow;
    }
    qreal footerHeight = m_rowHeight;
    if (m_settings.report && m_nextRow >= rows) {
        int lines = 1;
        for (int c = 0; c < int(m_columns.size()); ++c)
            lines =
                std::max(lines, int(linesOf(m_sums.text(c), m_footerFont,
                                            m_widths[size_t(c)] - 2 * m_padding,
                                            m_columns[size_t(c)].footer == FooterKind::StaticText)
                                        .size()));
        footerHeight = heightOfLines(lines);
    }
    if (m_nextRow >= rows && !hasFooterRow()) {
        // Lists without footer sums (the unit's sheets carry their own
        // subtotal rows) end with their last row: no empty row under it.
        m_footerPlaced = true;
    } else if (m_nextRow >= rows &&
               (range.heights.empty() || used + footerHeight <= m_roomForRows + 0.01)) {
        range.footer = true;
        range.sums = m_sums;
        range.footerHeight = footerHeight;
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
    if (m_settings.report) {
        // Line by line, each whole or ending in "…", the block centred in the cell.
        const QStringList lines = linesOf(text, font, cell.width() - 2 * m_padding,
                                          (flags & Qt::AlignHorizontal_Mask) != Qt::AlignRight);
        const qreal line = QFontMetricsF(font).height();
        qreal top = cell.top() + (cell.height() - line * lines.size()) / 2;
        const int horizontal = flags & Qt::AlignHorizontal_Mask;
        for (const QString& part : lines) {
            PageItem item;
            item.kind = PageItem::Kind::Text;
            item.rect = QRectF(cell.left() + m_padding, top, cell.width() - 2 * m_padding, line);
            item.text = part;
            item.font = font;
            item.flags = horizontal | Qt::AlignVCenter | Qt::TextSingleLine;
            page.items.push_back(std::move(item));
            top += line;
        }
        return;
    }
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = cell.adjusted(m_padding, 0, -m_padding, 0);
    item.text = text;
    // A column narrowed to fit the page, or a list whose long lines wrap,
    // marks a one-line text it cuts.
    if ((m_narrowed || m_settings.stretchLongLines) && (flags & Qt::TextSingleLine))
        item.text = QFontMetricsF(font).elidedText(text, Qt::ElideRight, item.rect.width());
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
    const qreal footerTop =
        m_pageSize.height() - cmToLayout(m_settings.marginBottomCm) - m_footer.textHeight();
    if (m_settings.report)
        PageHeaderStrip(footerTexts(rows.index * bandCount() + bandIndex + 1),
                        PrintFonts::atResolution(m_settings.footerFont, LayoutDpi), LayoutDpi)
            .addItems(page.items, m_left, footerTop, width);
    else
        m_footer.addItems(page.items, m_left, footerTop, width);

    std::vector<qreal> xs{m_left}; // column edges of the band
    for (int c = band.firstColumn; c < band.firstColumn + band.columnCount; ++c)
        xs.push_back(xs.back() + m_widths[c]);
    const qreal right = xs.back();
    const int vertical = Qt::AlignVCenter;
    // Long texts wrap when asked; a figure broken over two lines would read
    // as two, so figures stay on one line (ending in "…" when cut).
    const int wrapFlags =
        m_settings.stretchLongLines ? Qt::TextWordWrap | Qt::TextWrapAnywhere : Qt::TextSingleLine;
    std::vector<PageItem> fills;
    std::vector<qreal> ys{m_gridTop}; // row edges
    // Stretches of rows the inner column rules run through; a heading breaks them.
    std::vector<std::pair<qreal, qreal>> ruled;
    qreal ruledFrom = m_gridTop;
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
    fill(y, m_titleHeight, kTitleGround);
    for (int i = 0; i < band.columnCount; ++i)
        addText(page, QRectF(xs[i], y, xs[i + 1] - xs[i], m_titleHeight),
                m_columns[band.firstColumn + i].caption(), m_titleFont,
                Qt::AlignHCenter | vertical | Qt::TextSingleLine);
    y += m_titleHeight;
    ys.push_back(y);

    // A source that lost rows since the range was taken prints them empty.
    const int rowsNow = m_source ? m_source->rowCount() : 0;
    for (int r = 0; r < page.rowCount; ++r) {
        const int row = rows.firstRow + r;
        qreal height = rows.heights[size_t(r)];
        const QString heading = row < rowsNow ? headingAbove(row, r == 0) : QString();
        if (!heading.isEmpty()) {
            const qreal headingH = std::min(height, headingHeight(heading));
            ruled.emplace_back(ruledFrom, y);
            fill(y, headingH, kHeadingGround);
            addText(page, QRectF(m_left, y, right - m_left, headingH), heading, m_headingFont,
                    Qt::AlignLeft | vertical | Qt::TextSingleLine);
            y += headingH;
            height -= headingH;
            ys.push_back(y);
            ruledFrom = y;
        }
        if (row % 2 == 1)
            fill(y, height, kOddRowGround);
        for (int i = 0; i < band.columnCount && row < rowsNow; ++i) {
            const int c = band.firstColumn + i;
            const QString text =
                m_settings.report
                    ? reportCellText(row, c)
                    : cellText(m_source->value(row, m_columns[c].field), m_kinds[c], m_columns[c]);
            const int cellFlags =
                alignmentOf(c) == Qt::AlignRight ? int(Qt::TextSingleLine) : wrapFlags;
            addText(page, QRectF(xs[i], y, xs[i + 1] - xs[i], height), text, m_cellFont,
                    alignmentOf(c) | vertical | cellFlags);
        }
        y += height;
        ys.push_back(y);
    }

    if (page.hasFooter) {
        const qreal footerHeight = m_settings.report ? rows.footerHeight : m_rowHeight;
        fill(y, footerHeight, kFooterGround);
        for (int i = 0; i < band.columnCount; ++i) {
            const int c = band.firstColumn + i;
            const int align =
                m_columns[c].footer == FooterKind::StaticText ? alignmentOf(c) : Qt::AlignRight;
            addText(page, QRectF(xs[i], y, xs[i + 1] - xs[i], footerHeight), footerText(rows, c),
                    m_footerFont, align | vertical | Qt::TextSingleLine);
        }
        y += footerHeight;
        ys.push_back(y);
    }
    ruled.emplace_back(ruledFrom, y);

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
    for (size_t i = 0; i < xs.size(); ++i) {
        if (i == 0 || i + 1 == xs.size()) {
            rule({xs[i], m_gridTop}, {xs[i], y});
            continue;
        }
        for (const auto& [from, to] : ruled)
            if (to > from)
                rule({xs[i], from}, {xs[i], to});
    }
    toDevice(page);
    return page;
}

// Runs last, once per page, because it scales the items in place. At exactly LayoutDpi there is
// nothing to scale.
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
        // Pixel sizes are whole numbers: 75 at half resolution is 37.5 and becomes 38. The floor
        // of 1 keeps the size valid on coarse devices.
        if (item.kind == PageItem::Kind::Text)
            item.font.setPixelSize(std::max(1, int(std::lround(item.font.pixelSize() * k))));
    }
}

// Widths after optimal sizing and fitting; empty until the first page or rows have been asked for.
std::vector<qreal> PageLayouter::columnWidths() const
{
    std::vector<qreal> widths = m_widths;
    for (qreal& w : widths)
        w *= m_toDevice;
    return widths;
}
