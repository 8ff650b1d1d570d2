#include "app/ElidingLabel.h"

#include <QEvent>
#include <QFontMetrics>

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent)
{
    // The text never sets the width: the cell's width is given by its form.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(false);
}

void ElidingLabel::setFullText(const QString& text)
{
    m_fullText = text;
    elide();
}

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidingLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidingLabel::elide()
{
    // contentsRect() is inside the style sheet's border and padding; QLabel
    // then draws after its margin and, for a framed label left at the default
    // indent, half an 'x' more: text that fits without those would be cut.
    const int indentation = indent() >= 0 ? indent()
                            : frameWidth() > 0
                                ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                : 0;
    const int room = contentsRect().width() - 2 * margin() - indentation;
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, std::max(room, 0));
    setText(shown);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}
