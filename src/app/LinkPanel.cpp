/*
 * Shows an address after a fixed caption, changes the text colour as the pointer enters and
 * leaves, and emits clicked(); acting on the address is left to whoever connects to that signal.
 */
#include "app/LinkPanel.h"

#include <QMouseEvent>

LinkPanel::LinkPanel(const QString& address, QWidget* parent)
    : QLabel(QStringLiteral("我局网站:") + address, parent), m_address(address)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColor(Qt::blue);
}

void LinkPanel::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void LinkPanel::enterEvent(QEnterEvent* event)
{
    setTextColor(Qt::red);
    QLabel::enterEvent(event);
}

void LinkPanel::leaveEvent(QEvent* event)
{
    setTextColor(Qt::blue);
    QLabel::leaveEvent(event);
}

void LinkPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the label and let go outside it is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}
