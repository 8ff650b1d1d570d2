#include "output/GridExport.h"

#include "common/AppError.h"
#include "common/NumberFormat.h"
#include "output/BiffWriter.h"
#include "output/FooterSum.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <vector>

namespace {

constexpr qint64 maxRows = 0x10000;    // row numbers are 16 bits
constexpr qint64 maxColumns = 0x10000; // and so are column numbers

// What the export needs of one column, resolved once rather than per row.
struct ExportColumn {
    const GridColumn* column;
    FieldKind kind;       // of the column's own field
    FieldKind footerKind; // of the field a Sum/Count footer reads
    std::int64_t accumulator = 0;
};

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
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

void writeCell(BiffWriter& writer, const ExportColumn& column, const QVariant& value,
               QChar decimalSeparator)
{
    if (column.kind == FieldKind::Missing || isNull(value)) {
        writer.writeBlank();
        return;
    }
    bool ok = false;
    switch (column.kind) {
    case FieldKind::Integer: {
        const qlonglong integer = value.toLongLong(&ok);
        if (ok && BiffWriter::fitsRk(integer)) {
            writer.writeRk(std::int32_t(integer));
            return;
        }
        // An RK cell holds 30 bits; a larger integer keeps its value as NUMBER.
        if (ok) {
            writer.writeNumber(double(integer));
            return;
        }
        break;
    }
    case FieldKind::Float: {
        const double number = value.toDouble(&ok);
        if (ok) {
            writer.writeNumber(number);
            return;
        }
        break;
    }
    default:
        break;
    }
    writer.writeLabel(displayText(value, column.column->displayFormat, decimalSeparator));
}

void accumulate(ExportColumn& column, const QVariant& value)
{
    if (column.footerKind == FieldKind::Missing)
        return;
    if (column.column->footer == FooterKind::Count) {
        column.accumulator = FooterSum::addCount(column.accumulator);
    } else if (column.column->footer == FooterKind::Sum && !isNull(value)) {
        const double number = value.toDouble();
        // Keep the rounded sum inside 64 bits (and finite) before converting.
        const double next = double(column.accumulator) + number * 10000.0;
        if (!std::isfinite(next) || std::fabs(next) >= 9.2e18)
            throw AppError(QStringLiteral("Footer sum of \"%1\" out of range")
                               .arg(column.column->caption()));
        column.accumulator = FooterSum::add(column.accumulator, number);
    }
}

void writeFooter(BiffWriter& writer, const ExportColumn& column)
{
    switch (column.column->footer) {
    case FooterKind::Sum:
    case FooterKind::Count:
        writer.writeNumber(FooterSum::value(column.accumulator));
        break;
    case FooterKind::StaticText:
        writer.writeLabel(column.column->footerText);
        break;
    case FooterKind::None:
        writer.writeLabel(QString());
        break;
    }
}

} // namespace

void exportGrid(const GridColumns& columns, const TableSource& rows, QIODevice& device)
{
    std::vector<ExportColumn> exported;
    exported.reserve(columns.size());
    bool hasFooter = false;
    for (const GridColumn& column : columns) {
        const FieldKind kind = column.field.isEmpty() ? FieldKind::Missing
                                                      : rows.fieldKind(column.field);
        const bool footerReads = column.footer == FooterKind::Sum || column.footer == FooterKind::Count;
        FieldKind footerKind = FieldKind::Missing;
        if (footerReads && !column.sumField().isEmpty())
            footerKind = column.sumField() == column.field ? kind : rows.fieldKind(column.sumField());
        exported.push_back({&column, kind, footerKind});
        hasFooter = hasFooter || column.footer != FooterKind::None;
    }

    const qint64 rowCount = rows.rowCount();
    if (qint64(exported.size()) > maxColumns)
        throw AppError(QStringLiteral("Too many columns for a spreadsheet file: %1").arg(exported.size()));
    if (1 + rowCount + (hasFooter ? 1 : 0) > maxRows)
        throw AppError(QStringLiteral("Too many rows for a spreadsheet file: %1").arg(rowCount));

    const QString separator = QLocale::system().decimalPoint();
    const QChar decimalSeparator = separator.isEmpty() ? QLatin1Char('.') : separator.at(0);

    BiffWriter writer(device, int(exported.size()));
    writer.writeBof();
    for (const ExportColumn& column : exported)
        writer.writeLabel(column.column->caption());

    for (int row = 0; row < rowCount; ++row) {
        for (ExportColumn& column : exported) {
            const GridColumn& grid = *column.column;
            const QVariant value =
                column.kind == FieldKind::Missing ? QVariant() : rows.value(row, grid.field);
            writeCell(writer, column, value, decimalSeparator);
            if (column.footerKind != FieldKind::Missing)
                accumulate(column, grid.sumField() == grid.field ? value
                                                                 : rows.value(row, grid.sumField()));
        }
    }

    if (hasFooter) {
        for (const ExportColumn& column : exported)
            writeFooter(writer, column);
    }
    writer.writeEof();
}

void exportGrid(const GridColumns& columns, const TableSource& rows, const QString& path)
{
    const auto cannotCreate = [&](const QString& reason) {
        return AppError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), reason));
    };
    // QSaveFile would accept an empty name and only fail at commit().
    if (path.isEmpty())
        throw cannotCreate(QString::fromLocal8Bit(std::strerror(ENOENT)));

    // QSaveFile writes beside the target and renames over it on commit(); if
    // anything throws before that, its destructor removes the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotCreate(file.errorString());
    exportGrid(columns, rows, static_cast<QIODevice&>(file));
    // Buffered data reaches the disk only here, so a full disk shows up here;
    // a failed rename over the target is reported like a failed creation.
    if (!file.commit()) {
        if (file.error() == QFileDevice::WriteError)
            throw AppError(QStringLiteral("Stream write error"));
        throw cannotCreate(file.errorString());
    }
}
