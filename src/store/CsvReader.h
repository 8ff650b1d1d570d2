#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Reads an RFC 4180 CSV file in UTF-8 (a BOM is skipped): fields separated by
// commas, quoted fields may hold commas, doubled quotes and line breaks.
// Each record is handed to `onRecord` with its 1-based starting line.
// Errors are AppErrors of the form "<file>:<line>: <reason>".
namespace CsvReader {

void read(const QString& path, const std::function<void(const QStringList& record, int line)>& onRecord);

} // namespace CsvReader
