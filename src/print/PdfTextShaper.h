#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

class PdfFontSet;

// One run of glyphs in one font, ready for a PDF content stream: where its
// first glyph's baseline starts (relative to the text's box before
// alignment) and the text-showing operator that draws it ("[<ids>adj<ids>] TJ",
// the adjustments putting every glyph where Qt placed it).
struct PdfGlyphRun {
    int font = 0;          // in the document's PdfFontSet
    double size = 0;       // font size in device units
    int line = 0;          // which line of the text
    QPointF origin;        // baseline start of the first glyph
    std::string show;      // the TJ operation
};

// A text laid out as QPainter::drawText(rect, flags, text) lays it out: the
// same QTextLayout lines, leading and rounding, so the glyphs land where the
// painter puts them on any device. Alignment in the box is left to the
// caller, which knows the box.
struct PdfShapedText {
    std::vector<PdfGlyphRun> runs;
    std::vector<double> lineAdvance; // per line, for horizontal alignment
    double width = 0;                // widest line
    double height = 0;               // all lines with their leading
};

// Shapes texts with Qt (HarfBuzz through QTextLayout) once per document and
// font: the captions, page headers and repeated cells of every page come from
// the cache. The cache is bounded, so memory stays flat on long lists of
// distinct texts.
class PdfTextShaper {
public:
    explicit PdfTextShaper(PdfFontSet& fonts) : m_fonts(fonts) {}

    // `width` matters only for wrapped texts (Qt::TextWordWrap, TextWrapAnywhere).
    const PdfShapedText& shape(const QFont& font, const QString& text, int flags, double width);

private:
    struct Key {
        int font;
        int flags;
        double width;
        QString text;
        bool operator==(const Key& o) const
        {
            return font == o.font && flags == o.flags && width == o.width && text == o.text;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return qHash(k.text, size_t(k.font * 31 + k.flags));
        }
    };
    using Cache = std::unordered_map<Key, PdfShapedText, KeyHash>;

    int fontSlot(const QFont& font);
    PdfShapedText layout(const QFont& font, const QString& text, int flags, double width);

    PdfFontSet& m_fonts;
    std::vector<QFont> m_fontSlots;
    Cache m_recent, m_older; // two generations: the older one is dropped when the recent fills
};
