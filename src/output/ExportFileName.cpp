#include "output/ExportFileName.h"

#include <QTextBoundaryFinder>

namespace {

bool refused(QChar c)
{
    const char16_t u = c.unicode();
    // '/' separates folders and NUL ends a name; control characters (C0, DEL,
    // C1) are allowed by most file systems but make names that cannot be
    // typed or shown, so they go too.
    return u == u'/' || u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

QString cleaned(QString text)
{
    for (QChar& c : text) {
        if (refused(c))
            c = QLatin1Char('_');
    }
    return text;
}

int utf8Bytes(const QString& text)
{
    return int(text.toUtf8().size());
}

// The longest start of `text` that fits in `bytes` bytes of UTF-8 and ends on
// a boundary between user-perceived characters (so neither a surrogate pair
// nor a letter with its combining marks is split).
QString fitted(const QString& text, int bytes)
{
    if (utf8Bytes(text) <= bytes)
        return text;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0;
         next = boundaries.toNextBoundary()) {
        if (utf8Bytes(text.left(next)) > bytes)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace

namespace ExportFileName {

QString propose(const QString& customerLine, const QString& kindLabel, const QString& extension)
{
    QString suffix = cleaned(kindLabel);
    const QString ext =
        cleaned(extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension);
    if (!ext.isEmpty())
        suffix += QLatin1Char('.') + ext;
    // The suffix alone never nears the limit with our labels; should it, its
    // start gives way before the extension does.
    if (utf8Bytes(suffix) > MaxBytes) {
        const QString tail = ext.isEmpty() ? QString() : QLatin1Char('.') + ext;
        return fitted(cleaned(kindLabel), MaxBytes - utf8Bytes(tail)) + tail;
    }
    return fitted(cleaned(customerLine), MaxBytes - utf8Bytes(suffix)) + suffix;
}

} // namespace ExportFileName
