/*
 * Tells a finished PDF from a truncated one by following the offset in its tail back to the
 * cross-reference table.
 */
#include "print/PdfFile.h"

#include <QFile>
#include <QRegularExpression>

bool PdfFile::isComplete(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // A file shorter than 1024 bytes is read whole, which keeps the seek position from going
    // negative.
    const qint64 tailSize = qMin<qint64>(size, 1024);
    if (!file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    static const QRegularExpression end(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch m = end.match(QString::fromLatin1(tail));
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const qint64 offset = m.captured(1).toLongLong(&ok);
    // Digits too large for the integer clear ok.
    if (!ok || offset < 0 || offset + 4 > size || !file.seek(offset))
        return false;
    return file.read(4) == QByteArrayLiteral("xref");
}
