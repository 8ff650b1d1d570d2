#include "cli/CatalogueCommands.h"
#include "catalogue/CatalogueSearch.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/TabSeparated.h"
#include "common/AppError.h"
#include "common/Settings.h"
#include "store/CatalogueBuilder.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QCommandLineParser>

namespace CatalogueCommands {

void setupMakedb(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("catalogue"),
                      QStringLiteral("Folder holding POST.csv, NOPOST.csv and POSTFOREIGN.csv."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("The database file to write."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("force"), QStringLiteral("Replace FILE if it exists.")});
}

int makedb(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const QString catalogue = CliOptions::required(parser, QStringLiteral("catalogue"));
    const QString out = CliOptions::required(parser, QStringLiteral("out"));
    const Settings settings = Settings::load();
    if (settings.databasePassword.isEmpty())
        throw AppError(QStringLiteral("no database password in the settings (vedosys.ini)"));
    const auto result = CatalogueBuilder::build(catalogue, out, settings.databasePassword,
                                                parser.isSet(QStringLiteral("force")));
    io.out << QStringLiteral("%1: %2 %3 rows, %4 %5 rows, %6 %7 rows\n")
                  .arg(out, Kind::table(0))
                  .arg(result.rows[0])
                  .arg(Kind::table(1))
                  .arg(result.rows[1])
                  .arg(Kind::table(2))
                  .arg(result.rows[2]);
    return 0;
}

void setupSearch(QCommandLineParser& parser)
{
    CliOptions::addKind(parser);
    parser.addOption({QStringLiteral("field"),
                      QStringLiteral("Field to search: 报刊代号, 报刊名称, 出版地, 分类, 刊期, "
                                     "报刊种类, ISSN (kinds 1 and 2), 国内统一刊号."),
                      QStringLiteral("NAME")});
    parser.addOption(
        {QStringLiteral("contains"),
         QStringLiteral("Match rows whose field contains KEYWORD (default: equals).")});
    CliOptions::addFolder(parser);
    parser.addPositionalArgument(
        QStringLiteral("keyword"),
        QStringLiteral("The text to look for; none lists the whole catalogue. "
                       "Put -- before a keyword that starts with -."),
        QStringLiteral("[--] [KEYWORD]"));
}

int search(const QCommandLineParser& parser, CliStreams& io)
{
    const int kind = CliOptions::kind(parser);
    const QStringList fields = CatalogueSearch::searchFields(kind);
    const int fieldIndex = fields.indexOf(CliOptions::required(parser, QStringLiteral("field")));
    if (fieldIndex < 0)
        throw UsageError(
            QStringLiteral("--field must be one of: %1").arg(fields.join(QLatin1String(", "))));
    CliOptions::allowPositional(parser, 1);
    const QString folder = CliOptions::databaseFolder(parser);

    Database db;
    db.open(folder, Settings::load().databasePassword);
    DataSet& catalogue = db.catalogue(kind);
    CatalogueSearch::run(catalogue, CatalogueSearch::makeRequest(
                                        kind, fieldIndex, parser.positionalArguments().value(0),
                                        parser.isSet(QStringLiteral("contains"))));
    const QStringList names = catalogue.fieldNames();
    QStringList header;
    for (const QString& name : names)
        header << TabSeparated::escapeCell(name);
    io.out << header.join(QLatin1Char('\t')) << '\n';
    for (int row = 0; row < catalogue.recordCount(); ++row) {
        QStringList cells;
        for (const QString& f : names) {
            const QVariant v = catalogue.value(row, f);
            cells << TabSeparated::escapeCell(v.typeId() == QMetaType::Double
                                                  ? QString::number(v.toDouble(), 'g', 15)
                                                  : v.toString());
        }
        io.out << cells.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}

} // namespace CatalogueCommands
