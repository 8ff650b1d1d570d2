// Painting of GlyphButton, kept apart from its state and input handling.
#include "controls/GlyphButton.h"

#include "glyph/GlyphButtonGeometry.h"
#include "glyph/GlyphButtonOutline.h"

#include <QPaintEvent>
#include <QPainter>

namespace G = GlyphButtonGeometry;
namespace O = GlyphButtonOutline;

namespace {

constexpr int MaxWidthLimit = 200;
constexpr int MaxHeightLimit = 188;

void fillRegion(QPainter& painter, const QRegion& region, const QColor& colour)
{
    // The rectangles of a QRegion do not overlap, so each pixel is filled once.
    for (const QRect& r : region)
        painter.fillRect(r, colour);
}

} // namespace

void GlyphButton::paintEvent(QPaintEvent*)
{
    {
        // The enclosing block ends the painter before the resize() below, which must not run while
        // painting is active. Within it the order is back to front, and paintFace() comes first
        // because it supplies the colour paintGlyph() needs.
        QPainter painter(this);
        painter.setFont(font());
        QColor innermost;
        paintFace(painter, innermost);

        const QFontMetrics metrics(font());
        G::LayoutInput in;
        in.width = width();
        in.height = height();
        in.glyphSpace = m_glyphSpace;
        in.cellWidth = glyphCellWidth();
        in.glyphHeight = m_glyph.isNull() ? 0 : m_glyph.height();
        // The width counts the "&" markers as well, so the box can be wider than the text drawn;
        // centring shares out the difference.
        in.textWidth = metrics.horizontalAdvance(m_caption);
        in.textHeight = metrics.height();
        in.layout = m_glyphLayout;
        const G::Layout layout = G::calcLayout(in);

        if (in.cellWidth > 0)
            paintGlyph(painter, layout.glyph, innermost);
        paintCaption(painter, layout.caption, QSize(in.textWidth, in.textHeight));
        if (m_showFocused && hasFocus())
            paintFocusRect(painter);
    }
    // 200 x 188 is the largest a glyph button stays.
    if (width() > MaxWidthLimit || height() > MaxHeightLimit)
        resize(qMin(width(), MaxWidthLimit), qMin(height(), MaxHeightLimit));
}

void GlyphButton::paintFace(QPainter& painter, QColor& innermost)
{
    const int W = width(), H = height();
    const QColor red(255, 0, 0);
    QColor first = resolve(ColorValue::BtnShadow), second = first;
    // Focus wins over the pressed look: with ShowFocused on, a focused button keeps its red edge
    // while held down, and the press shows in the glyph and caption instead.
    if (m_showFocused && hasFocus()) {
        first = second = red;
    } else if (m_pressed) {
        first = Qt::black;
        second = resolve(ColorValue::BtnHighlight);
    }

    const QColor face = faceColor();
    const QRegion outline = O::outline(m_shape, W, H, m_cornerRadius);
    fillRegion(painter, outline, face);
    const QRegion edge = O::border(outline);
    fillRegion(painter, edge, first);
    // The second copy lies one pixel right and down and covers the first where they meet. The
    // rings are painted after both, so they overwrite whatever they share with them.
    fillRegion(painter, edge.translated(1, 1), second);

    // Rings from the frame colour (outermost) into the face colour.
    const int n = G::ringCount(m_frameWidth);
    const QColor frame = resolve(m_frameColor);
    // Stays the face colour when there are no rings; otherwise the loop leaves the last ring's
    // colour here for the caller.
    innermost = face;
    for (int i = 0; i < n; ++i) {
        innermost = G::ringColor(frame, face, i, n);
        fillRegion(painter, O::border(O::ringArea(m_shape, W, H, m_cornerRadius, i)), innermost);
    }
}

void GlyphButton::paintGlyph(QPainter& painter, const QPoint& at, const QColor& innermost)
{
    const int c = glyphCellWidth();
    const int cell = G::glyphCell(m_pressed, isEnabled(), m_glyphsNum);
    // Cell 1 of a 32-pixel strip with two glyphs is columns 16 to 31. Format_RGB32 gives one QRgb
    // per pixel, which the scan line access below relies on.
    QImage image =
        m_glyph.copy(cell * c, 0, c, m_glyph.height()).convertToFormat(QImage::Format_RGB32);
    if (m_transparentColor != ColorValue::None) {
        // Transparent pixels take the innermost ring's colour, so the glyph
        // sits on the face as if cut out.
        const QRgb key = resolve(m_transparentColor).rgb() & 0xFFFFFF;
        const QRgb fill = innermost.rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = fill;
            }
        }
    }
    const int shift = m_pressed ? 1 : 0;
    painter.drawImage(at + QPoint(shift, shift), image);
}

void GlyphButton::paintCaption(QPainter& painter, const QPoint& at, const QSize& box)
{
    // Centred on one line, top-aligned; "&x" underlines x and "&&" shows "&".
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic |
                      Qt::TextDontClip;
    // Taken from the Active group, so the caption keeps its colour when the window is inactive.
    // Disabled buttons get their own colour below.
    const QColor fontColour = palette().color(QPalette::Active, QPalette::WindowText);
    const QRect rect(at, box);

    int dx = 0;
    ColorCode effect = ColorValue::BtnHighlight;
    // dx serves both axes and places a second copy of the text. Pressing adds 1 to it because the
    // caption itself moves by 1, so the distance holds: Raised is -1 against 0, and 0 against 1
    // when pressed.
    switch (m_textStyle) {
    case CaptionStyle::None:
        break;
    case CaptionStyle::Lowered:
        dx = m_pressed ? 2 : 1;
        break;
    case CaptionStyle::Raised:
        dx = m_pressed ? 0 : -1;
        break;
    case CaptionStyle::Shadowed:
        dx = m_pressed ? 3 : 2;
        effect = ColorValue::BtnShadow;
        break;
    }
    // Drawn before the caption, which has to cover it where they overlap.
    if (m_textStyle != CaptionStyle::None) {
        painter.setPen(resolve(effect));
        painter.drawText(rect.translated(dx, dx), flags, m_caption);
    }

    QColor colour = fontColour;
    if (!isEnabled())
        colour = resolve(m_textStyle == CaptionStyle::Shadowed ? ColorValue::BtnFace
                                                               : ColorValue::BtnShadow);
    painter.setPen(colour);
    const int shift = m_pressed ? 1 : 0;
    painter.drawText(rect.translated(shift, shift), flags, m_caption);
}

// A dotted rectangle drawn by inverting every other pixel of its edge.
void GlyphButton::paintFocusRect(QPainter& painter)
{
    // Two pixels in from each side: a 75 x 22 button gets columns 2 to 72 and rows 2 to 19. Below
    // 5 pixels in either direction nothing is left to draw.
    const int l = 2, t = 2, r = width() - 3, b = height() - 3;
    if (r < l || b < t)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            painter.drawPoint(x, y);
    };
    // Inverting a pixel twice would restore it. Coinciding edges are therefore drawn once, and the
    // vertical loop leaves the corners to this one.
    for (int x = l; x <= r; ++x) {
        dot(x, t);
        if (b != t)
            dot(x, b);
    }
    for (int y = t + 1; y < b; ++y) {
        dot(l, y);
        if (r != l)
            dot(r, y);
    }
    painter.restore();
}
