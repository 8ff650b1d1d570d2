#pragma once

#include "print/PageLayout.h"

class QPainter;

// Paints laid-out pages. The same code draws the preview, the printer's pages
// and the PDF file, so what the preview shows is what gets printed.
class PageRenderer {
public:
    // Paints `page` with its top-left corner at the painter's origin; `scale`
    // maps the page's device units to the painter's (1: same resolution).
    // Paints no paper: the caller fills the page's ground.
    static void paint(QPainter& painter, const LaidOutPage& page, qreal scale);
};
