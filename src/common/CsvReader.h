#pragma once

#include "common/TextDecoding.h"

#include <QString>
#include <QStringList>
#include <functional>

// Reads an RFC 4180 CSV file: fields separated by commas, quoted fields may
// hold commas, doubled quotes and line breaks. Lines end in LF, CRLF or a
// lone CR; a CR inside a quoted field is kept as text. The file is UTF-8 (a
// byte-order mark is skipped) or GB18030, as asked or detected; bytes that do
// not decode are refused, never replaced, and so is a byte-order mark anywhere
// after the start (two files joined into one).
// Each record is handed to `onRecord` with its 1-based starting line.
// Errors are AppErrors of the form "<file>:<line>: <reason>".
namespace CsvReader {

// Returns the encoding the file was read as.
TextDecoding::Encoding
read(const QString& path, TextDecoding::Encoding encoding,
     const std::function<void(const QStringList& record, int line)>& onRecord);

} // namespace CsvReader
