#include "app/ScreenFont.h"

#include <QStringList>

namespace ScreenFont {

QFont song(int pixelSize)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("宋体")});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace ScreenFont
