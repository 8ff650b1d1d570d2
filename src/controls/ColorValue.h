#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Colour values as the controls' properties hold them: 0x00BBGGRR is a colour
// with red in the low byte; 0xFF0000nn is entry nn of the desktop's system
// colour scheme; 0x1FFFFFFF is "none".
using ColorCode = quint32;

namespace ColorValue {

constexpr ColorCode None = 0x1FFFFFFFu;
constexpr ColorCode White = 0x00FFFFFFu;
constexpr ColorCode Black = 0x00000000u;
constexpr ColorCode Silver = 0x00C0C0C0u;
constexpr ColorCode Red = 0x000000FFu;
constexpr ColorCode Blue = 0x00FF0000u;
constexpr ColorCode Aqua = 0x00FFFF00u;

// System colour scheme entries used by the controls.
constexpr ColorCode BtnFace = 0xFF00000Fu;      // 15
constexpr ColorCode BtnShadow = 0xFF000010u;    // 16
constexpr ColorCode BtnHighlight = 0xFF000014u; // 20

constexpr ColorCode rgb(int r, int g, int b)
{
    return ColorCode(r & 0xFF) | (ColorCode(g & 0xFF) << 8) | (ColorCode(b & 0xFF) << 16);
}

constexpr bool isSystem(ColorCode c)
{
    return (c & 0xFF000000u) == 0xFF000000u;
}

// Resolves a colour value to a QColor; system entries come from the palette.
inline QColor toQColor(ColorCode c, const QPalette& palette = QPalette())
{
    if (isSystem(c)) {
        switch (c & 0xFFu) {
        case 15:
            return palette.color(QPalette::Button);
        case 16:
            return palette.color(QPalette::Dark);
        case 20:
            return palette.color(QPalette::Light);
        case 5:
            return palette.color(QPalette::Base);
        case 8:
            return palette.color(QPalette::WindowText);
        default:
            return palette.color(QPalette::Button);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline ColorCode fromQColor(const QColor& q)
{
    return rgb(q.red(), q.green(), q.blue());
}

} // namespace ColorValue
