#include "output/GridExport.h"

#include "common/AppError.h"
#include "common/NumberFormat.h"
#include "output/BiffWriter.h"
#include "output/FooterSums.h"

#include "common/FileReplacer.h"
#include "output/CsvSheet.h"
#include "output/XlsxSheet.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// What the export needs of one column, resolved once rather than per row.
struct ExportColumn {
    const GridColumn* column;
    FieldKind kind;       // of the column's own field
    FieldKind footerKind; // of the field a Sum/Count footer reads
};

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString displayText(const QVariant& value, const QString& format, QChar decimalSeparator)
{
    if (!format.isEmpty() && isNumber(value))
        return NumberFormat::display(value.toDouble(), format, decimalSeparator);
    return value.toString();
}

void writeCell(SheetSink& sink, int index, const ExportColumn& column, const QVariant& value,
               QChar decimalSeparator)
{
    if (column.kind == FieldKind::Missing || isNull(value)) {
        sink.blank(index);
        return;
    }
    bool ok = false;
    switch (column.kind) {
    case FieldKind::Integer: {
        const qlonglong integer = value.toLongLong(&ok);
        if (ok) {
            sink.integer(index, integer);
            return;
        }
        break;
    }
    case FieldKind::Float: {
        const double number = value.toDouble(&ok);
        if (ok) {
            sink.number(index, number);
            return;
        }
        break;
    }
    default:
        break;
    }
    sink.text(index, displayText(value, column.column->displayFormat, decimalSeparator));
}

void writeFooter(SheetSink& sink, int index, const ExportColumn& column, const FooterSums& sums)
{
    switch (column.column->footer) {
    case FooterKind::Sum:
    case FooterKind::Count:
        sink.number(index, sums.value(index));
        break;
    case FooterKind::StaticText:
        sink.text(index, column.column->footerText);
        break;
    case FooterKind::None:
        sink.text(index, QString());
        break;
    }
}

// The .xls face: BIFF records, each written as soon as it is built.
class BiffSink : public SheetSink {
public:
    explicit BiffSink(QIODevice& device) : m_device(device) {}
    std::int64_t maxRows() const override { return 0x10000; }    // row numbers are 16 bits
    std::int64_t maxColumns() const override { return 0x10000; } // and so are column numbers
    void begin(const GridColumns& columns) override
    {
        m_writer.emplace(m_device, int(columns.size()));
        m_writer->writeBof();
    }
    void blank(int) override { m_writer->writeBlank(); }
    void integer(int, std::int64_t value) override
    {
        // An RK cell holds 30 bits; a larger integer keeps its value as NUMBER.
        if (BiffWriter::fitsRk(value))
            m_writer->writeRk(std::int32_t(value));
        else
            m_writer->writeNumber(double(value));
    }
    void number(int, double value) override { m_writer->writeNumber(value); }
    void text(int, const QString& text) override { m_writer->writeLabel(text); }
    void endRow() override {}
    void finish() override { m_writer->writeEof(); }

private:
    QIODevice& m_device;
    std::optional<BiffWriter> m_writer;
};

// Every failure to write an export is this one operation, whatever the
// format or the step (a write, the flush, fsync, close): the writers' own name
// for it, with the path and the system's reason as the error's facts.
QString writeFailed()
{
    return QCoreApplication::translate("vedosys-cli", "Stream write error");
}

} // namespace

void writeSheet(const GridColumns& columns, const TableSource& rows, SheetSink& sink)
{
    std::vector<ExportColumn> exported;
    exported.reserve(columns.size());
    bool hasFooter = false;
    for (const GridColumn& column : columns) {
        const FieldKind kind =
            column.field.isEmpty() ? FieldKind::Missing : rows.fieldKind(column.field);
        const bool footerReads =
            column.footer == FooterKind::Sum || column.footer == FooterKind::Count;
        FieldKind footerKind = FieldKind::Missing;
        if (footerReads && !column.sumField().isEmpty())
            footerKind =
                column.sumField() == column.field ? kind : rows.fieldKind(column.sumField());
        exported.push_back({&column, kind, footerKind});
        hasFooter = hasFooter || column.footer != FooterKind::None;
    }

    const qint64 rowCount = rows.rowCount();
    if (qint64(exported.size()) > sink.maxColumns())
        throw AppError(QCoreApplication::translate("vedosys-cli",
                                                   "Too many columns for a spreadsheet file: %1")
                           .arg(exported.size()));
    if (1 + rowCount + (hasFooter ? 1 : 0) > sink.maxRows())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Too many rows for a spreadsheet file: %1")
                .arg(rowCount));

    const QString separator = QLocale::system().decimalPoint();
    const QChar decimalSeparator = separator.isEmpty() ? QLatin1Char('.') : separator.at(0);

    sink.begin(columns);
    for (int i = 0; i < int(exported.size()); ++i)
        sink.text(i, exported[size_t(i)].column->caption());
    sink.endRow();

    // A column whose footer field the source lacks keeps a footer of 0.
    FooterSums sums = FooterSums::forExport(columns);
    for (int row = 0; row < rowCount; ++row) {
        for (int i = 0; i < int(exported.size()); ++i) {
            ExportColumn& column = exported[size_t(i)];
            const GridColumn& grid = *column.column;
            const QVariant value =
                column.kind == FieldKind::Missing ? QVariant() : rows.value(row, grid.field);
            writeCell(sink, i, column, value, decimalSeparator);
            if (column.footerKind != FieldKind::Missing)
                sums.add(i,
                         grid.sumField() == grid.field ? value : rows.value(row, grid.sumField()));
        }
        sink.endRow();
    }

    if (hasFooter) {
        sink.beginFooter();
        for (int i = 0; i < int(exported.size()); ++i)
            writeFooter(sink, i, exported[size_t(i)], sums);
        sink.endRow();
    }
    sink.finish();
}

void exportGrid(const GridColumns& columns, const TableSource& rows, QIODevice& device)
{
    BiffSink sink(device);
    writeSheet(columns, rows, sink);
}

void exportGridCsv(const GridColumns& columns, const TableSource& rows, QIODevice& device)
{
    CsvSheet sink(device);
    writeSheet(columns, rows, sink);
}

void exportGrid(const GridColumns& columns, const TableSource& rows, const QString& path,
                ExportFormat format)
{
    // Written beside the target and renamed over it only when complete: a
    // failed export leaves an existing file as it was and no temporary file.
    FileReplacer file(path);
    try {
        switch (format) {
        case ExportFormat::Xls:
            exportGrid(columns, rows, file.device());
            break;
        case ExportFormat::Csv:
            exportGridCsv(columns, rows, file.device());
            break;
        case ExportFormat::Xlsx: {
            XlsxSheet sink(file.temporaryPath());
            writeSheet(columns, rows, sink);
            break;
        }
        }
        file.commit();
    } catch (const FileError& error) {
        if (error.stage() != FileError::Stage::Write)
            throw;
        throw FileError(writeFailed(), error.stage(), file.path(), error.reason());
    } catch (const AppError&) {
        // A writer that saw its device fail throws without the device's
        // facts; the file knows the system's reason.
        if (file.hasWriteError())
            throw file.writeError(writeFailed());
        throw;
    }
}
