#include "output/ExportFormat.h"

#include <optional>

namespace {

std::optional<ExportFormat> formatOfExtension(const QString& path)
{
    // Only the file name counts: "a.csv/orders" has no extension.
    const QString name = path.section(QLatin1Char('/'), -1);
    const QString suffix = name.section(QLatin1Char('.'), -1).toLower();
    if (!name.contains(QLatin1Char('.')))
        return std::nullopt;
    if (suffix == QLatin1String("xls"))
        return ExportFormat::Xls;
    if (suffix == QLatin1String("xlsx"))
        return ExportFormat::Xlsx;
    if (suffix == QLatin1String("csv"))
        return ExportFormat::Csv;
    return std::nullopt;
}

} // namespace

QString extensionOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Xlsx:
        return QStringLiteral("xlsx");
    case ExportFormat::Csv:
        return QStringLiteral("csv");
    case ExportFormat::Xls:
        break;
    }
    return QStringLiteral("xls");
}

ExportFormat formatForPath(const QString& path, const QString& chosenFilter)
{
    if (const auto typed = formatOfExtension(path))
        return *typed;
    if (chosenFilter == ExportFilters::xlsx)
        return ExportFormat::Xlsx;
    if (chosenFilter == ExportFilters::csv)
        return ExportFormat::Csv;
    return ExportFormat::Xls;
}

QString pathForFormat(const QString& path, ExportFormat format)
{
    if (formatOfExtension(path) || path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path; // a folder name stays as it is, to be refused as one
    // "orders." gets "csv", not ".csv": no name of two dots in a row.
    return path + (path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) +
           extensionOf(format);
}
