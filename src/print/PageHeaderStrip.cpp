/*
 * Splits the left, centre and right header texts into lines and turns them into page items. The
 * longest part sets the line count, and so the height the strip takes up.
 */
#include "print/PageHeaderStrip.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {
QStringList linesOf(const QString& text)
{
    // Splitting an empty text would give one empty line, and a header without texts would then
    // take up height.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
} // namespace

PageHeaderStrip::PageHeaderStrip(const PageHeaderTexts& texts, const QFont& font, qreal dpi)
    : m_left(linesOf(texts.left)), m_centre(linesOf(texts.centre)), m_right(linesOf(texts.right)),
      m_font(font), m_line(QFontMetricsF(font).lineSpacing()), m_dpi(dpi),
      m_lineCount(int(std::max({m_left.size(), m_centre.size(), m_right.size()})))
{
}

qreal PageHeaderStrip::height() const
{
    // Adds a gap of a twentieth of an inch below the text, 15 dots at 300 dpi.
    return m_lineCount == 0 ? 0 : textHeight() + m_dpi / 20.0;
}

void PageHeaderStrip::addItems(std::vector<PageItem>& items, qreal left, qreal top,
                               qreal width) const
{
    const std::pair<const QStringList*, int> parts[] = {
        {&m_left, Qt::AlignLeft}, {&m_centre, Qt::AlignHCenter}, {&m_right, Qt::AlignRight}};
    for (const auto& [lines, align] : parts) {
        for (int i = 0; i < lines->size(); ++i) {
            if (lines->at(i).isEmpty()) // an empty line only moves the lines below it
                continue;
            PageItem item;
            // All parts use the full width and differ only in alignment, so long texts can
            // overlap.
            item.rect = QRectF(left, top + i * m_line, width, m_line);
            item.text = lines->at(i);
            item.font = m_font;
            // Header texts may run past the margins rather than vanish.
            item.flags = align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
            items.push_back(std::move(item));
        }
    }
}
