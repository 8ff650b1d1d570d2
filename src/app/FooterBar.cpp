#include "app/FooterBar.h"

#include <QHeaderView>
#include <QPainter>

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

void FooterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, 0, width(), 0);
    for (int i = 0; i < m_texts.size() && i < m_header->count(); ++i) {
        if (m_header->isSectionHidden(i))
            continue;
        const int x = m_indent + m_header->sectionViewportPosition(i);
        const int w = m_header->sectionSize(i);
        const QRect cell(x, 1, w, height() - 1);
        p.setPen(QColor(200, 190, 140));
        p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        p.setPen(palette().color(QPalette::WindowText));
        const Qt::Alignment a = (m_right.value(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        p.drawText(cell.adjusted(3, 0, -4, 0), int(a), m_texts[i]);
    }
}
