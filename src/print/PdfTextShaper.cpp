#include "print/PdfTextShaper.h"

#include "print/PdfFontSet.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <cstdio>

namespace {

constexpr size_t kGeneration = 8192; // shaped texts kept per cache generation

const int kWrapFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere;

void appendHex4(std::string& out, quint32 glyph)
{
    static const char digits[] = "0123456789ABCDEF";
    out += digits[(glyph >> 12) & 15];
    out += digits[(glyph >> 8) & 15];
    out += digits[(glyph >> 4) & 15];
    out += digits[glyph & 15];
}

// The TJ operation that shows `glyphs` from `positions[0]` on: each glyph
// advances by the width the PDF's font gives it, and a number between two
// glyphs (thousandths of the em, positive to the left) moves the next one to
// the position Qt gave it.
std::string showOperation(const PdfFontSet& fonts, int font, double size,
                          const QVector<quint32>& glyphs, const QVector<QPointF>& positions)
{
    std::string show = "[<";
    double pen = positions.value(0).x();
    for (int i = 0; i < glyphs.size(); ++i) {
        if (i > 0) {
            const long adjust = std::lround((pen - positions[i].x()) * 1000.0 / size);
            if (adjust != 0) {
                show += '>';
                show += std::to_string(adjust);
                show += '<';
                pen -= double(adjust) * size / 1000.0;
            }
        }
        appendHex4(show, glyphs[i]);
        pen += fonts.width(font, glyphs[i]) * size / 1000.0;
    }
    show += ">] TJ";
    return show;
}

} // namespace

int PdfTextShaper::fontSlot(const QFont& font)
{
    for (size_t i = 0; i < m_fontSlots.size(); ++i)
        if (m_fontSlots[i] == font)
            return int(i);
    m_fontSlots.push_back(font);
    return int(m_fontSlots.size()) - 1;
}

const PdfShapedText& PdfTextShaper::shape(const QFont& font, const QString& text, int flags,
                                          double width)
{
    const int wrapping = flags & kWrapFlags;
    Key key{fontSlot(font), flags & (kWrapFlags | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces),
            wrapping ? width : 0.0, text};
    auto found = m_recent.find(key);
    if (found != m_recent.end())
        return found->second;
    auto older = m_older.find(key);
    PdfShapedText shaped = older != m_older.end() ? std::move(older->second)
                                                  : layout(font, text, flags, width);
    if (m_recent.size() >= kGeneration) {
        m_older = std::move(m_recent);
        m_recent = Cache();
    }
    return m_recent.emplace(std::move(key), std::move(shaped)).first->second;
}

PdfShapedText PdfTextShaper::layout(const QFont& font, const QString& original, int flags,
                                    double width)
{
    // As the painter does: one line unless wrapping, line breaks as spaces
    // on a single line, trailing spaces counted when not wrapping.
    QString text = original;
    const bool wrap = flags & kWrapFlags;
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator)
            c = (flags & Qt::TextSingleLine) ? QLatin1Char(' ') : QChar(QChar::LineSeparator);
    }
    QTextOption option;
    if (flags & Qt::TextWrapAnywhere)
        option.setWrapMode(QTextOption::WrapAnywhere);
    if (!wrap || (flags & Qt::TextIncludeTrailingSpaces))
        option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    const double lineWidth = wrap ? std::max(0.0, width) : double(0x01000000);
    const double leading = QFontMetricsF(font).leading();

    PdfShapedText shaped;
    double height = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height); // lines on whole device units
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        shaped.width = std::max(shaped.width, double(line.naturalTextWidth()));
    }
    layout.endLayout();
    shaped.height = height;

    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        shaped.lineAdvance.push_back(line.horizontalAdvance());
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QVector<quint32> glyphs = run.glyphIndexes();
            if (glyphs.isEmpty())
                continue;
            const QVector<QPointF> positions = run.positions();
            const QRawFont raw = run.rawFont();
            PdfGlyphRun out;
            out.font = m_fonts.indexOf(raw);
            out.size = raw.pixelSize();
            out.line = l;
            out.origin = positions.value(0);
            m_fonts.use(out.font, std::vector<quint32>(glyphs.begin(), glyphs.end()), text);
            // A run whose glyphs leave the first one's baseline is split there.
            int from = 0;
            while (from < glyphs.size()) {
                int to = from + 1;
                while (to < glyphs.size() &&
                       std::abs(positions[to].y() - positions[from].y()) < 0.001)
                    ++to;
                PdfGlyphRun part = out;
                part.origin = positions[from];
                part.show = showOperation(m_fonts, out.font, out.size, glyphs.mid(from, to - from),
                                          positions.mid(from, to - from));
                shaped.runs.push_back(std::move(part));
                from = to;
            }
        }
    }
    return shaped;
}
