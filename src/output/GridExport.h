#pragma once

#include "output/ExportFormat.h"
#include "output/SheetSink.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QString>

class QIODevice;

// Writes a grid - title row, one row per data row, and a footer row when any
// column has a footer - as a spreadsheet file: a bare BIFF worksheet (.xls,
// the default), an Office Open XML workbook (.xlsx) or UTF-8 CSV.
//
// Cells: a missing field or a null value gives an empty cell (BLANK); an
// integer field an integer (RK, or NUMBER when the value lies outside the RK
// range); a floating field a number with the full value; anything else text
// (LABEL) with the display text (the column's display format applied to
// numbers). Footers: Sum and Count give a number, the ten-thousandths
// accumulator; other kinds the static text or an empty text.
//
// Errors are thrown as AppError. A source with more rows than the format
// holds (65,536 for .xls, title and footer included) is refused before
// anything is written.

// Creates or replaces the file at `path` through FileReplacer: an existing
// file changes only when the export is complete, and a target that is not a
// regular file is refused. A failed write, flush, fsync or close throws
// FileError at Stage::Write with `path`, the system's reason and the message
// "Stream write error"; a refused or uncreatable target FileError at
// Stage::Create, a failed rename at Stage::Replace. The facts are the
// callers' to word: the window's box and the command line each say it their
// own way.
void exportGrid(const GridColumns& columns, const TableSource& rows, const QString& path,
                ExportFormat format = ExportFormat::Xls);

// Streams the .xls worksheet to an open device.
void exportGrid(const GridColumns& columns, const TableSource& rows, QIODevice& device);
// Streams the CSV text to an open device.
void exportGridCsv(const GridColumns& columns, const TableSource& rows, QIODevice& device);

// The walk every format shares; see SheetSink.
void writeSheet(const GridColumns& columns, const TableSource& rows, SheetSink& sink);
