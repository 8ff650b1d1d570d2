#include "print/PrintFonts.h"

#include <QStringList>
#include <cmath>

namespace PrintFonts {

void registerSubstitutes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // AR PL UMing first: text drawn in it comes back exact from PDF text
    // extraction, which Noto CJK's subset encoding does not.
    const QStringList song{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    // Where Tahoma is still asked for (the printer setup's font box), the
    // screen shows DejaVu Sans and falls to UMing for Chinese.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("AR PL UMing CN")});
}

QFont gridFont()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    return font;
}

QFont pageFont(const QFont& font)
{
    // Tahoma stands for DejaVu Sans, which has no Chinese: a header line of
    // Chinese with an address or a telephone number would come out in two
    // fonts, the digits in one and the characters in the other. Pages are
    // Chinese text, so a font the system lacks is printed in the page's own
    // family, which has Latin letters and digits too.
    if (font.family() == QLatin1String("Tahoma")) {
        QFont page = font;
        page.setFamily(gridFont().family());
        return page;
    }
    return font;
}

QFont atResolution(const QFont& font, qreal dpi, qreal scale)
{
    QFont result = pageFont(font);
    // Pages are drawn antialiased whatever the screen font says: a font that
    // leaves this open takes it from the painter's device, and the windows'
    // font is drawn without antialiasing on unscaled screens.
    result.setStyleStrategy(QFont::PreferDefault);
    qreal points = font.pointSizeF();
    if (points <= 0) // a pixel-sized font: pixels are taken as 96-dpi screen pixels
        points = font.pixelSize() * 72.0 / 96.0;
    // Fonts below one device pixel are not drawn; keep at least that.
    result.setPixelSize(std::max(1, int(std::lround(points * dpi / 72.0 * scale))));
    return result;
}

} // namespace PrintFonts
