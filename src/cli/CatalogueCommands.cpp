#include "catalogue/CatalogueImport.h"
#include "catalogue/CatalogueSearch.h"
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "common/AppError.h"
#include "common/Settings.h"
#include "store/CatalogueBuilder.h"
#include "store/CatalogueUpdate.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QDir>
#include <QFileInfo>

namespace CliCommands {

namespace {

// --encoding, when given: utf-8 or gb18030 (gbk reads as gb18030).
TextDecoding::Encoding encodingOption(const CliArgs& a)
{
    TextDecoding::Encoding e = TextDecoding::Encoding::Detect;
    const QString name = a.options.value(QStringLiteral("encoding"));
    if (!name.isNull() && !TextDecoding::parseName(name, &e))
        throw AppError(QStringLiteral("--encoding must be utf-8 or gb18030, not '%1'").arg(name));
    return e;
}

void printEncodings(const QString& catalogueDir, const CatalogueBuilder::Result& result,
                    TextDecoding::Encoding asked, QTextStream& out)
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        const TextDecoding::Encoding used = result.encodings[kind];
        out << CatalogueBuilder::csvPath(catalogueDir, kind) << ": read as "
            << TextDecoding::name(used);
        // The remark is for a fallback only. When the user asked for gb18030, nothing was
        // detected, and the line just names the encoding.
        if (asked == TextDecoding::Encoding::Detect && used == TextDecoding::Encoding::Gb18030)
            out << " (not valid UTF-8)";
        out << '\n';
    }
}

// The three kinds are written out by index here, unlike the loop in printEncodings(), so another
// kind would need a change to the text as well. Each arg() fills the lowest marker still open,
// which makes the order of the calls the order in the text.
QString rowCounts(const CatalogueBuilder::Result& result)
{
    return QStringLiteral("%1 %2 rows, %3 %4 rows, %5 %6 rows")
        .arg(Kind::table(0))
        .arg(result.rows[0])
        .arg(Kind::table(1))
        .arg(result.rows[1])
        .arg(Kind::table(2))
        .arg(result.rows[2]);
}

// Fifteen significant digits hide binary rounding noise and add no trailing zeros: 12.5 prints as
// "12.5", 360 as "360", and a sum stored as 0.30000000000000004 as "0.3".
QString money(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

int makedb(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const CliArgs a = CliArgs::parse(
        args, {QStringLiteral("catalogue"), QStringLiteral("out"), QStringLiteral("encoding")},
        {QStringLiteral("force")});
    const TextDecoding::Encoding encoding = encodingOption(a);
    const Settings settings = Settings::load();
    if (settings.databasePassword.isEmpty()) {
        err << "vedosys-cli: no database password in the settings (vedosys.ini)\n";
        return 2;
    }
    const QString catalogueDir = a.require(QStringLiteral("catalogue"));
    const auto result = CatalogueBuilder::build(
        catalogueDir, a.require(QStringLiteral("out")), settings.databasePassword,
        a.flags.contains(QStringLiteral("force")), CatalogueImport::options(encoding));
    printEncodings(catalogueDir, result, encoding, out);
    out << QStringLiteral("%1: %2\n")
               .arg(a.options.value(QStringLiteral("out")), rowCounts(result));
    return 0;
}

int updateCatalogue(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const CliArgs a =
        CliArgs::parse(args, {QStringLiteral("catalogue"), QStringLiteral("encoding")}, {});
    const TextDecoding::Encoding encoding = encodingOption(a);
    const Settings settings = Settings::load();
    if (settings.databasePassword.isEmpty()) {
        err << "vedosys-cli: no database password in the settings (vedosys.ini)\n";
        return 2;
    }
    const QString catalogueDir = a.require(QStringLiteral("catalogue"));
    const QString path = Database::pathIn(QDir::currentPath());
    if (!QFileInfo(path).isFile())
        throw AppError(QStringLiteral("Database file not found: %1").arg(path));
    const CatalogueUpdate::Report report = CatalogueUpdate::run(
        path, settings.databasePassword, catalogueDir, CatalogueImport::options(encoding));
    printEncodings(catalogueDir, report.catalogue, encoding, out);
    out << QStringLiteral("%1: catalogue replaced: %2\n")
               .arg(Database::fileName(), rowCounts(report.catalogue));
    out << "orders whose periodical is no longer in the catalogue: ";
    if (report.missing.isEmpty())
        out << "none\n";
    else
        out << report.missing.size() << '\n';
    for (const auto& n : report.missing)
        out << "  " << n.code << ' ' << n.title << ' ' << Kind::label(n.kind) << '\n';
    out << "orders whose price changed (amounts kept as stored): ";
    if (report.priceChanged.isEmpty())
        out << "none\n";
    else
        out << report.priceChanged.size() << '\n';
    for (const auto& n : report.priceChanged) {
        QStringList changes;
        if (n.annualChanged())
            changes << QStringLiteral("全年价 %1 -> %2")
                           .arg(money(n.orderAnnual), money(n.catalogueAnnual));
        if (n.monthlyChanged())
            changes << QStringLiteral("月价 %1 -> %2")
                           .arg(money(n.orderMonthly), money(n.catalogueMonthly));
        out << "  " << n.code << ' ' << n.title << ' ' << Kind::label(n.kind) << ": "
            << changes.join(QLatin1String("; ")) << '\n';
    }
    return 0;
}

int search(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const CliArgs a = CliArgs::parse(args, {QStringLiteral("kind"), QStringLiteral("field")}, {QStringLiteral("contains")});
    const int kind = a.kind();
    const QStringList fields = CatalogueSearch::searchFields(kind);
    const int fieldIndex = fields.indexOf(a.require(QStringLiteral("field")));
    if (fieldIndex < 0) {
        err << "vedosys-cli: --field must be one of: " << fields.join(QLatin1String(", ")) << "\n";
        return 2;
    }
    if (a.positional.size() > 1) {
        err << "vedosys-cli: give one keyword (quote it if it holds blanks)\n";
        return 2;
    }
    Database db;
    db.open(QDir::currentPath(), Settings::load().databasePassword);
    DataSet& catalogue = db.catalogue(kind);
    CatalogueSearch::run(catalogue, CatalogueSearch::makeRequest(kind, fieldIndex, a.positional.value(0),
                                                                 a.flags.contains(QStringLiteral("contains"))));
    const QStringList names = catalogue.fieldNames();
    out << names.join(QLatin1Char('\t')) << '\n';
    for (int row = 0; row < catalogue.recordCount(); ++row) {
        QStringList cells;
        for (const QString& f : names) {
            const QVariant v = catalogue.value(row, f);
            QString text = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
            text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            cells << text;
        }
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}

} // namespace CliCommands
