/*
 * Draws one page as scaled paper. Page and scale changes both recompute the widget's fixed size
 * before asking for a repaint, so the scroll area around it always follows.
 */
#include "app/PreviewPaper.h"

#include "print/PageRenderer.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

PreviewPaper::PreviewPaper(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the background now, so paintEvent() has to fill the whole exposed area,
    // even without a page.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateSize();
}

void PreviewPaper::setPage(const LaidOutPage* page)
{
    m_page = page;
    updateSize();
    update();
}

void PreviewPaper::setScale(qreal scale)
{
    m_scale = scale > 0 ? scale : 0.1;
    updateSize();
    update();
}

void PreviewPaper::updateSize()
{
    const QSizeF paper = m_page ? m_page->size * m_scale : QSizeF(0, 0);
    // A page 1000 units wide at scale 0.5 gives 500 + 24 + 4 = 528 pixels.
    setFixedSize(int(std::ceil(paper.width())) + 2 * kBorder + kShadow,
                 int(std::ceil(paper.height())) + 2 * kBorder + kShadow);
}

void PreviewPaper::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_page)
        return;
    const QRectF paper(kBorder, kBorder, m_page->size.width() * m_scale,
                       m_page->size.height() * m_scale);
    painter.fillRect(paper.translated(kShadow, kShadow), QColor(0x40, 0x40, 0x40));
    painter.fillRect(paper, Qt::white);
    // Keeps page content from running onto the border and shadow.
    painter.setClipRect(paper);
    // Ruled lines stay crisp: thinner than a pixel they are drawn one pixel wide.
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(paper.topLeft());
    PageRenderer::paint(painter, *m_page, m_scale);
}
