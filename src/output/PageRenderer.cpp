/*
 * Replays a laid-out page's items on a painter in list order, so later items cover earlier ones,
 * and leaves the painter's state as it was.
 */
#include "output/PageRenderer.h"

#include <QPainter>
#include <QPen>

void PageRenderer::paint(QPainter& painter, const LaidOutPage& page, qreal scale)
{
    painter.save();
    painter.scale(scale, scale);
    QPen rule(Qt::black);
    rule.setWidthF(page.lineWidth);
    rule.setCapStyle(Qt::SquareCap);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Fill:
            painter.fillRect(item.rect, item.color);
            break;
        case PageItem::Kind::Line:
            painter.setPen(rule);
            painter.drawLine(item.line);
            break;
        case PageItem::Kind::Text:
            // Text replaces the painter's pen, which is why each line item sets the rule pen
            // again.
            painter.setPen(item.color);
            painter.setFont(item.font);
            painter.drawText(item.rect, item.flags, item.text);
            break;
        }
    }
    painter.restore();
}
