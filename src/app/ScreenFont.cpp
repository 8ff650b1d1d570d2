/*
 * Builds the window font afresh on each call, asking the primary screen whether antialiasing is to
 * be switched off.
 */
#include "app/ScreenFont.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace ScreenFont {

namespace {

bool unscaledScreen()
{
    // No primary screen counts as unscaled, so the pointer is tested before the ratio is read.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return !screen || screen->devicePixelRatio() <= 1.0;
}

} // namespace

QFont song(int pixelSize)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("宋体")});
    font.setPixelSize(pixelSize);
    if (unscaledScreen())
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace ScreenFont
