#pragma once

#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QString>
#include <cstdint>
#include <vector>

// One spreadsheet file format as the grid export feeds it: the export walks
// the title row, the data rows and the footer row once and hands every cell
// over already typed, so each format holds the same cells and the same
// footer sums. Cells come left to right; endRow() closes each row.
class SheetSink {
public:
    virtual ~SheetSink() = default;

    // Largest number of rows (title and footer included) and columns the
    // format holds; checked before anything is written.
    virtual std::int64_t maxRows() const = 0;
    virtual std::int64_t maxColumns() const = 0;

    // `columns` stays valid until finish(); the sink may read their display
    // formats.
    virtual void begin(const GridColumns& columns) = 0;
    virtual void blank(int column) = 0;
    // A value of an integer field.
    virtual void integer(int column, std::int64_t value) = 0;
    // A value of a floating field (full value, no display format applied), or
    // a footer's sum or count.
    virtual void number(int column, double value) = 0;
    virtual void text(int column, const QString& text) = 0;
    virtual void endRow() = 0;
    // Called before the footer row's cells.
    virtual void beginFooter() {}
    virtual void finish() = 0;
};
