#include "common/CsvReader.h"

#include "common/AppError.h"
#include "common/LocalPath.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace CsvReader {
namespace {

// 1-based line of a byte offset; a line ends in LF, CRLF or a lone CR. The
// bytes CR and LF never occur inside a multi-byte UTF-8 or GB18030 character.
int lineAt(const QByteArray& bytes, qsizetype offset)
{
    int line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

QString decodeError(const QString& path, const QByteArray& bytes, TextDecoding::Encoding asked,
                    const TextDecoding::Decoded& d)
{
    const QString where = QStringLiteral("%1:%2: ").arg(path).arg(lineAt(bytes, d.badOffset));
    const QString byte = QStringLiteral("0x") + QString::number(uchar(bytes[d.badOffset]), 16)
                                                    .toUpper()
                                                    .rightJustified(2, QLatin1Char('0'));
    switch (asked) {
    case TextDecoding::Encoding::Utf8:
        return where + QCoreApplication::translate(
                           "vedosys-cli", "invalid UTF-8 (byte %1); the file seems not to be UTF-8 "
                                          "(for GB18030 or GBK give --encoding gb18030)")
                           .arg(byte);
    case TextDecoding::Encoding::Gb18030:
        return where +
               QCoreApplication::translate(
                   "vedosys-cli", "invalid GB18030 (byte %1); the file seems not to be GB18030")
                   .arg(byte);
    case TextDecoding::Encoding::Detect:
        break;
    }
    return where + QCoreApplication::translate(
                       "vedosys-cli", "invalid UTF-8 (byte %1); the file seems not to be UTF-8, "
                                      "and it does not read as GB18030 either")
                       .arg(byte);
}

} // namespace

TextDecoding::Encoding read(const QString& path, TextDecoding::Encoding encoding,
                            const std::function<void(const QStringList&, int)>& onRecord)
{
    QFile file;
    if (const int error = LocalPath::openForReading(file, path))
        throw AppError(QCoreApplication::translate("vedosys-cli", "%1: cannot open: %2")
                           .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(QCoreApplication::translate("vedosys-cli", "%1: cannot read: %2")
                           .arg(path, file.errorString()));
    const TextDecoding::Decoded decoded = TextDecoding::decode(bytes, encoding);
    if (!decoded.ok)
        throw AppError(decodeError(path, bytes, encoding, decoded));
    const QString& text = decoded.text;

    QStringList record;
    QString field;
    bool inQuotes = false;
    bool fieldWasQuoted = false;
    int line = 1;
    int recordLine = 1;
    const int n = int(text.size());
    auto endRecord = [&]() {
        record << field;
        field.clear();
        fieldWasQuoted = false;
        // A blank line is no record.
        if (!(record.size() == 1 && record.first().isEmpty()))
            onRecord(record, recordLine);
        record.clear();
    };
    auto isLoneCr = [&](int i) {
        return text.at(i) == QLatin1Char('\r') &&
               (i + 1 >= n || text.at(i + 1) != QLatin1Char('\n'));
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // The file's own byte-order mark is gone already; another one is
        // where files were joined, usually at a line's start. Kept, it would
        // sit invisibly inside a code or title that then no exact search
        // finds, so the file is refused and the line named.
        if (c == QChar(0xFEFF))
            throw AppError(QCoreApplication::translate(
                               "vedosys-cli", "%1:%2: byte-order mark (U+FEFF) inside the file, "
                                              "where files were joined; remove it")
                               .arg(path)
                               .arg(line));
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // Line breaks inside quotes are text, whichever form they take.
                if (c == QLatin1Char('\n') || isLoneCr(i))
                    ++line;
                field.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (!field.isEmpty() || fieldWasQuoted)
                throw AppError(QCoreApplication::translate("vedosys-cli",
                                                           "%1:%2: quote inside an unquoted field")
                                   .arg(path)
                                   .arg(line));
            inQuotes = true;
            fieldWasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            fieldWasQuoted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CRLF is one line end: its LF is skipped here. A lone CR ends the
            // line as old Mac files have it.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            recordLine = line;
        } else {
            if (fieldWasQuoted)
                throw AppError(
                    QCoreApplication::translate("vedosys-cli", "%1:%2: text after a closing quote")
                        .arg(path)
                        .arg(line));
            field.append(c);
        }
    }
    if (inQuotes)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "%1:%2: unterminated quoted field")
                .arg(path)
                .arg(recordLine));
    if (!field.isEmpty() || !record.isEmpty() || fieldWasQuoted)
        endRecord();
    return decoded.used;
}

} // namespace CsvReader
