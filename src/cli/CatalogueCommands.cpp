#include "catalogue/CatalogueSearch.h"
#include "cli/CliArgs.h"
#include "cli/CliCommands.h"
#include "common/AppError.h"
#include "common/Settings.h"
#include "store/CatalogueBuilder.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QDir>

namespace CliCommands {

int makedb(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const CliArgs a = CliArgs::parse(args, {QStringLiteral("catalogue"), QStringLiteral("out")}, {QStringLiteral("force")});
    const Settings settings = Settings::load();
    if (settings.databasePassword.isEmpty()) {
        err << "vedosys-cli: no database password in the settings (vedosys.ini)\n";
        return 2;
    }
    const auto result = CatalogueBuilder::build(a.require(QStringLiteral("catalogue")), a.require(QStringLiteral("out")),
                                                settings.databasePassword, a.flags.contains(QStringLiteral("force")));
    out << QStringLiteral("%1: %2 %3 rows, %4 %5 rows, %6 %7 rows\n")
               .arg(a.options.value(QStringLiteral("out")), Kind::table(0)).arg(result.rows[0])
               .arg(Kind::table(1)).arg(result.rows[1]).arg(Kind::table(2)).arg(result.rows[2]);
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
