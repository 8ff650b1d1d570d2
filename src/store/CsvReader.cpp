#include "store/CsvReader.h"

#include "common/AppError.h"

#include <QFile>

namespace CsvReader {

void read(const QString& path, const std::function<void(const QStringList&, int)>& onRecord)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1: cannot open: %2").arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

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
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field.append(c);
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (!field.isEmpty() || fieldWasQuoted)
                throw AppError(QStringLiteral("%1:%2: quote inside an unquoted field").arg(path).arg(line));
            inQuotes = true;
            fieldWasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            fieldWasQuoted = false;
        } else if (c == QLatin1Char('\r')) {
            // CRLF line ends: the LF ends the record.
        } else if (c == QLatin1Char('\n')) {
            endRecord();
            ++line;
            recordLine = line;
        } else {
            if (fieldWasQuoted)
                throw AppError(QStringLiteral("%1:%2: text after a closing quote").arg(path).arg(line));
            field.append(c);
        }
    }
    if (inQuotes)
        throw AppError(QStringLiteral("%1:%2: unterminated quoted field").arg(path).arg(recordLine));
    if (!field.isEmpty() || !record.isEmpty() || fieldWasQuoted)
        endRecord();
}

} // namespace CsvReader
