#pragma once

#include <QRawFont>
#include <QtGlobal>
#include <vector>

// The glyphs of a font that HarfBuzz may change or move because of their
// neighbours: every glyph a substitution or positioning lookup of the font
// reads (as input or as context), for the features on by default in
// horizontal text. A text of other glyphs only, each found in the character
// map, shapes to those glyphs side by side at their own advances, so it can be
// laid out without shaping. Fonts with tables outside this analysis (the old
// kern table, Apple's morx and kerx) count as wholly contextual.
class ContextualGlyphs {
public:
    explicit ContextualGlyphs(const QRawFont& font);

    // False: every glyph may be contextual; shape everything.
    bool known() const { return m_known; }
    bool contains(quint32 glyph) const
    {
        return !m_known || glyph >= m_glyphs.size() || m_glyphs[glyph];
    }

private:
    bool m_known = false;
    std::vector<bool> m_glyphs;
};
