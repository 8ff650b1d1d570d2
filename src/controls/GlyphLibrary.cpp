#include "controls/GlyphLibrary.h"

#include "common/AppError.h"
#include "glyph/GlyphDib.h"

#include <QFile>

// Resources compiled into a static library are not registered by themselves:
// nothing references their initialiser, so the linker drops it unless it is
// called. Q_INIT_RESOURCE must be used outside any namespace.
static void initGlyphResources()
{
    Q_INIT_RESOURCE(glyphs);
}

namespace {
QString& rootPath()
{
    static QString path = QStringLiteral(":/glyphs/");
    return path;
}
} // namespace

void GlyphLibrary::ensureRegistered()
{
    static const bool registered = [] {
        initGlyphResources();
        return true;
    }();
    Q_UNUSED(registered);
}

QString GlyphLibrary::root()
{
    return rootPath();
}

void GlyphLibrary::setRoot(const QString& root)
{
    rootPath() = root;
}

QByteArray GlyphLibrary::rawData(const QString& name)
{
    ensureRegistered();
    if (name.isEmpty())
        return {};
    QFile file(rootPath() + name.toUpper());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage GlyphLibrary::load(const QString& name)
{
    QImage image = GlyphDib::decode(rawData(name));
    if (image.isNull())
        throw AppError(QStringLiteral("Resource %1 not found").arg(name));
    return image;
}
