#pragma once

#include "print/PageLayout.h"
#include "print/PdfFontSet.h"
#include "print/PdfObjectWriter.h"
#include "print/PdfTextShaper.h"

#include <QColor>
#include <QSizeF>
#include <QString>
#include <string>
#include <vector>

class QIODevice;

// A PDF document made of laid-out pages, written as they come: each page's
// content goes out as soon as it is added, so memory stays flat however many
// pages follow. Texts are shaped by Qt and drawn where QPainter would draw
// them, in the fonts Qt chose, embedded as subsets at the end; every text item
// is one text-showing operation of glyph ids, not one per glyph.
class PdfDocumentWriter {
public:
    // `paperPoints`: the MediaBox in points; pages come in device units of
    // `resolution` dots per inch with the origin at the paper's top-left.
    PdfDocumentWriter(QIODevice& device, QSizeF paperPoints, qreal resolution,
                      const QString& title);

    // `scale` maps the page's device units to the document's, as
    // PageRenderer::paint() takes it (below 1: shrunk onto smaller paper).
    void addPage(const LaidOutPage& page, qreal scale = 1);
    // Writes the fonts, the page tree and the cross-reference table. False
    // when a write failed (the device knows why). Throws AppError when a font
    // cannot be embedded.
    bool finish();
    int pageCount() const { return int(m_pages.size()); }

private:
    void addText(const PageItem& item);
    void setFill(const QColor& color);
    void number(double value);
    void position(double value);
    void op(const char* text);

    PdfObjectWriter m_out;
    PdfFontSet m_fonts;
    PdfTextShaper m_shaper;
    QSizeF m_paper;
    qreal m_resolution;
    QString m_title;
    int m_catalog, m_pageTree, m_info, m_resources;
    std::vector<int> m_pages;

    // The page being written and the graphics state its content has set.
    std::string m_content;
    QRgb m_fill = 0;
    bool m_fillSet = false;
    int m_font = -1;
    double m_fontSize = 0;
};
