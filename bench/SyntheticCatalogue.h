#pragma once

#include <QString>

// A generated catalogue of realistic shape for the benchmarks: Chinese titles,
// codes like "3-1207", prices as numbers, and remarks that are mostly short but
// every fifth one several hundred characters long with line breaks. The rows
// are a pure function of their index, so every run sees the same data.
namespace SyntheticCatalogue {

// The password the generated databases are keyed with.
QString password();

// Share of titles that contain containsKeyword(), in percent.
constexpr int ContainsPercent = 30;
// A title fragment found in ContainsPercent% of the rows.
QString containsKeyword();

// The 报刊代号 of row `row` (0-based); unique within a table.
QString code(int row);

// Writes DIR/POST.csv, DIR/NOPOST.csv and DIR/POSTFOREIGN.csv with the given
// row counts, in the CSV form the catalogue builder reads.
void writeCsv(const QString& dir, const int rows[3]);

// Writes the CSV files into DIR/csv and builds DIR/vedosys.gdb from them
// through the real catalogue builder. Throws AppError on failure.
void build(const QString& dir, const int rows[3]);

} // namespace SyntheticCatalogue
