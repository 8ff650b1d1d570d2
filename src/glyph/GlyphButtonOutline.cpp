/*
 * Builds button shapes as pixel regions, one row at a time. outline and ringArea pick a box and
 * corner size for the shape, roundRect and ellipse turn these into radii, and scanRounded does the
 * cutting for both. border thins a finished area to its edge.
 */
#include "glyph/GlyphButtonOutline.h"

#include <algorithm>
#include <cmath>

namespace GlyphButtonOutline {

namespace {

// Area of `box` whose rows are cut at both ends by ellipse quarters of radii
// a and b centred a and b inside the corners. a or b of 0 cuts nothing.
QRegion scanRounded(const QRect& box, double a, double b)
{
    QRegion region;
    if (box.width() <= 0 || box.height() <= 0)
        return region;
    // QRect's right and bottom are the last pixels inside, so 1 is added to get the true edges:
    // columns 0 to 9 span 0.0 to 10.0.
    const double left = box.left(), right = box.right() + 1.0;
    const double top = box.top(), bottom = box.bottom() + 1.0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const double py = y + 0.5;
        double inset = 0.0;
        if (a > 0 && b > 0) {
            double dy = 0.0;
            if (py < top + b)
                dy = top + b - py;
            else if (py > bottom - b)
                dy = py - (bottom - b);
            if (dy > 0) {
                const double q = 1.0 - (dy / b) * (dy / b);
                if (q <= 0)
                    continue; // the row lies wholly outside the ellipse
                // For a = b = 4 the top row has dy = 3.5 and an inset of about 2.06, so it starts
                // at pixel 2, whose centre is 2.5.
                inset = a - a * std::sqrt(q);
            }
        }
        // First and last pixels whose centres lie inside.
        const int x0 = int(std::ceil(left + inset - 0.5));
        const int x1 = int(std::floor(right - inset - 0.5));
        if (x1 >= x0)
            region += QRect(x0, y, x1 - x0 + 1, 1);
    }
    return region;
}

} // namespace

QRegion roundRect(const QRect& box, int cornerW, int cornerH)
{
    // Corners larger than the box are cut to its size, so opposite quarters meet in the middle
    // instead of overlapping.
    const double a = std::min(double(cornerW), double(box.width())) / 2.0;
    const double b = std::min(double(cornerH), double(box.height())) / 2.0;
    return scanRounded(box, std::max(a, 0.0), std::max(b, 0.0));
}

QRegion ellipse(const QRect& box)
{
    return scanRounded(box, box.width() / 2.0, box.height() / 2.0);
}

QRegion outline(ButtonShape shape, int width, int height, int cornerRadius)
{
    const QRect box(QPoint(0, 0), QPoint(width - 2, height - 2));
    switch (shape) {
    case ButtonShape::Capsule: {
        const int e = std::min(width, height);
        return roundRect(box, e, e);
    }
    case ButtonShape::Oval:
        return ellipse(box);
    case ButtonShape::Rectangle:
        return roundRect(box, 2 * cornerRadius, 2 * cornerRadius);
    }
    return {};
}

QRegion ringArea(ButtonShape shape, int width, int height, int cornerRadius, int i)
{
    const QRect box(QPoint(i + 1, i + 1), QPoint(width - 2 - i, height - 2 - i));
    if (shape == ButtonShape::Oval)
        return ellipse(box);
    // The radius shrinks by one per ring along with the box; once i reaches it, the corners are
    // square.
    const int d = (shape == ButtonShape::Capsule ? std::min(width, height) / 2 : cornerRadius) - i;
    return d > 0 ? roundRect(box, 2 * d, 2 * d) : roundRect(box, 0, 0);
}

QRegion border(const QRegion& area)
{
    // A pixel stays in all four shifted copies only if its four neighbours are in the area; where
    // the area is one pixel wide, none does and all of it is border.
    const QRegion inner = area & area.translated(1, 0) & area.translated(-1, 0) &
                          area.translated(0, 1) & area.translated(0, -1);
    return area - inner;
}

} // namespace GlyphButtonOutline
