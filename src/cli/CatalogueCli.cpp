#include "cli/CatalogueCli.h"
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueCategories.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/CatalogueUpdate.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/RenewalCli.h"
#include "cli/TabSeparated.h"
#include "common/AppError.h"
#include "common/LocalPath.h"
#include "common/Settings.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "store/TableReader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace CatalogueCli {

namespace {

// --encoding, when given: utf-8 or gb18030 (gbk reads as gb18030).
TextDecoding::Encoding encodingOption(const QCommandLineParser& parser)
{
    TextDecoding::Encoding e = TextDecoding::Encoding::Detect;
    if (!parser.isSet(QStringLiteral("encoding")))
        return e;
    const QString name = parser.value(QStringLiteral("encoding"));
    if (!TextDecoding::parseName(name, &e))
        throw UsageError(QCoreApplication::translate(
                             "vedosys-cli", "--encoding must be utf-8 or gb18030, not '%1'")
                             .arg(name));
    return e;
}

void addEncoding(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("encoding"),
         QCoreApplication::translate("vedosys-cli",
                                     "Encoding of the CSV files: utf-8 or gb18030 (also for GBK). "
                                     "Default: UTF-8, or GB18030 when a file is not valid UTF-8 "
                                     "and reads cleanly as GB18030."),
         QStringLiteral("NAME")});
}

QString requirePassword(const Settings& settings)
{
    if (settings.databasePassword.isEmpty())
        throw AppError(QCoreApplication::translate(
            "vedosys-cli", "no database password in the settings (vedosys.ini)"));
    return settings.databasePassword;
}

void printEncodings(const QString& catalogueDir, const CatalogueBuilder::Result& result,
                    TextDecoding::Encoding asked, QTextStream& out)
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        const TextDecoding::Encoding used = result.encodings[kind];
        out << CatalogueBuilder::csvPath(catalogueDir, kind)
            << QCoreApplication::translate("vedosys-cli", ": read as ") << TextDecoding::name(used);
        if (asked == TextDecoding::Encoding::Detect && used == TextDecoding::Encoding::Gb18030)
            out << QCoreApplication::translate("vedosys-cli", " (not valid UTF-8)");
        out << '\n';
    }
}

QString rowCounts(const CatalogueBuilder::Result& result)
{
    return QCoreApplication::translate("vedosys-cli", "%1 %2 rows, %3 %4 rows, %5 %6 rows")
        .arg(Kind::table(0))
        .arg(result.rows[0])
        .arg(Kind::table(1))
        .arg(result.rows[1])
        .arg(Kind::table(2))
        .arg(result.rows[2]);
}

QString money(double v)
{
    return QString::number(v, 'g', 15);
}

// Rows per page of search output: enough that seeking to each page costs
// nothing, few enough that a page's text stays small.
constexpr qint64 searchPageRows = 2048;

void writeOut(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0)
        throw OutputError(
            QCoreApplication::translate("vedosys-cli", "cannot write to standard output: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace

void setupMakedb(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("catalogue"),
         QCoreApplication::translate("vedosys-cli",
                                     "Folder holding POST.csv, NOPOST.csv and POSTFOREIGN.csv."),
         QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("out"),
                      QCoreApplication::translate("vedosys-cli", "The database file to write."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("force"),
                      QCoreApplication::translate("vedosys-cli", "Replace FILE if it exists.")});
    addEncoding(parser);
}

int makedb(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const QString catalogueDir = CliOptions::required(parser, QStringLiteral("catalogue"));
    const QString out = CliOptions::required(parser, QStringLiteral("out"));
    const TextDecoding::Encoding encoding = encodingOption(parser);
    const QString password = requirePassword(Settings::load());
    const auto result =
        CatalogueBuilder::build(catalogueDir, out, password, parser.isSet(QStringLiteral("force")),
                                CatalogueBuilder::importOptions(encoding));
    printEncodings(catalogueDir, result, encoding, io.out);
    io.out << QStringLiteral("%1: %2\n").arg(out, rowCounts(result));
    return 0;
}

void setupUpdateCatalogue(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("catalogue"),
         QCoreApplication::translate("vedosys-cli",
                                     "Folder holding POST.csv, NOPOST.csv and POSTFOREIGN.csv."),
         QStringLiteral("DIR")});
    addEncoding(parser);
    parser.addOption({QStringLiteral("dry-run"),
                      QCoreApplication::translate(
                          "vedosys-cli", "Report what the new catalogue changes for the orders; "
                                         "leave the file as it is.")});
    CliOptions::addFolder(parser);
}

int updateCatalogue(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const QString catalogueDir = CliOptions::required(parser, QStringLiteral("catalogue"));
    const TextDecoding::Encoding encoding = encodingOption(parser);
    const Settings settings = Settings::load();
    const QString folder = CliOptions::databaseFolder(parser, settings);
    const QString password = requirePassword(settings);
    const QString path = Database::pathIn(folder);
    if (!LocalPath::isFile(path))
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Database file not found: %1").arg(path));
    if (parser.isSet(QStringLiteral("dry-run")))
        return RenewalCli::priceChanges(path, password, catalogueDir, encoding, io);
    const CatalogueUpdate::Report report = CatalogueUpdate::run(
        path, password, catalogueDir, CatalogueBuilder::importOptions(encoding));
    printEncodings(catalogueDir, report.catalogue, encoding, io.out);
    io.out << QCoreApplication::translate("vedosys-cli", "%1: catalogue replaced: %2\n")
                  .arg(Database::fileName(), rowCounts(report.catalogue));
    io.out << QCoreApplication::translate(
        "vedosys-cli", "orders whose periodical is no longer in the catalogue: ");
    if (report.missing.isEmpty())
        io.out << QCoreApplication::translate("vedosys-cli", "none\n");
    else
        io.out << report.missing.size() << '\n';
    for (const auto& n : report.missing)
        io.out << "  " << n.code << ' ' << n.title << ' ' << Kind::label(n.kind) << '\n';
    io.out << QCoreApplication::translate("vedosys-cli",
                                          "orders whose price changed (amounts kept as stored): ");
    if (report.priceChanged.isEmpty())
        io.out << QCoreApplication::translate("vedosys-cli", "none\n");
    else
        io.out << report.priceChanged.size() << '\n';
    for (const auto& n : report.priceChanged) {
        QStringList changes;
        if (n.annualChanged())
            changes << QStringLiteral("全年价 %1 -> %2")
                           .arg(money(n.orderAnnual), money(n.catalogueAnnual));
        if (n.monthlyChanged())
            changes << QStringLiteral("月价 %1 -> %2")
                           .arg(money(n.orderMonthly), money(n.catalogueMonthly));
        io.out << "  " << n.code << ' ' << n.title << ' ' << Kind::label(n.kind) << ": "
               << changes.join(QLatin1String("; ")) << '\n';
    }
    return 0;
}

void setupSearch(QCommandLineParser& parser)
{
    CliOptions::addKind(parser);
    parser.addOption({QStringLiteral("field"),
                      QCoreApplication::translate(
                          "vedosys-cli", "Field to search: 报刊代号, 报刊名称, 出版地, 分类, 刊期, "
                                         "报刊种类, ISSN (kinds 1 and 2), 国内统一刊号."),
                      QStringLiteral("NAME")});
    parser.addOption(
        {QStringLiteral("contains"),
         QCoreApplication::translate(
             "vedosys-cli", "Match rows whose field contains KEYWORD (default: equals).")});
    parser.addOption({QStringLiteral("category"),
                      QCoreApplication::translate(
                          "vedosys-cli", "Only rows of this 分类, exactly as stored (see the "
                                         "categories command); \"\" for rows without one."),
                      QStringLiteral("NAME")});
    CliOptions::addFolder(parser);
    parser.addPositionalArgument(
        QStringLiteral("keyword"),
        QCoreApplication::translate("vedosys-cli",
                                    "The text to look for; none lists the whole catalogue. "
                                    "Put -- before a keyword that starts with -."),
        QStringLiteral("[--] [KEYWORD]"));
}

int search(const QCommandLineParser& parser, CliStreams& io)
{
    const int kind = CliOptions::kind(parser);
    const QStringList fields = CatalogueSearch::searchFields(kind);
    const bool byCategory = parser.isSet(QStringLiteral("category"));
    // A category alone lists its rows: no field is needed without a keyword.
    const int fieldIndex =
        byCategory && !parser.isSet(QStringLiteral("field")) &&
                parser.positionalArguments().value(0).isEmpty()
            ? 0
            : int(fields.indexOf(CliOptions::required(parser, QStringLiteral("field"))));
    if (fieldIndex < 0)
        throw UsageError(QCoreApplication::translate("vedosys-cli", "--field must be one of: %1")
                             .arg(fields.join(QLatin1String(", "))));
    CliOptions::allowPositional(parser, 1);
    const Settings settings = Settings::load();
    const QString folder = CliOptions::databaseFolder(parser, settings);

    CatalogueSearch::Request request =
        CatalogueSearch::makeRequest(kind, fieldIndex, parser.positionalArguments().value(0),
                                     parser.isSet(QStringLiteral("contains")));
    if (byCategory)
        request.category = parser.value(QStringLiteral("category"));

    Database db;
    db.openFile(folder, settings.databasePassword);
    const std::unique_ptr<TableReader> rows = CatalogueSearch::openReader(db, request);
    const QStringList names = rows->fieldNames();
    // Rows go from the engine's bytes to standard output without becoming
    // Qt strings on the way. A page is formatted, the reader lets go of the
    // file, then the page is written: a slow reader of the output (a pager)
    // never keeps the program's window from saving orders.
    QByteArray page;
    for (int f = 0; f < names.size(); ++f) {
        if (f > 0)
            page.append('\t');
        TabSeparated::appendCell(page, names.at(f).toUtf8());
    }
    page.append('\n');
    io.out.flush();
    const int count = int(names.size());
    for (;;) {
        rows->read(searchPageRows,
                   [&](const Statement& row) { TabSeparated::appendRow(page, row, 1, count); });
        writeOut(page);
        page.clear(); // keeps its capacity for the next page
        if (rows->atEnd())
            break;
    }
    return 0;
}

void setupCategories(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("kind"),
                      QCoreApplication::translate("vedosys-cli",
                                                  "Kind of periodical: 0 post, 1 self-distributed, "
                                                  "2 foreign. Default: all three."),
                      QStringLiteral("K")});
    CliOptions::addFolder(parser);
}

int categories(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    QList<int> kinds;
    if (parser.isSet(QStringLiteral("kind")))
        kinds << CliOptions::kind(parser);
    else
        kinds << 0 << 1 << 2;
    const Settings settings = Settings::load();
    const QString folder = CliOptions::databaseFolder(parser, settings);
    Database db;
    db.openFile(folder, settings.databasePassword);
    QByteArray text("种类\t分类\t行数\n");
    for (const int kind : kinds) {
        for (const CatalogueCategories::Count& c :
             CatalogueCategories::counts(db.connection, kind)) {
            text.append(QByteArray::number(kind));
            text.append('\t');
            TabSeparated::appendCell(text, c.name.toUtf8());
            text.append('\t');
            text.append(QByteArray::number(c.rows));
            text.append('\n');
        }
    }
    io.out.flush();
    writeOut(text);
    return 0;
}

} // namespace CatalogueCli
