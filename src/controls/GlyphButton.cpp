/*
 * Turns mouse, keyboard and programmatic input into one click operation and keeps the state that
 * paintEvent() draws from. The setters defined here store a value, clamped where a range applies,
 * and schedule a repaint. A mouse press goes through press(), which sets the pressed look and a
 * latch shared by the glyph buttons; the release runs click() first and drops the look afterwards.
 * Enter, the space bar, accelerators and the accessibility action also end in click(), the one
 * place that emits clicked().
 */
#include "controls/GlyphButton.h"

#include "controls/GlyphButtonAccelerators.h"
#include "controls/GlyphButtonAccessible.h"
#include "controls/GlyphLibrary.h"
#include "glyph/GlyphButtonGeometry.h"
#include "glyph/GlyphButtonOutline.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace G = GlyphButtonGeometry;
namespace O = GlyphButtonOutline;

bool GlyphButton::s_pressLatch = false;

GlyphButton::GlyphButton(QWidget* parent)
    : QWidget(parent), m_buttonColor(ColorValue::White),
      m_enterColor(ColorValue::rgb(254, 254, 226)), m_frameColor(ColorValue::Silver),
      m_transparentColor(ColorValue::White)
{
    // Tab focus only: Qt's click focus would also focus on a right press and
    // with ShowFocused off; press() takes the focus itself where it should.
    setFocusPolicy(Qt::TabFocus);
    resize(75, 22);
    // Both calls do nothing once their hook is in place, so each constructor can make them.
    GlyphButtonAccelerators::install();
    GlyphButtonAccessible::install();
}

GlyphButton* GlyphButton::create(QWidget* parent, const QString& name, const QString& caption,
                                 Glyph kind, const QRect& geometry)
{
    auto* button = new GlyphButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setKind(kind);
    button->setGeometry(geometry);
    return button;
}

GlyphButton::~GlyphButton() = default;

void GlyphButton::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
    // Screen readers read the caption as the button's name.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void GlyphButton::setButtonColor(ColorCode c)
{
    m_buttonColor = c;
    update();
}
void GlyphButton::setEnterColor(ColorCode c)
{
    m_enterColor = c;
    update();
}
void GlyphButton::setFrameColor(ColorCode c)
{
    m_frameColor = c;
    update();
}
void GlyphButton::setShape(ButtonShape shape)
{
    m_shape = shape;
    update();
}
void GlyphButton::setGlyphLayout(GlyphLayout layout)
{
    m_glyphLayout = layout;
    update();
}
void GlyphButton::setTextStyle(CaptionStyle style)
{
    m_textStyle = style;
    update();
}
void GlyphButton::setTransparentColor(ColorCode c)
{
    m_transparentColor = c;
    update();
}

void GlyphButton::setFrameWidth(int value)
{
    // The limit comes from the size at the time of the call and is not applied again on a later
    // resize, so set the geometry first.
    m_frameWidth = G::clampFrameWidth(value, width(), height());
    update();
}

void GlyphButton::setCornerRadius(int value)
{
    m_cornerRadius = G::clampCornerRadius(value, width(), height());
    update();
}

void GlyphButton::setGlyphsNum(int value)
{
    // glyphCellWidth() divides by this number, so the clamp has to keep zero out.
    m_glyphsNum = G::clampGlyphsNum(value);
    update();
}

void GlyphButton::setGlyphSpace(int value)
{
    m_glyphSpace = G::clampGlyphSpace(value);
    update();
}

void GlyphButton::setGlyph(const QImage& glyph)
{
    m_glyph = glyph;
    // The sampled colour is stored, so the next picture is keyed with it too unless the colour is
    // set back to None first. Built-in glyphs do not pass through here and are keyed with the
    // colour already set.
    if (m_transparentColor == ColorValue::None && !m_glyph.isNull())
        m_transparentColor = ColorValue::fromQColor(m_glyph.pixelColor(0, m_glyph.height() - 1));
    m_kind = Glyph::None; // directly: the assigned picture stays
    update();
}

void GlyphButton::setKind(Glyph kind)
{
    if (kind == m_kind)
        return;
    // Stored before the load: if that throws, the new kind stays and setting it again returns
    // early above.
    m_kind = kind;
    loadKindGlyph();
    update();
}

void GlyphButton::loadKindGlyph()
{
    if (m_kind == Glyph::None) {
        setGlyph(QImage());
        return;
    }
    // Throws before touching the picture, so a missing bitmap keeps the old one.
    m_glyph = GlyphLibrary::load(G::resourceName(m_kind));
}

int GlyphButton::glyphCellWidth() const
{
    // Whole-number division: a strip 33 pixels wide with 2 glyphs gives cells of 16 and leaves the
    // last column unused. Zero tells paintEvent() that there is no glyph to draw.
    return m_glyph.isNull() ? 0 : m_glyph.width() / m_glyphsNum;
}

QColor GlyphButton::resolve(ColorCode c) const
{
    return ColorValue::toQColor(c, palette());
}

QColor GlyphButton::faceColor() const
{
    return resolve(m_hover ? m_enterColor : m_buttonColor);
}

void GlyphButton::click()
{
    if (m_showFocused)
        setFocus(Qt::OtherFocusReason);
    // update() only queues the paint, so it already sees the pressed look cleared on the next
    // line.
    update();
    m_pressed = false;
    // Must stay the last statement: a handler may delete the button, after which no member may be
    // touched.
    Q_EMIT clicked();
}

void GlyphButton::enterEvent(QEnterEvent*)
{
    m_hover = true;
    // repaint() shows the new face colour at once, where update() would wait for the event loop.
    repaint();
}

void GlyphButton::leaveEvent(QEvent*)
{
    m_hover = false;
    repaint();
}

void GlyphButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    press(event->button(), event->position().toPoint());
}

// A double click arrives as press, release, double click, release: treating
// the double click as a press makes it two clicks.
void GlyphButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    press(event->button(), event->position().toPoint());
}

// The outline decides only the pressed look and the latch, not the click. A left press on a
// cut-off corner still sets m_leftDown, so its release inside the rectangle clicks without the
// button ever looking pressed. A middle press gives the look but no click.
void GlyphButton::press(Qt::MouseButton button, const QPoint& pos)
{
    if (button != Qt::LeftButton && button != Qt::MiddleButton)
        return;
    if (button == Qt::LeftButton)
        m_leftDown = true;
    if (m_showFocused)
        setFocus(Qt::MouseFocusReason);
    if (O::outline(m_shape, width(), height(), m_cornerRadius).contains(pos)) {
        s_pressLatch = true;
        m_pressed = true;
        update();
    } else {
        s_pressLatch = false;
    }
}

void GlyphButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    QPointer<GlyphButton> self(this);
    // The click runs before the release steps, for a left press anywhere on the
    // button released anywhere inside its whole rectangle (not the outline).
    if (button == Qt::LeftButton && m_leftDown) {
        m_leftDown = false;
        if (rect().contains(event->position().toPoint())) {
            click();
            if (!self) // a click handler may delete the button
                return;
        }
    }
    // Covers the releases that did not click, such as a middle button or a left button let go
    // outside the rectangle.
    if (button != Qt::RightButton && s_pressLatch) {
        m_pressed = false;
        update();
    }
}

void GlyphButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // A held space bar repeats its press; it clicks once.
    if (press && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        // Only the space bar is held to one click: a held Return or Enter clicks again at each
        // repeat. Repeated spaces are still accepted, so they do not travel on to the parent.
        if (!event->isAutoRepeat() || key != Qt::Key_Space)
            click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GlyphButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_showFocused)
        update();
}

void GlyphButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Done even with ShowFocused off: setShowFocused() does not repaint, so the focus look may
    // still be on the screen.
    update();
}

void GlyphButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}
