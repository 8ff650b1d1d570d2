#pragma once

#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QString>

class QIODevice;

// Writes a grid - title row, one row per data row, and a footer row when any
// column has a footer - as a bare BIFF worksheet.
//
// Cells: a missing field or a null value gives BLANK; an integer field RK (a
// NUMBER when the value lies outside the RK range); a floating field NUMBER
// with the full value; anything else LABEL with the display text (the column's
// display format applied to numbers). Footers: Sum and Count give NUMBER of
// the ten-thousandths accumulator, other kinds a LABEL with the static text
// or an empty one.
//
// Errors are thrown as AppError. The format holds at most 65,536 rows, so a
// source with more rows than that (title and footer included) is refused
// before anything is written.

// Creates or replaces the file at `path`. The file is written under a
// temporary name in the same folder and takes the chosen name only when the
// export is complete: a failed export leaves an existing file as it was and
// no half-written file behind.
void exportGrid(const GridColumns& columns, const TableSource& rows, const QString& path);

// Streams the worksheet to an open device.
void exportGrid(const GridColumns& columns, const TableSource& rows, QIODevice& device);
