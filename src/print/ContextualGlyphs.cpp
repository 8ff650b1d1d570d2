#include "print/ContextualGlyphs.h"

#include "print/QtFontTable.h"

#include <QByteArray>
#include <cstring>
#include <hb-ot.h>
#include <hb.h>

namespace {

// Features HarfBuzz leaves off in horizontal text unless asked for them.
bool offByDefault(hb_tag_t feature)
{
    static const char* const off[] = {
        "vert", "vrt2", "vkrn", "vpal", "valt", "vhal", "frac", "fwid", "hwid", "pwid", "twid",
        "qwid", "salt", "smcp", "c2sc", "pcap", "c2pc", "unic", "onum", "lnum", "pnum", "tnum",
        "zero", "sups", "subs", "sinf", "numr", "dnom", "ordn", "case", "swsh", "cswh", "hist",
        "hlig", "dlig", "ornm", "nalt", "aalt", "palt", "halt", "titl", "trad", "smpl", "expt",
        "hojo", "nlck", "jp78", "jp83", "jp90", "jp04", "ruby", "ital", "pkna", "hkna", "vkna",
        "afrc", "cpsp", "mgrk", "lfbd", "opbd", "rtbd", "rand", "jalt"};
    char tag[5] = {};
    hb_tag_to_string(feature, tag);
    if (tag[0] == 's' && tag[1] == 's') // stylistic sets ss01..ss20
        return true;
    if (tag[0] == 'c' && tag[1] == 'v' && tag[2] >= '0' && tag[2] <= '9') // character variants
        return true;
    for (const char* name : off)
        if (std::memcmp(tag, name, 4) == 0)
            return true;
    return false;
}

hb_face_t* layoutFace(const QRawFont& font)
{
    hb_face_t* face = hb_face_builder_create();
    for (const char* name : {"GSUB", "GPOS", "GDEF", "maxp"})
        addQtFontTable(face, font, name);
    return face;
}

void collect(hb_face_t* face, hb_tag_t table, hb_set_t* glyphs)
{
    hb_tag_t features[512];
    unsigned featureCount = 512;
    hb_ot_layout_table_get_feature_tags(face, table, 0, &featureCount, features);
    hb_set_t* lookups = hb_set_create();
    for (unsigned f = 0; f < featureCount; ++f) {
        if (offByDefault(features[f]))
            continue;
        unsigned start = 0;
        for (;;) {
            unsigned indexes[64];
            unsigned count = 64;
            hb_ot_layout_feature_get_lookups(face, table, f, start, &count, indexes);
            for (unsigned i = 0; i < count; ++i)
                hb_set_add(lookups, indexes[i]);
            if (count < 64)
                break;
            start += count;
        }
    }
    hb_codepoint_t lookup = HB_SET_VALUE_INVALID;
    while (hb_set_next(lookups, &lookup))
        hb_ot_layout_lookup_collect_glyphs(face, table, lookup, glyphs, glyphs, glyphs, nullptr);
    hb_set_destroy(lookups);
}

} // namespace

ContextualGlyphs::ContextualGlyphs(const QRawFont& font)
{
    if (!font.isValid())
        return;
    for (const char* table : {"kern", "morx", "kerx", "mort"})
        if (!font.fontTable(table).isEmpty())
            return;
    hb_face_t* face = layoutFace(font);
    hb_set_t* glyphs = hb_set_create();
    collect(face, HB_OT_TAG_GSUB, glyphs);
    collect(face, HB_OT_TAG_GPOS, glyphs);
    // Marks lose their advance in shaping, whatever their neighbours.
    hb_ot_layout_get_glyphs_in_class(face, HB_OT_LAYOUT_GLYPH_CLASS_MARK, glyphs);
    m_glyphs.assign(hb_face_get_glyph_count(face), false);
    hb_codepoint_t g = HB_SET_VALUE_INVALID;
    while (hb_set_next(glyphs, &g))
        if (g < m_glyphs.size())
            m_glyphs[g] = true;
    m_known = hb_set_allocation_successful(glyphs) && !m_glyphs.empty();
    hb_set_destroy(glyphs);
    hb_face_destroy(face);
}
