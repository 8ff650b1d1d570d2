#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <unordered_map>
#include <vector>

class PdfObjectWriter;

// The fonts of one PDF document. Each font Qt shaped text in gets one PDF
// font, found by its family and style, so however many items use it the font
// is resolved and embedded once. The glyphs drawn are collected with the
// characters they stand for; at the end each font is embedded as a subset of
// those glyphs (HarfBuzz's subsetter, glyph ids kept, so the page contents can
// name Qt's glyph ids directly), with their widths and a ToUnicode map that
// lets text extraction read the characters back.
class PdfFontSet {
public:
    explicit PdfFontSet(PdfObjectWriter& writer) : m_writer(writer) {}

    // True when `font` can be embedded here (a TrueType font: glyf outlines).
    static bool canEmbed(const QRawFont& font);

    // The document's font for `font`, added on first use.
    int indexOf(const QRawFont& font);
    // Records that `glyphs` were drawn in font `index` for `text`; each glyph
    // found in the font's character map for a character of `text` maps back
    // to that character.
    void use(int index, const std::vector<quint32>& glyphs, const QString& text);
    // A drawn glyph's advance, in thousandths of the em (as the PDF's widths say).
    int width(int index, quint32 glyph) const
    {
        const std::vector<int>& widths = m_fonts[size_t(index)].widths;
        return glyph < widths.size() ? std::max(0, widths[glyph]) : 0;
    }

    // The resource name ("F0", ...) and the object number of font `index`.
    QByteArray resourceName(int index) const { return "F" + QByteArray::number(index); }
    int objectNumber(int index) const { return m_fonts[size_t(index)].object; }
    int count() const { return int(m_fonts.size()); }

    // Embeds every font with the glyphs drawn in it. Throws AppError when a
    // font cannot be subset.
    void writeAll();

private:
    struct Font {
        QRawFont raw;
        QString family, style;
        int weight = 0;
        int italic = 0;
        int object = 0;
        int unitsPerEm = 1000;
        std::vector<int> widths;                        // per glyph id; -1 until drawn
        std::vector<char32_t> unicode;                  // per glyph id; 0: none known
        std::unordered_map<quint32, QString> sequences; // glyphs standing for several characters
        std::vector<char32_t> reverse; // the character map backwards, made when first needed
    };
    void mapUnknown(Font& font, quint32 glyph);
    void writeFont(const Font& font, int index);

    PdfObjectWriter& m_writer;
    std::vector<Font> m_fonts;
    int m_last = -1; // the font found last: most lookups ask for it again
};
