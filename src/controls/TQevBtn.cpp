/*
 * Holds the glyph button's properties and turns mouse, key and focus events into repaints and
 * clicked(). The setters here store a value, some after clamping it, and schedule a repaint. A
 * mouse click runs from press(), which notes the left button and sets the pressed look, to
 * mouseReleaseEvent(), which calls click(); Enter calls click() directly. m_kind and m_glyph are
 * tied together: setKind() loads the picture for a kind, while setGlyph() resets the kind.
 */
#include "controls/TQevBtn.h"

#include "controls/GlyphLibrary.h"
#include "controls/QevBtnAccelerators.h"
#include "controls/QevBtnGeometry.h"
#include "controls/QevBtnOutline.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace G = QevBtnGeometry;
namespace O = QevBtnOutline;

bool TQevBtn::s_pressLatch = false;

TQevBtn::TQevBtn(QWidget* parent)
    : QWidget(parent), m_buttonColor(ColorValue::White),
      m_enterColor(ColorValue::rgb(254, 254, 226)), m_frameColor(ColorValue::Silver),
      m_transparentColor(ColorValue::White) {
    // Tab focus only: Qt's click focus would also focus on a right press and
    // with ShowFocused off; press() takes the focus itself where it should.
    setFocusPolicy(Qt::TabFocus);
    resize(75, 22);
    QevBtnAccelerators::install();
}

TQevBtn* TQevBtn::create(QWidget* parent, const QString& name, const QString& caption, TKind kind,
                         const QRect& geometry)
{
    auto* button = new TQevBtn(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setKind(kind);
    button->setGeometry(geometry);
    return button;
}

TQevBtn::~TQevBtn() = default;

void TQevBtn::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void TQevBtn::setButtonColor(TColor c) {
    m_buttonColor = c;
    update();
}
void TQevBtn::setEnterColor(TColor c) {
    m_enterColor = c;
    update();
}
void TQevBtn::setFrameColor(TColor c) {
    m_frameColor = c;
    update();
}
void TQevBtn::setShape(TShapeG shape) {
    m_shape = shape;
    update();
}
void TQevBtn::setGlyphLayout(TBmpLayout layout) {
    m_glyphLayout = layout;
    update();
}
void TQevBtn::setTextStyle(TTextStyle style) {
    m_textStyle = style;
    update();
}
void TQevBtn::setTransparentColor(TColor c) {
    m_transparentColor = c;
    update();
}

// The limit comes from the button's size at the time of the call, so set the geometry first;
// setCornerRadius() works the same way.
void TQevBtn::setFrameWidth(int value) {
    m_frameWidth = G::clampFrameWidth(value, width(), height());
    update();
}

void TQevBtn::setCornerRadius(int value) {
    m_cornerRadius = G::clampCornerRadius(value, width(), height());
    update();
}

void TQevBtn::setGlyphsNum(int value) {
    m_glyphsNum = G::clampGlyphsNum(value);
    update();
}

void TQevBtn::setGlyphSpace(int value) {
    m_glyphSpace = G::clampGlyphSpace(value);
    update();
}

void TQevBtn::setGlyph(const QImage& glyph) {
    m_glyph = glyph;
    // Samples the colour only while none is set. Once sampled it stays, so a later strip with
    // another background keeps the first one's colour until the property is set back to None.
    if (m_transparentColor == ColorValue::None && !m_glyph.isNull())
        m_transparentColor = ColorValue::fromQColor(m_glyph.pixelColor(0, m_glyph.height() - 1));
    m_kind = lgNone; // directly: the assigned picture stays
    update();
}

void TQevBtn::setKind(TKind kind) {
    if (kind == m_kind)
        return;
    // Stored first because loadKindGlyph() reads it; when the load throws, update() is not
    // reached.
    m_kind = kind;
    loadKindGlyph();
    update();
}

// For a real kind this writes m_glyph directly, since setGlyph() would reset m_kind to lgNone. The
// transparent colour is therefore not sampled from a loaded bitmap.
void TQevBtn::loadKindGlyph() {
    if (m_kind == lgNone) {
        setGlyph(QImage());
        return;
    }
    // Throws before touching the picture, so a missing bitmap keeps the old one.
    m_glyph = GlyphLibrary::load(G::resourceName(m_kind));
}

// Integer division: a strip 33 pixels wide with two glyphs gives cells of 16, and the odd column
// belongs to neither.
int TQevBtn::glyphCellWidth() const {
    return m_glyph.isNull() ? 0 : m_glyph.width() / m_glyphsNum;
}

QColor TQevBtn::resolve(TColor c) const {
    return ColorValue::toQColor(c, palette());
}

QColor TQevBtn::faceColor() const {
    return resolve(m_hover ? m_enterColor : m_buttonColor);
}

// clicked() comes last because a handler may delete the button, so no member may be touched after
// it. update() only schedules the painting, which then sees m_pressed already cleared.
void TQevBtn::click() {
    if (m_showFocused)
        setFocus(Qt::OtherFocusReason);
    update();
    m_pressed = false;
    Q_EMIT clicked();
}

// repaint() draws the hover colour at once, where update() would wait for the event loop.
void TQevBtn::enterEvent(QEnterEvent*) {
    m_hover = true;
    repaint();
}

void TQevBtn::leaveEvent(QEvent*) {
    m_hover = false;
    repaint();
}

void TQevBtn::mousePressEvent(QMouseEvent* event) {
    event->accept();
    press(event->button(), event->position().toPoint());
}

// A double click arrives as press, release, double click, release: treating
// the double click as a press makes it two clicks.
void TQevBtn::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    press(event->button(), event->position().toPoint());
}

// m_leftDown is set before the outline test, so a left press in a corner outside the shape can
// still end in a click, only without the pressed look. A middle press gets the look but no click;
// a right press leaves even the latch alone.
void TQevBtn::press(Qt::MouseButton button, const QPoint& pos) {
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

void TQevBtn::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const Qt::MouseButton button = event->button();
    QPointer<TQevBtn> self(this);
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
    // Also reached when the left button is released outside the rectangle: there is no click then,
    // but the pressed look still goes.
    if (button != Qt::RightButton && s_pressLatch) {
        m_pressed = false;
        update();
    }
}

void TQevBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Shift+Enter still clicks; with Ctrl or Alt held the key goes on to QWidget.
    if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event); // the space bar too: it never clicks
}

void TQevBtn::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (m_showFocused)
        update();
}

// Repaints without testing m_showFocused, unlike focusInEvent(): setShowFocused() schedules no
// repaint, so the flag may have changed since the last painting.
void TQevBtn::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TQevBtn::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}
