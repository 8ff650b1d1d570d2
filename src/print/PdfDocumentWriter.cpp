#include "print/PdfDocumentWriter.h"

#include <QIODevice>
#include <charconv>
#include <cmath>

PdfDocumentWriter::PdfDocumentWriter(QIODevice& device, QSizeF paperPoints, qreal resolution,
                                     const QString& title)
    : m_out(device), m_fonts(m_out), m_shaper(m_fonts), m_paper(paperPoints),
      m_resolution(resolution > 0 ? resolution : 72), m_title(title), m_catalog(m_out.reserve()),
      m_pageTree(m_out.reserve()), m_info(m_out.reserve()), m_resources(m_out.reserve())
{
    m_content.reserve(1 << 16);
}

void PdfDocumentWriter::op(const char* text)
{
    m_content += text;
}

// Device units at 600 dpi: two decimals are a fraction of a micrometre.
void PdfDocumentWriter::number(double value)
{
    const double rounded = std::round(value * 100.0) / 100.0;
    char digits[32];
    const std::to_chars_result r =
        std::to_chars(digits, digits + sizeof digits, rounded == 0 ? 0.0 : rounded);
    m_content.append(digits, r.ptr);
    m_content += ' ';
}

// A text's position as the painter hands it to a paint engine: in 64ths of
// a device unit (Qt's fixed-point glyph positions), written exactly, so a
// renderer that snaps glyphs to its pixels snaps ours where it snaps Qt's.
void PdfDocumentWriter::position(double value)
{
    const long long sixtyFourths = std::llround(value * 64.0);
    char digits[40];
    const std::to_chars_result r = std::to_chars(
        digits, digits + sizeof digits, double(sixtyFourths) / 64.0, std::chars_format::fixed, 6);
    char* end = r.ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    m_content.append(digits, end);
    m_content += ' ';
}

void PdfDocumentWriter::setFill(const QColor& color)
{
    const QRgb rgb = color.rgb();
    if (m_fillSet && rgb == m_fill)
        return;
    m_fill = rgb;
    m_fillSet = true;
    number(qRed(rgb) / 255.0);
    number(qGreen(rgb) / 255.0);
    number(qBlue(rgb) / 255.0);
    op("rg\n");
}

void PdfDocumentWriter::addText(const PageItem& item)
{
    const QRectF& r = item.rect;
    const PdfShapedText& text = m_shaper.shape(item.font, item.text, item.flags, r.width());
    if (text.runs.empty())
        return;
    // Aligned in its box as QPainter::drawText aligns it.
    double yoff = 0;
    if (item.flags & Qt::AlignBottom)
        yoff = r.height() - text.height;
    else if (item.flags & Qt::AlignVCenter)
        yoff = (r.height() - text.height) / 2;
    double xoff = 0;
    if (item.flags & Qt::AlignRight)
        xoff = r.width() - text.width;
    else if (item.flags & Qt::AlignHCenter)
        xoff = (r.width() - text.width) / 2;
    const QRectF bounds(r.x() + xoff, r.y() + yoff, text.width, text.height);
    // Clipped to the box only when it does not hold the text, as the painter does.
    const bool clip = !(item.flags & Qt::TextDontClip) && !r.contains(bounds);
    if (clip) {
        op("q ");
        number(r.x());
        number(r.y());
        number(r.width());
        number(r.height());
        op("re W n\n");
    }
    setFill(item.color);
    op("BT\n");
    for (const PdfGlyphRun& run : text.runs) {
        const double advance = text.lineAdvance[size_t(run.line)];
        double lineX = 0;
        if (item.flags & Qt::AlignRight)
            lineX = r.width() - advance;
        else if (item.flags & Qt::AlignHCenter)
            lineX = (r.width() - advance) / 2;
        if (run.font != m_font || run.size != m_fontSize) {
            m_font = run.font;
            m_fontSize = run.size;
            m_content += '/';
            const QByteArray name = m_fonts.resourceName(run.font);
            m_content.append(name.constData(), size_t(name.size()));
            m_content += ' ';
            number(run.size);
            op("Tf\n");
        }
        // The page's y axis points down; the text's must point up.
        op("1 0 0 -1 ");
        position(r.x() + lineX + run.origin.x());
        position(r.y() + yoff + run.origin.y());
        op("Tm ");
        m_content += run.show;
        m_content += '\n';
    }
    op("ET\n");
    if (clip) {
        op("Q\n");
        m_fillSet = false; // the saved state is back
        m_font = -1;
    }
}

void PdfDocumentWriter::addPage(const LaidOutPage& page, qreal scale)
{
    m_content.clear();
    m_fillSet = false;
    m_font = -1;
    // The page's device units, y down, to the PDF's points, y up.
    const double k = 72.0 / m_resolution * (scale > 0 ? scale : 1.0);
    number(k);
    op("0 0 ");
    number(-k);
    op("0 ");
    number(m_paper.height());
    op("cm\n");

    bool pathOpen = false;
    const auto strokeLines = [&] {
        if (pathOpen)
            op("S\n");
        pathOpen = false;
    };
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Fill:
            strokeLines();
            setFill(item.color);
            number(item.rect.x());
            number(item.rect.y());
            number(item.rect.width());
            number(item.rect.height());
            op("re f\n");
            break;
        case PageItem::Kind::Line:
            if (!pathOpen) {
                // Ruled lines as the order list's pen draws them: black, square caps.
                op("0 0 0 RG 2 J 2 j ");
                number(page.lineWidth);
                op("w\n");
                pathOpen = true;
            }
            number(item.line.x1());
            number(item.line.y1());
            op("m ");
            number(item.line.x2());
            number(item.line.y2());
            op("l\n");
            break;
        case PageItem::Kind::Text:
            strokeLines();
            addText(item);
            break;
        }
    }
    strokeLines();

    const int contents = m_out.reserve();
    m_out.writeStream(contents, QByteArray(), m_content.data(), m_content.size());
    const int pageObject = m_out.reserve();
    QByteArray dict = "<</Type /Page /Parent " + QByteArray::number(m_pageTree) +
                      " 0 R /MediaBox [0 0 " + QByteArray::number(m_paper.width()) + " " +
                      QByteArray::number(m_paper.height()) + "] /Resources " +
                      QByteArray::number(m_resources) + " 0 R /Contents " +
                      QByteArray::number(contents) + " 0 R>>";
    m_out.writeObject(pageObject, dict);
    m_pages.push_back(pageObject);
}

bool PdfDocumentWriter::finish()
{
    m_fonts.writeAll();
    QByteArray fonts;
    for (int i = 0; i < m_fonts.count(); ++i)
        fonts += '/' + m_fonts.resourceName(i) + ' ' + QByteArray::number(m_fonts.objectNumber(i)) +
                 " 0 R ";
    m_out.writeObject(m_resources, "<</ProcSet [/PDF /Text] /Font <<" + fonts + ">>>>");
    m_out.beginObject(m_pageTree);
    m_out.write(QByteArray("<</Type /Pages /Count ") + QByteArray::number(pageCount()) +
                " /Kids [");
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_out.write(QByteArray::number(m_pages[i]) + " 0 R");
        m_out.write(QByteArray(i % 8 == 7 ? "\n" : " "));
    }
    m_out.write(QByteArray("]>>"));
    m_out.endObject();
    m_out.writeObject(m_catalog,
                      "<</Type /Catalog /Pages " + QByteArray::number(m_pageTree) + " 0 R>>");
    m_out.writeObject(m_info, "<</Title " + PdfObjectWriter::textString(m_title) + " /Creator " +
                                  PdfObjectWriter::textString(QStringLiteral("vedosys")) + ">>");
    return m_out.finish(m_catalog, m_info);
}
