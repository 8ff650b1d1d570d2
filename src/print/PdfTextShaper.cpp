#include "print/PdfTextShaper.h"

#include "print/PdfFontSet.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <cstdio>

namespace {

constexpr size_t kGeneration = 2048; // shaped texts kept per cache generation (a few pages)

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
        if (m_fontSlots[i].font == font)
            return int(i);
    SlotFont slot;
    slot.font = font;
    slot.raw = QRawFont::fromFont(font);
    if (PdfFontSet::canEmbed(slot.raw)) {
        const QFontMetricsF metrics(font);
        slot.ascent = metrics.ascent();
        slot.descent = metrics.descent();
        auto contextual = std::make_unique<ContextualGlyphs>(slot.raw);
        if (contextual->known())
            slot.contextual = std::move(contextual);
    }
    m_fontSlots.push_back(std::move(slot));
    return int(m_fontSlots.size()) - 1;
}

namespace {

// A character shaping leaves as its own glyph at its own advance: no
// control, format or mark character, nothing right-to-left, and a script
// HarfBuzz shapes with its default shaper.
bool standsAlone(QChar c)
{
    if (c.unicode() < 0x20 || c.isSurrogate() || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator || c == QChar::SoftHyphen)
        return false;
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirNSM:
    case QChar::DirBN:
        return false;
    default:
        break;
    }
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<PdfShapedText> PdfTextShaper::layoutUnshaped(const QFont& font, const QString& text,
                                                           int flags)
{
    if (flags & kWrapFlags)
        return std::nullopt;
    SlotFont& slot = m_fontSlots[size_t(fontSlot(font))];
    if (!slot.contextual || text.isEmpty())
        return std::nullopt;
    for (const QChar c : text)
        if (!standsAlone(c))
            return std::nullopt;
    const int n = int(text.size());
    m_glyphs.resize(n);
    int count = n;
    if (!slot.raw.glyphIndexesForChars(text.constData(), n, m_glyphs.data(), &count) || count != n)
        return std::nullopt;
    for (const quint32 g : m_glyphs)
        if (g == 0 || slot.contextual->contains(g))
            return std::nullopt;
    m_advances.resize(n);
    if (!slot.raw.advancesForGlyphIndexes(m_glyphs.constData(), m_advances.data(), n,
                                          QRawFont::SeparateAdvances))
        return std::nullopt;
    PdfShapedText shaped;
    const double baseline = slot.ascent; // one line: at the top, whatever the leading
    QVector<QPointF> positions(n);
    double x = 0;
    for (int i = 0; i < n; ++i) {
        positions[i] = QPointF(x, baseline);
        x += m_advances[i].x();
    }
    shaped.width = x;
    shaped.height = slot.ascent + slot.descent;
    shaped.lineAdvance.push_back(x);
    if (slot.pdfFont < 0)
        slot.pdfFont = m_fonts.indexOf(slot.raw);
    addRun(shaped, 0, slot.pdfFont, slot.raw.pixelSize(), text, m_glyphs, positions);
    return shaped;
}

void PdfTextShaper::addRun(PdfShapedText& shaped, int line, int font, double size,
                           const QString& text, const QVector<quint32>& glyphs,
                           const QVector<QPointF>& positions)
{
    PdfGlyphRun out;
    out.font = font;
    out.size = size;
    out.line = line;
    m_fonts.use(out.font, std::vector<quint32>(glyphs.begin(), glyphs.end()), text);
    // A run whose glyphs leave the first one's baseline is split there.
    int from = 0;
    while (from < glyphs.size()) {
        int to = from + 1;
        while (to < glyphs.size() && std::abs(positions[to].y() - positions[from].y()) < 0.001)
            ++to;
        PdfGlyphRun part = out;
        part.origin = positions[from];
        part.show = showOperation(m_fonts, out.font, out.size, glyphs.mid(from, to - from),
                                  positions.mid(from, to - from));
        shaped.runs.push_back(std::move(part));
        from = to;
    }
}

const PdfShapedText& PdfTextShaper::shape(const QFont& font, const QString& text, int flags,
                                          double width)
{
    const int wrapping = flags & kWrapFlags;
    Key key{fontSlot(font),
            flags & (kWrapFlags | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces),
            wrapping ? width : 0.0, text};
    auto found = m_recent.find(key);
    if (found != m_recent.end())
        return found->second;
    auto older = m_older.find(key);
    PdfShapedText shaped =
        older != m_older.end() ? std::move(older->second) : layout(font, text, flags, width);
    if (m_recent.size() >= kGeneration) {
        m_older = std::move(m_recent);
        m_recent = Cache();
    }
    return m_recent.emplace(std::move(key), std::move(shaped)).first->second;
}

PdfShapedText PdfTextShaper::layout(const QFont& font, const QString& text, int flags, double width)
{
    if (std::optional<PdfShapedText> unshaped = layoutUnshaped(font, text, flags))
        return std::move(*unshaped);
    return layoutWithQt(font, text, flags, width);
}

PdfShapedText PdfTextShaper::layoutWithQt(const QFont& font, const QString& original, int flags,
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
    // The leading goes between lines only: the first line sits at the top,
    // and every line starts on a whole device unit.
    double height = -leading;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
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
            const QRawFont raw = run.rawFont();
            addRun(shaped, l, m_fonts.indexOf(raw), raw.pixelSize(), text, glyphs, run.positions());
        }
    }
    return shaped;
}
