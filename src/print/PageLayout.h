#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One drawn thing on a laid-out page, in device units of the layout's
// resolution with the origin at the paper's top-left corner.
struct PageItem {
    enum class Kind { Text, Line, Fill };

    Kind kind = Kind::Text;
    QRectF rect;   // Text: the box the text is aligned (and clipped) in; Fill: the area
    QLineF line;   // Line only
    QString text;  // Text only
    QFont font;    // Text only; sized in pixels of the layout's resolution
    int flags = 0; // Text only: Qt::Alignment | Qt::TextFlag
    QColor color = Qt::black;
};

// A page as a list of drawn items. Pages are data: they can be painted at any
// scale (preview, printer, PDF) and compared in tests without a window.
struct LaidOutPage {
    QSizeF size;          // the paper, in device units
    qreal resolution = 0; // dots per inch of those units
    qreal lineWidth = 1;  // width of the ruled lines, in device units
    int firstRow = 0;     // first order row on the page
    int rowCount = 0;     // order rows on the page (0 on a footer-only page)
    int band = 0;         // which slice of columns across (0: the leftmost)
    bool hasFooter = false;
    std::vector<PageItem> items;

    // Texts in the order they were laid out; handy for tests and debugging.
    std::vector<QString> texts() const
    {
        std::vector<QString> result;
        for (const PageItem& item : items)
            if (item.kind == PageItem::Kind::Text)
                result.push_back(item.text);
        return result;
    }
};

// A page to paint or write and the scale from its device units to the
// device's (1 when it was laid out for that paper at that resolution; less to
// shrink it onto smaller paper), as PageRenderer::paint() takes it.
struct ScaledPage {
    LaidOutPage page;
    qreal scale = 1;
};

// Pages handed out one at a time, in order; empty after the last. A printer or
// a PDF file takes each page as it comes and drops it once drawn.
using PageSequence = std::function<std::optional<ScaledPage>()>;
