#include "print/PageRenderer.h"

#include <QPainter>
#include <QPen>

void PageRenderer::paint(QPainter& painter, const LaidOutPage& page, qreal scale)
{
    painter.save();
    painter.scale(scale, scale);
    QPen rule(Qt::black);
    rule.setCapStyle(Qt::SquareCap);
    if (page.lineWidth * scale < 1.5) {
        // On screen a scaled width of 1.2 px rounds to 1 or 2 px line by line,
        // which reads as random bold rules: draw them all one pixel wide.
        rule.setCosmetic(true);
        rule.setWidth(1);
    } else {
        rule.setWidthF(page.lineWidth);
    }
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
            painter.setPen(item.color);
            painter.setFont(item.font);
            painter.drawText(item.rect, item.flags, item.text);
            break;
        }
    }
    painter.restore();
}
