#include "app/FooterBar.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

FooterBar::FooterBar(QHeaderView* header, QWidget* parent) : QWidget(parent), m_header(header)
{
    connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
    // Horizontal scrolling moves the header's offset; follow it.
    connect(header, &QHeaderView::sectionCountChanged, this, [this] { update(); });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FooterBar::setTexts(const QStringList& texts, const QList<bool>& rightAligned)
{
    m_texts = texts;
    m_right = rightAligned;
    update();
}

void FooterBar::setLeftIndent(int pixels)
{
    m_indent = pixels;
    update();
}

QSize FooterBar::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

QRect FooterBar::cellRect(int column) const
{
    // A column that is hidden or out of range gets a null rectangle, which paintEvent() skips and
    // which contains no point for toolTipAt().
    if (column < 0 || column >= m_header->count() || m_header->isSectionHidden(column))
        return {};
    // The viewport position already allows for the header's scrolling. With an indent of 20, a
    // section at 100 starts at 120, and one scrolled to -50 starts at -30. The top pixel row is
    // left to the separating line.
    const int x = m_indent + m_header->sectionViewportPosition(column);
    return QRect(x, 1, m_header->sectionSize(column), height() - 1);
}

std::pair<int, int> FooterBar::span(int column) const
{
    const int own = m_header->visualIndex(column);
    std::pair<int, int> s{own, own};
    const QString text = m_texts.value(column);
    if (own < 0 || text.isEmpty() ||
        fontMetrics().horizontalAdvance(text) <= cellRect(column).adjusted(3, 0, -4, 0).width())
        return s;
    const int step = m_right.value(column) ? -1 : 1;
    int width = cellRect(column).width();
    for (int v = own + step; v >= 0 && v < m_header->count(); v += step) {
        const int logical = m_header->logicalIndex(v);
        if (m_header->isSectionHidden(logical))
            continue;
        if (!m_texts.value(logical).isEmpty())
            break;
        (step < 0 ? s.first : s.second) = v;
        width += m_header->sectionSize(logical);
        if (fontMetrics().horizontalAdvance(text) <= width - 7)
            break;
    }
    return s;
}

QRect FooterBar::spanRect(int column) const
{
    const auto [first, last] = span(column);
    QRect r = cellRect(column);
    if (r.isNull())
        return r;
    return r.united(cellRect(m_header->logicalIndex(first)))
        .united(cellRect(m_header->logicalIndex(last)));
}

QRect FooterBar::textRect(int column) const
{
    return spanRect(column).adjusted(3, 0, -4, 0);
}

QString FooterBar::shownText(int column) const
{
    const QString text = m_texts.value(column);
    // A right-aligned sum clipped on the left would show only its last
    // digits: cut it on the right, as any text.
    return fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, textRect(column).width()));
}

QString FooterBar::toolTipAt(const QPoint& pos) const
{
    for (int i = 0; i < m_texts.size(); ++i) {
        if (!m_texts[i].isEmpty() && spanRect(i).contains(pos))
            return shownText(i) == m_texts[i] ? QString() : m_texts[i];
    }
    return {};
}

bool FooterBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString whole = toolTipAt(help->pos());
        if (whole.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), whole, this);
        // Reports the event as handled even with nothing to show, so the base class does not
        // process it as well.
        return true;
    }
    return QWidget::event(event);
}

void FooterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, 0, width(), 0);
    // The borders inside a spilled text's cells are not drawn through it.
    QList<bool> covered(m_header->count(), false);
    for (int i = 0; i < m_texts.size() && i < m_header->count(); ++i) {
        const auto [first, last] = span(i);
        for (int v = first; v < last; ++v)
            covered[v] = true;
    }
    for (int i = 0; i < m_texts.size() && i < m_header->count(); ++i) {
        const QRect cell = cellRect(i);
        if (cell.isNull() || covered.value(m_header->visualIndex(i)))
            continue;
        p.setPen(QColor(200, 190, 140));
        p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    }
    for (int i = 0; i < m_texts.size() && i < m_header->count(); ++i) {
        if (cellRect(i).isNull() || m_texts[i].isEmpty())
            continue;
        p.setPen(palette().color(QPalette::WindowText));
        const Qt::Alignment a =
            (m_right.value(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        p.drawText(textRect(i), int(a), shownText(i));
    }
}
