#pragma once

#include <QString>
#include <QStringList>

// The spreadsheet file types the order list is exported to.
enum class ExportFormat { Xls, Xlsx, Csv };

namespace ExportFilters {
// Save dialog filters, .xls first: it stays the default type.
inline const QString xls = QStringLiteral("xls (*.xls)");
inline const QString xlsx = QStringLiteral("Excel 工作簿 (*.xlsx)");
inline const QString csv = QStringLiteral("CSV UTF-8 (*.csv)");

inline QStringList all()
{
    return {xls, xlsx, csv};
}
} // namespace ExportFilters

// The extension of a format, without the dot ("xls", "xlsx", "csv").
QString extensionOf(ExportFormat format);

// The type a file is written as: the typed extension where it names one of
// the three (.xls, .xlsx, .csv, in any case), else the chosen filter's type
// (an unknown filter counts as .xls).
ExportFormat formatForPath(const QString& path, const QString& chosenFilter);

// `path` as it is when it ends in one of the three extensions, else with the
// format's extension appended ("orders" -> "orders.csv", "a.txt" -> "a.txt.csv").
QString pathForFormat(const QString& path, ExportFormat format);
