#pragma once

#include <QString>
#include <QVariant>
#include <vector>

// The cells of a spreadsheet this program exported, read back as untrusted
// input: each reader takes exactly what our writers produce and refuses
// anything else with the file, the place and the reason (AppError of the form
// "<file>:<row>: <reason>", or "<file>: <reason>" for the file as a whole).
// A cell is a QString, a double, or null (empty).
namespace SheetCells {

using Row = std::vector<QVariant>;
using Rows = std::vector<Row>;

// Files larger than this are refused before they are read.
constexpr qint64 maxFileBytes = qint64(64) * 1024 * 1024;

// What a list may hold, past which it is refused with the bound named: the
// worksheet of an .xlsx unpacked, the cells that hold something, and the
// characters of one cell.
constexpr quint32 maxSheetBytes = 64u << 20;
constexpr qint64 maxCells = 1'000'000;
constexpr int maxCellText = 1000;

// A bare BIFF worksheet as BiffWriter streams it: BOF, then LABEL (code page
// 936), NUMBER, RK and BLANK cells, then EOF.
Rows readXls(const QString& path, const QByteArray& bytes);
// The first worksheet of an .xlsx workbook with inline strings and numbers.
Rows readXlsx(const QString& path, const QByteArray& bytes);
// A CSV file as CsvSheet writes it (UTF-8); every cell is text, and the
// apostrophe CsvSheet puts before a text that a spreadsheet would take as a
// formula is removed again.
Rows readCsv(const QString& path);

} // namespace SheetCells
