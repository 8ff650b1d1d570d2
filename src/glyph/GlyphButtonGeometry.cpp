/*
 * Turns plain sizes, colours and captions into the values a glyph button is drawn and operated
 * with. Nothing is kept between calls, so the clamps and calcLayout hold only for the size passed
 * in and must be run again when it changes. Key matching goes through accelerator, and both
 * directions of the resource naming rest on one constant table.
 */
#include "glyph/GlyphButtonGeometry.h"

#include <algorithm>
#include <cmath>

namespace GlyphButtonGeometry {

namespace {

// Indexed by the ordinal of Glyph, so entries must stay in the enum's order; a missing one would
// shift the later names and leave a null pointer at the end.
const char* const kKindNames[GlyphCount] = {
    "lgNone",      "lgAdd",    "lgAlarm", "lgArrow_down", "lgArrow_left", "lgArrow_right",
    "lgArrow_up",  "lgCancel", "lgCopy",  "lgCut",        "lgDay",        "lgDelete",
    "lgExcel",     "lgExit",   "lgExit1", "lgExit2",      "lgFind",       "lgHelp",
    "lgHome",      "lgLast",   "lgLeft",  "lgLibrary",    "lgLower",      "lgModi",
    "lgNew",       "lgNext",   "lgNo",    "lgOk",         "lgOpen",       "lgOut_left",
    "lgOut_right", "lgPaste",  "lgPause", "lgPlay",       "lgPrint",      "lgPrior",
    "lgRight",     "lgSave",   "lgSet",   "lgStop",       "lgTop",        "lgUp",
    "lgWord",      "lgWrite"};

// Round to nearest with halves to even, whatever rounding mode is current.
int roundHalfEven(double v)
{
    // floor keeps diff in [0, 1) for negative values too: -2.5 gives fl = -3 and diff = 0.5, and
    // the odd -3 then moves up to -2.
    const double fl = std::floor(v);
    const double diff = v - fl;
    if (diff > 0.5)
        return int(fl) + 1;
    if (diff < 0.5)
        return int(fl);
    const int f = int(fl);
    return (f % 2 == 0) ? f : f + 1;
}

} // namespace

quint8 clampGlyphsNum(int value)
{
    if (value <= 0)
        return 1;
    // The minimum is taken before narrowing, since 300 cast to quint8 first would become 44.
    return quint8(std::min(value, 3));
}

int clampGlyphSpace(int value)
{
    return value < 1 ? 0 : value;
}

int clampFrameWidth(int value, int width, int height)
{
    int v = std::max(value, 4);
    const int upper = std::min(width, height) / 2;
    return v > upper ? upper : v;
}

int clampCornerRadius(int value, int width, int height)
{
    int v = std::max(value, 2);
    const int upper = std::min(width, height);
    return v > upper ? upper : v;
}

int ringCount(int frameWidth)
{
    if (frameWidth <= 0)
        return 0;
    return frameWidth % 2 ? frameWidth + 1 : frameWidth;
}

QColor ringColor(const QColor& frame, const QColor& face, int i, int n)
{
    if (n <= 0)
        return face;
    // The factor follows a quarter circle, rising fast at the outer rings and slowly inside: for n
    // = 4, rings 0 to 3 get 0, 0.66, 0.87 and 0.97.
    const double t = std::sqrt(double(n) * n - double(n - i) * (n - i)) / n;
    auto channel = [t](int f, int c) { return std::clamp(f + roundHalfEven((c - f) * t), 0, 255); };
    return QColor(channel(frame.red(), face.red()), channel(frame.green(), face.green()),
                  channel(frame.blue(), face.blue()));
}

Layout calcLayout(const LayoutInput& in)
{
    const int W = in.width, H = in.height, S = in.glyphSpace, C = in.cellWidth, G = in.glyphHeight;
    const int TW = in.textWidth, TH = in.textHeight;
    // Integer division truncates toward zero, as the layout rules want.
    const int across = (C + S + TW < W) ? (W - C - S - TW) / 2 : 0;
    const int down = (G + S + TH < H) ? (H - G - S - TH) / 2 : 0;
    const int centreX = (C < W) ? (W - C) / 2 : 0;
    const int centreY = (G < H) ? (H - G) / 2 : 0;

    Layout out;
    // With W = 100, C = 20, S = 4 and TW = 40, across is 18: Left puts the glyph at 18 and the
    // caption at 42, Right puts them at 62 and 18. Content too large for the button gets a margin
    // of 0 and runs over the far edge.
    switch (in.layout) {
    case GlyphLayout::Left:
        out.glyph = {across, centreY};
        out.caption = {out.glyph.x() + C + S, (H - TH) / 2};
        break;
    case GlyphLayout::Right:
        out.glyph = {W - C - across, centreY};
        out.caption = {out.glyph.x() - S - TW, (H - TH) / 2};
        break;
    case GlyphLayout::Top:
        out.glyph = {centreX, down};
        out.caption = {(W - TW) / 2, out.glyph.y() + G + S};
        break;
    case GlyphLayout::Bottom:
        out.glyph = {centreX, H - G - down};
        out.caption = {(W - TW) / 2, out.glyph.y() - S - TH};
        break;
    case GlyphLayout::Center:
        out.glyph = {centreX, centreY};
        out.caption = {(W - TW) / 2, (H - TH) / 2};
        break;
    }
    return out;
}

int glyphCell(bool pressed, bool enabled, int glyphsNum)
{
    // Pressed wins over disabled when there are three cells; with fewer, a pressed but enabled
    // button shows cell 0.
    if (pressed && glyphsNum == 3)
        return 2;
    if (!enabled && glyphsNum >= 2)
        return 1;
    return 0;
}

QChar accelerator(const QString& caption)
{
    QChar found;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (i + 1 >= caption.size())
            break;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i; // "&&" shows one ampersand and marks nothing
            continue;
        }
        // A later mark overwrites an earlier one, so "&Save &As" yields A.
        found = caption.at(i + 1);
        ++i;
    }
    return found;
}

bool isAccelerator(const QString& caption, QChar typed)
{
    const QChar acc = accelerator(caption);
    // Without this, a null typed character would match a caption that has no accelerator.
    if (acc.isNull() || typed.isNull())
        return false;
    return acc.toUpper() == typed.toUpper();
}

QString kindName(Glyph kind)
{
    if (int(kind) < 0 || int(kind) >= GlyphCount)
        return {};
    return QString::fromLatin1(kKindNames[int(kind)]);
}

QString resourceName(Glyph kind)
{
    // None has a table entry too, which would otherwise come out as GNONE.
    if (kind == Glyph::None)
        return {};
    return kindName(kind).mid(1).toUpper();
}

Glyph kindFromResourceName(const QString& name)
{
    for (int k = 1; k < GlyphCount; ++k) {
        if (resourceName(Glyph(k)).compare(name, Qt::CaseInsensitive) == 0)
            return Glyph(k);
    }
    return Glyph::None;
}

} // namespace GlyphButtonGeometry
