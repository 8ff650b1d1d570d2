#include "print/PdfFontSet.h"

#include "common/AppError.h"
#include "print/PdfObjectWriter.h"
#include "print/QtFontTable.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <hb-subset.h>
#include <memory>

namespace {

// The tables a TrueType font's glyphs need in a PDF; the rest (layout,
// hinting, names) stays out of the subset.
const char* const kTables[] = {"head", "hhea", "hmtx", "maxp", "loca",
                               "glyf", "cmap", "post", "name", "OS/2"};

QByteArray tagOf(const char* name)
{
    return QByteArray(name, 4);
}

// The font's file as fontconfig knows it, mapped rather than read: only the
// outlines of the glyphs drawn are ever touched. Null when no file's face
// holds the same head table as the font Qt chose (the head table carries the
// font's checksum and dates), so a different font is never embedded.
hb_face_t* fileFaceOf(const QRawFont& raw)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = raw.familyName().toUtf8();
    const QByteArray style = raw.styleName().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    if (!style.isEmpty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    hb_face_t* face = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file));
        if (blob) {
            face = hb_face_create(blob, unsigned(index));
            hb_blob_destroy(blob);
        }
    }
    FcPatternDestroy(match);
    if (!face)
        return nullptr;
    hb_blob_t* head = hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'));
    unsigned length = 0;
    const char* data = hb_blob_get_data(head, &length);
    const bool same =
        length > 0 && QByteArray::fromRawData(data, int(length)) == raw.fontTable("head");
    hb_blob_destroy(head);
    if (same)
        return face;
    hb_face_destroy(face);
    return nullptr;
}

// A HarfBuzz face of the tables a PDF needs, from the font's mapped file or,
// failing that, copied from Qt's own font engine; either way exactly the
// font Qt shaped with (also the right face of a collection file).
hb_face_t* faceOf(const QRawFont& raw)
{
    hb_face_t* face = hb_face_builder_create();
    if (hb_face_t* file = fileFaceOf(raw)) {
        for (const char* name : kTables) {
            hb_blob_t* blob = hb_face_reference_table(file, hb_tag_from_string(name, 4));
            if (hb_blob_get_length(blob) > 0)
                hb_face_builder_add_table(face, hb_tag_from_string(name, 4), blob);
            hb_blob_destroy(blob);
        }
        hb_face_destroy(file); // the builder holds the tables it took
        return face;
    }
    for (const char* name : kTables)
        addQtFontTable(face, raw, name);
    return face;
}

QByteArray fontName(const QString& family, const QString& style, int index)
{
    // A subset's name starts with six capital letters and '+'.
    QByteArray name = "VDSAA" + QByteArray(1, char('A' + index % 26)) + "+";
    for (const QChar c : family + style)
        if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("()<>[]{}/%#").contains(c))
            name.append(char(c.unicode()));
    return name;
}

void appendHex4(QByteArray& out, unsigned value)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFF);
    out.append(digits, 4);
}

QByteArray utf16Hex(char32_t u)
{
    QByteArray hex;
    if (u < 0x10000) {
        appendHex4(hex, unsigned(u));
    } else {
        const char32_t v = u - 0x10000;
        appendHex4(hex, unsigned(0xD800 + (v >> 10)));
        appendHex4(hex, unsigned(0xDC00 + (v & 0x3FF)));
    }
    return hex;
}

} // namespace

bool PdfFontSet::canEmbed(const QRawFont& font)
{
    // Version 1.0 of the small maxp table marks TrueType outlines (0.5: CFF);
    // asking for glyf itself would copy the whole table.
    const QByteArray maxp = font.isValid() ? font.fontTable("maxp") : QByteArray();
    return maxp.size() >= 32 && maxp.startsWith(QByteArray("\x00\x01\x00\x00", 4));
}

int PdfFontSet::indexOf(const QRawFont& raw)
{
    const QString family = raw.familyName();
    const QString style = raw.styleName();
    const int weight = raw.weight();
    const int italic = int(raw.style());
    auto same = [&](const Font& f) {
        // A fallback engine may name the same family in lower case.
        return f.weight == weight && f.italic == italic &&
               f.family.compare(family, Qt::CaseInsensitive) == 0 &&
               f.style.compare(style, Qt::CaseInsensitive) == 0;
    };
    if (m_last >= 0 && same(m_fonts[size_t(m_last)]))
        return m_last;
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (same(m_fonts[i]))
            return m_last = int(i);
    if (!canEmbed(raw))
        throw AppError(
            QStringLiteral("The font \"%1\" has no TrueType outlines to embed").arg(family));
    Font font;
    font.raw = raw;
    font.family = family;
    font.style = style;
    font.weight = weight;
    font.italic = italic;
    font.object = m_writer.reserve();
    font.unitsPerEm = std::max(16, int(std::lround(raw.unitsPerEm())));
    const QByteArray maxp = raw.fontTable("maxp");
    const int glyphCount = maxp.size() >= 6 ? (uchar(maxp[4]) << 8 | uchar(maxp[5])) : 65536;
    font.widths.assign(size_t(glyphCount), -1);
    font.unicode.assign(size_t(glyphCount), 0);
    font.raw.setPixelSize(font.unitsPerEm); // design units: the widths come out exact
    m_fonts.push_back(std::move(font));
    return m_last = int(m_fonts.size()) - 1;
}

void PdfFontSet::use(int index, const std::vector<quint32>& glyphs, const QString& text)
{
    Font& font = m_fonts[size_t(index)];
    std::vector<quint32> fresh;
    for (const quint32 g : glyphs)
        if (g < font.widths.size() && font.widths[g] < 0)
            fresh.push_back(g);
    if (fresh.empty())
        return;
    const QVector<quint32> ids(fresh.begin(), fresh.end());
    const QList<QPointF> advances =
        font.raw.advancesForGlyphIndexes(ids, QRawFont::UseDesignMetrics);
    for (int i = 0; i < ids.size(); ++i)
        font.widths[ids[i]] = int(std::lround(advances.value(i).x() * 1000.0 / font.unitsPerEm));
    // Which character each new glyph stands for: the font's own character
    // map, as a reader of the PDF would need it.
    int count = text.size();
    QVector<quint32> byChar(count);
    if (!font.raw.glyphIndexesForChars(text.constData(), text.size(), byChar.data(), &count))
        return;
    int c = 0;
    for (const uint u : text.toUcs4()) {
        if (c >= count)
            break;
        const quint32 g = byChar[c];
        if (g < font.unicode.size() && font.unicode[g] == 0)
            font.unicode[g] = char32_t(u);
        c += u >= 0x10000 ? 2 : 1;
    }
    for (const quint32 g : fresh)
        if (font.unicode[g] == 0)
            mapUnknown(font, g);
}

// A glyph no character of its text maps to (a ligature, a contextual form):
// the character the font maps to it, spelled out when it is a compatibility
// form (U+FB03 as "ffi"), so the reader gets the letters back.
void PdfFontSet::mapUnknown(Font& font, quint32 glyph)
{
    if (font.reverse.empty()) {
        font.reverse.assign(font.unicode.size(), 0);
        QString all;
        all.reserve(0xF800);
        for (uint u = 0x20; u < 0x10000; ++u)
            if (!QChar::isSurrogate(u))
                all.append(QChar(u));
        QVector<quint32> glyphs(all.size());
        int count = int(all.size());
        if (!font.raw.glyphIndexesForChars(all.constData(), int(all.size()), glyphs.data(), &count))
            return;
        for (int i = count - 1; i >= 0; --i) // the lowest character wins
            if (glyphs[i] != 0 && glyphs[i] < font.reverse.size())
                font.reverse[glyphs[i]] = all[i].unicode();
    }
    const char32_t u = font.reverse[glyph];
    if (u == 0)
        return;
    font.unicode[glyph] = u;
    if (QChar::decompositionTag(uint(u)) == QChar::Compat)
        font.sequences[glyph] = QChar::decomposition(uint(u));
}

void PdfFontSet::writeAll()
{
    for (size_t i = 0; i < m_fonts.size(); ++i)
        writeFont(m_fonts[i], int(i));
}

void PdfFontSet::writeFont(const Font& font, int index)
{
    // The subset: only the glyphs drawn, every glyph keeping its id.
    hb_face_t* face = faceOf(font.raw);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input) {
        hb_face_destroy(face);
        throw AppError(QStringLiteral("Out of memory while embedding a font"));
    }
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input);
    hb_set_add(glyphSet, 0);
    for (size_t g = 0; g < font.widths.size(); ++g)
        if (font.widths[g] >= 0)
            hb_set_add(glyphSet, hb_codepoint_t(g));
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING |
                                         HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    hb_face_t* subset = hb_subset_or_fail(face, input);
    hb_subset_input_destroy(input);
    hb_face_destroy(face);
    if (!subset)
        throw AppError(
            QStringLiteral("The font \"%1\" could not be subset for the PDF").arg(font.family));
    hb_blob_t* blob = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    const bool empty = length == 0;
    const int fileObject = m_writer.reserve();
    if (!empty)
        m_writer.writeStream(fileObject, "/Length1 " + QByteArray::number(length), data, length);
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    if (empty)
        throw AppError(
            QStringLiteral("The font \"%1\" could not be subset for the PDF").arg(font.family));

    const double k = 1000.0 / font.unitsPerEm;
    const QByteArray head = font.raw.fontTable("head");
    auto s16 = [&](int at) {
        return head.size() >= at + 2 ? int(qint16(uchar(head[at]) << 8 | uchar(head[at + 1]))) : 0;
    };
    const QByteArray name = fontName(font.family, font.style, index);
    const auto n = [](double v) { return QByteArray::number(int(std::lround(v))); };
    const int descriptor = m_writer.reserve();
    m_writer.writeObject(descriptor,
                         "<</Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" +
                             n(s16(36) * k) + " " + n(s16(38) * k) + " " + n(s16(40) * k) + " " +
                             n(s16(42) * k) + "] /ItalicAngle 0 /Ascent " +
                             n(font.raw.ascent() * k) + " /Descent " + n(-font.raw.descent() * k) +
                             " /CapHeight " + n(font.raw.capHeight() * k) +
                             " /StemV 80 /FontFile2 " + QByteArray::number(fileObject) + " 0 R>>");

    // Widths of runs of consecutive glyph ids: "first [w w w]".
    QByteArray widths = "[";
    size_t g = 0;
    while (g < font.widths.size()) {
        if (font.widths[g] < 0) {
            ++g;
            continue;
        }
        widths += QByteArray::number(qulonglong(g)) + " [";
        for (; g < font.widths.size() && font.widths[g] >= 0; ++g)
            widths += QByteArray::number(font.widths[g]) + ' ';
        widths += "] ";
    }
    widths += "]";
    const int cidFont = m_writer.reserve();
    m_writer.writeObject(cidFont, "<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                      " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) "
                                      "/Supplement 0>> /FontDescriptor " +
                                      QByteArray::number(descriptor) +
                                      " 0 R /CIDToGIDMap /Identity /W " + widths + ">>");

    // The characters each glyph stands for, in blocks of at most 100.
    std::vector<std::pair<unsigned, QByteArray>> pairs;
    for (size_t id = 0; id < font.unicode.size(); ++id) {
        if (font.widths[id] < 0 || font.unicode[id] == 0)
            continue;
        const auto sequence = font.sequences.find(quint32(id));
        if (sequence == font.sequences.end()) {
            pairs.emplace_back(unsigned(id), utf16Hex(font.unicode[id]));
            continue;
        }
        QByteArray hex;
        for (const QChar c : sequence->second)
            appendHex4(hex, c.unicode());
        pairs.emplace_back(unsigned(id), hex);
    }
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (size_t at = 0; at < pairs.size(); at += 100) {
        const size_t end = std::min(pairs.size(), at + 100);
        cmap += QByteArray::number(qulonglong(end - at)) + " beginbfchar\n";
        for (size_t i = at; i < end; ++i) {
            cmap += '<';
            appendHex4(cmap, pairs[i].first);
            cmap += "> <" + pairs[i].second + ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const int toUnicode = m_writer.reserve();
    m_writer.writeStream(toUnicode, QByteArray(), cmap.constData(), size_t(cmap.size()));

    m_writer.writeObject(font.object, "<</Type /Font /Subtype /Type0 /BaseFont /" + name +
                                          " /Encoding /Identity-H /DescendantFonts [" +
                                          QByteArray::number(cidFont) + " 0 R] /ToUnicode " +
                                          QByteArray::number(toUnicode) + " 0 R>>");
}
