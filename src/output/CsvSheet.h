#pragma once

#include "output/SheetSink.h"

#include <QByteArray>

class QIODevice;

// The CSV face of the export: UTF-8 with a byte-order mark (so spreadsheet
// programs take it as UTF-8), fields separated by commas, every row ended by
// CR LF, and a field quoted (its quotes doubled) when it holds a comma, a
// quote, a CR or an LF (RFC 4180).
//
// Numbers are written plainly with '.' as the decimal point, as the value the
// .xls cell holds: integers as integers, floating values in the shortest form
// that reads back to the same double (72.5, 0.1, 1e+20 as 100000000000000000000),
// never the display format's rounding. Empty cells are empty fields. A text
// cell that begins with =, +, -, @, TAB or CR gets a leading apostrophe, so a
// spreadsheet takes it as text and never runs it as a formula.
// Rows are written as they end; a failed write throws AppError("Stream write error").
class CsvSheet : public SheetSink {
public:
    explicit CsvSheet(QIODevice& device) : m_device(device) {}

    std::int64_t maxRows() const override;
    std::int64_t maxColumns() const override;
    void begin(const GridColumns& columns) override;
    void blank(int column) override;
    void integer(int column, std::int64_t value) override;
    void number(int column, double value) override;
    void text(int column, const QString& text) override;
    void endRow() override;
    void finish() override;

private:
    void field(int column, const QByteArray& bytes);
    void put(const QByteArray& bytes);

    QIODevice& m_device;
    QByteArray m_row; // the row being built
};
