#pragma once

#include "print/ContextualGlyphs.h"

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class PdfFontSet;

// One run of glyphs in one font, ready for a PDF content stream: where its
// first glyph's baseline starts (relative to the text's box before
// alignment) and the text-showing operator that draws it ("[<ids>adj<ids>] TJ",
// the adjustments putting every glyph where Qt placed it).
struct PdfGlyphRun {
    int font = 0;     // in the document's PdfFontSet
    double size = 0;  // font size in device units
    int line = 0;     // which line of the text
    QPointF origin;   // baseline start of the first glyph
    std::string show; // the TJ operation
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

    // The two ways a text is laid out, for tests: through QTextLayout, and
    // without shaping where shaping cannot change anything (one line, every
    // character in the font's own character map, no glyph a lookup of the
    // font reads, no mark, control or right-to-left character); empty when
    // the text needs shaping. shape() takes the second where it can.
    PdfShapedText layoutWithQt(const QFont& font, const QString& text, int flags, double width);
    std::optional<PdfShapedText> layoutUnshaped(const QFont& font, const QString& text, int flags);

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
            return qHash(k.text, size_t(k.font) * 31 + size_t(unsigned(k.flags)));
        }
    };
    using Cache = std::unordered_map<Key, PdfShapedText, KeyHash>;

    // What the unshaped layout needs of a font, found once per document.
    struct SlotFont {
        QFont font;
        QRawFont raw;     // the font's own face, the one Qt tries first
        int pdfFont = -1; // in the document's fonts, once a text used it
        double ascent = 0, descent = 0;
        std::unique_ptr<ContextualGlyphs> contextual; // null: no unshaped layout in this font
    };
    int fontSlot(const QFont& font);
    PdfShapedText layout(const QFont& font, const QString& text, int flags, double width);
    void addRun(PdfShapedText& shaped, int line, int font, double size, const QString& text,
                const QVector<quint32>& glyphs, const QVector<QPointF>& positions);

    PdfFontSet& m_fonts;
    std::vector<SlotFont> m_fontSlots;
    QVector<quint32> m_glyphs; // scratch for the unshaped layout
    QVector<QPointF> m_advances;
    Cache m_recent, m_older; // two generations: the older one is dropped when the recent fills
};
