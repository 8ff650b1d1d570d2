#pragma once

#include "output/SheetSink.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// The .xlsx face of the export, written by libxlsxwriter into the file named
// at construction (the library creates it by name at finish(); FileReplacer
// hands over a path through its private folder's descriptor, which nobody
// else can redirect). One worksheet, rows streamed in order (the library's
// constant-memory mode, so memory does not grow with the rows; text goes in
// as inline strings).
//
// Numbers are numbers: integers and floating values as the .xls cell holds
// them; a floating column with a display format such as "0.00" shows its
// cells with that number format, the footer's sums in the general format, as
// the grid shows them. Empty cells are not written.
//
// finish() closes the workbook, which writes the file, and reads the file
// back to check that it is complete: the library does not check the writes
// of its own temporary files. Errors: AppError("Stream write error") when the file
// cannot be written, AppError for a text beyond the format's 32,767
// characters.
class XlsxSheet : public SheetSink {
public:
    explicit XlsxSheet(const QString& path);
    ~XlsxSheet() override;
    XlsxSheet(const XlsxSheet&) = delete;
    XlsxSheet& operator=(const XlsxSheet&) = delete;

    std::int64_t maxRows() const override;
    std::int64_t maxColumns() const override;
    void begin(const GridColumns& columns) override;
    void blank(int column) override;
    void integer(int column, std::int64_t value) override;
    void number(int column, double value) override;
    void text(int column, const QString& text) override;
    void endRow() override;
    void beginFooter() override;
    void finish() override;

private:
    // Throws for a failed cell write; notes that the row has a cell.
    void check(int error, int column);

    QByteArray m_path;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::vector<lxw_format*> m_formats; // per column; null: general
    std::uint32_t m_row = 0;
    bool m_rowHasCells = false;
    int m_rowsWithCells = 0;
    std::uint32_t m_lastRowWithCells = 0;
    bool m_footer = false;
};
