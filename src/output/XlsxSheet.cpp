#include "output/XlsxSheet.h"

#include "common/FileError.h"
#include "common/LocalPath.h"

#include "output/ZipReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>
#include <xlsxwriter.h>

namespace {

// The library reports its own error codes; errno, where it is set, holds the
// system's reason behind them (e.g. "File too large").
FileError streamWriteError(const QByteArray& path, int error, int systemError)
{
    const QString reason = systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError))
                                            : QString::fromUtf8(lxw_strerror(lxw_error(error)));
    return FileError(QCoreApplication::translate("vedosys-cli", "Stream write error"),
                     FileError::Stage::Write, QFile::decodeName(path), reason);
}

// The library does not check the writes of its temporary files: a full
// temporary folder gives a sound archive around a cut-short worksheet. So
// the finished file is read back: every part must be whole XML (size and CRC
// right, no element left open) and the worksheet must hold every row that
// had cells, ending at the last of them.
bool archiveComplete(const QByteArray& path, int rowsWithCells, std::uint32_t lastRow)
{
    QFile file; // by the name's bytes, which need not be UTF-8
    ZipReader zip;
    if (LocalPath::openForReading(file, LocalPath::decode(path)) != 0 || !zip.open(file.readAll()))
        return false;
    const QString sheetName = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!zip.names().contains(sheetName))
        return false;
    for (const QString& name : zip.names()) {
        QByteArray content;
        if (!zip.read(name, content))
            return false;
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
            continue;
        QXmlStreamReader xml(content);
        int rows = 0;
        std::uint32_t last = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("row")) {
                ++rows;
                last = xml.attributes().value(QLatin1String("r")).toUInt();
            }
        }
        if (xml.hasError())
            return false;
        if (name == sheetName && (rows != rowsWithCells || (rows > 0 && last != lastRow + 1)))
            return false;
    }
    return true;
}

} // namespace

XlsxSheet::XlsxSheet(const QString& path) : m_path(QFile::encodeName(path))
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(m_path.constData(), &options);
    if (m_workbook)
        m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    if (!m_sheet) // the library could not make its temporary storage
        throw streamWriteError(m_path, LXW_ERROR_CREATING_TMPFILE, errno);
}

XlsxSheet::~XlsxSheet()
{
    // Not finished: drop the workbook without writing the file.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

std::int64_t XlsxSheet::maxRows() const
{
    return LXW_ROW_MAX;
}

std::int64_t XlsxSheet::maxColumns() const
{
    return LXW_COL_MAX;
}

void XlsxSheet::begin(const GridColumns& columns)
{
    m_formats.assign(columns.size(), nullptr);
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString& pattern = columns[i].displayFormat;
        if (pattern.isEmpty())
            continue;
        // One format per distinct pattern would do; the order grid has one.
        lxw_format* format = workbook_add_format(m_workbook);
        format_set_num_format(format, pattern.toUtf8().constData());
        m_formats[i] = format;
    }
}

void XlsxSheet::blank(int) {}

void XlsxSheet::integer(int column, std::int64_t value)
{
    check(worksheet_write_number(m_sheet, m_row, lxw_col_t(column), double(value), nullptr),
          column);
}

void XlsxSheet::number(int column, double value)
{
    lxw_format* format = m_footer ? nullptr : m_formats[size_t(column)];
    check(worksheet_write_number(m_sheet, m_row, lxw_col_t(column), value, format), column);
}

void XlsxSheet::text(int column, const QString& text)
{
    if (text.isEmpty())
        return; // an empty text is an empty cell, as the .xls reader shows it
    check(worksheet_write_string(m_sheet, m_row, lxw_col_t(column), text.toUtf8().constData(),
                                 nullptr),
          column);
}

void XlsxSheet::endRow()
{
    if (m_rowHasCells) {
        ++m_rowsWithCells;
        m_lastRowWithCells = m_row;
    }
    m_rowHasCells = false;
    ++m_row;
}

void XlsxSheet::beginFooter()
{
    m_footer = true;
}

void XlsxSheet::finish()
{
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr; // workbook_close() frees it, whatever it returns
    errno = 0;
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw streamWriteError(m_path, error, errno);
    if (!archiveComplete(m_path, m_rowsWithCells, m_lastRowWithCells))
        throw FileError(
            QCoreApplication::translate("vedosys-cli", "Stream write error"),
            FileError::Stage::Write, QFile::decodeName(m_path),
            QCoreApplication::translate("vedosys-cli", "The file was not written completely"));
}

void XlsxSheet::check(int error, int column)
{
    if (error == LXW_NO_ERROR) {
        m_rowHasCells = true;
        return;
    }
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw AppError(
            QCoreApplication::translate("vedosys-cli",
                                        "Text too long for a spreadsheet cell (row %1, column %2)")
                .arg(m_row)
                .arg(column));
    throw streamWriteError(m_path, error, errno);
}
