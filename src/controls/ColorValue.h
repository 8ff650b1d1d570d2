#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Colour values as the controls' properties hold them: 0x00BBGGRR is a colour
// with red in the low byte; 0xFF0000nn is entry nn of the desktop's system
// colour scheme; 0x1FFFFFFF is "none".
using TColor = quint32;

namespace ColorValue {

constexpr TColor None = 0x1FFFFFFFu;
constexpr TColor White = 0x00FFFFFFu;
constexpr TColor Black = 0x00000000u;
constexpr TColor Silver = 0x00C0C0C0u;
constexpr TColor Red = 0x000000FFu;
constexpr TColor Blue = 0x00FF0000u;
constexpr TColor Aqua = 0x00FFFF00u;

// System colour scheme entries used by the controls.
constexpr TColor BtnFace = 0xFF00000Fu;      // 15
constexpr TColor BtnShadow = 0xFF000010u;    // 16
constexpr TColor BtnHighlight = 0xFF000014u; // 20

constexpr TColor rgb(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

constexpr bool isSystem(TColor c) { return (c & 0xFF000000u) == 0xFF000000u; }

// Resolves a colour value to a QColor; system entries come from the palette.
inline QColor toQColor(TColor c, const QPalette& palette = QPalette())
{
    if (isSystem(c)) {
        switch (c & 0xFFu) {
        case 15: return palette.color(QPalette::Button);
        case 16: return palette.color(QPalette::Dark);
        case 20: return palette.color(QPalette::Light);
        case 5: return palette.color(QPalette::Base);
        case 8: return palette.color(QPalette::WindowText);
        default: return palette.color(QPalette::Button);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline TColor fromQColor(const QColor& q) { return rgb(q.red(), q.green(), q.blue()); }

} // namespace ColorValue
