#include "cli/RenewalCli.h"

#include "catalogue/CatalogueBuilder.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/FileReplacer.h"
#include "common/LocalPath.h"
#include "common/Settings.h"
#include "orders/OrderGrid.h"
#include "output/ExportFormat.h"
#include "output/GridExport.h"
#include "renewal/HistoryTable.h"
#include "renewal/OrderHistory.h"
#include "renewal/PriceChanges.h"
#include "renewal/Renewal.h"
#include "renewal/RenewalReport.h"
#include "renewal/YearSeries.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/OrderSerial.h"
#include "store/StoredSchema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace RenewalCli {
namespace {

// Passed to both Renewal::plan and PriceChanges::compare, so the two work with the same character.
const QChar separator = QLatin1Char('.');

void openFile(Connection& db, const QCommandLineParser& parser)
{
    const Settings settings = Settings::load();
    const QString path = Database::pathIn(CliOptions::databaseFolder(parser, settings));
    if (!LocalPath::isFile(path))
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Database file not found: %1").arg(path));
    db.open(path, settings.databasePassword);
}

std::optional<int> yearOption(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("year")))
        return std::nullopt;
    bool ok = false;
    const int year = parser.value(QStringLiteral("year")).toInt(&ok);
    if (!ok || year < 1000 || year > 9999)
        throw UsageError(QCoreApplication::translate("vedosys-cli",
                                                     "--year must be a year such as 2011, not '%1'")
                             .arg(parser.value(QStringLiteral("year"))));
    return year;
}

void writeTable(const GridColumns& columns, const TableSource& rows, const QString& path)
{
    exportGrid(columns, rows, path, formatForPath(path, ExportFilters::xls));
}

// The report as tab-separated lines: the column titles, then each row with
// amounts to two decimals.
void printTable(const GridColumns& columns, const TableSource& rows, QTextStream& out)
{
    QStringList titles;
    for (const GridColumn& c : columns)
        titles << c.caption();
    out << titles.join(QLatin1Char('\t')) << '\n';
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (const GridColumn& c : columns) {
            // Looked up by field name, so the order of the columns decides the order of the cells.
            // A null gives an empty cell, which keeps the later cells under their titles, and only
            // Float fields are formatted as money.
            const QVariant v = rows.value(r, c.field);
            cells << (v.isNull() ? QString()
                      : rows.fieldKind(c.field) == FieldKind::Float
                          ? RenewalReport::money(v.toDouble())
                          : v.toString());
        }
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}

int undoLast(const QCommandLineParser& parser, CliStreams& io)
{
    Connection db;
    openFile(db, parser);
    const auto last = OrderHistory::lastRenewal(db);
    if (!last)
        throw AppError(QCoreApplication::translate("vedosys-cli", "no renewal to undo"));
    OrderHistory::undo(db, last->id);
    io.out << QCoreApplication::translate(
                  "vedosys-cli",
                  "renewal of %1 for %2 (%3) undone: %4 new orders removed, %5 orders "
                  "of %1 back in the order list\n")
                  .arg(last->fromYear)
                  .arg(last->toYear)
                  .arg(last->when)
                  .arg(last->added)
                  .arg(last->archived);
    try {
        flushOutput(io.out);
    } catch (const OutputError& e) {
        throw OutputError(QCoreApplication::translate(
                              "vedosys-cli", "the renewal was undone, but the line saying so could "
                                             "not be written (%1)")
                              .arg(e.message()));
    }
    return 0;
}

} // namespace

void setupRenew(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("year"),
         QCoreApplication::translate("vedosys-cli",
                                     "Renew the orders of year Y (default: the latest year before "
                                     "the subscription year of today)."),
         QStringLiteral("Y")});
    parser.addOption(
        {QStringLiteral("months"),
         QCoreApplication::translate("vedosys-cli",
                                     "whole: the whole year (default); same: the months of last "
                                     "year's order. A closed start month moves to the earliest "
                                     "open one."),
         QStringLiteral("whole|same")});
    parser.addOption(
        {QStringLiteral("dry-run"),
         QCoreApplication::translate("vedosys-cli", "Print the report only; change nothing.")});
    parser.addOption(
        {QStringLiteral("report"),
         QCoreApplication::translate("vedosys-cli",
                                     "Also write the report to FILE (.xls, .xlsx or .csv by its "
                                     "extension)."),
         QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("undo"),
         QCoreApplication::translate("vedosys-cli",
                                     "Undo the latest renewal, while no order of its new year has "
                                     "been changed since.")});
    CliOptions::addFolder(parser);
}

int renew(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    if (parser.isSet(QStringLiteral("undo")))
        return undoLast(parser, io);
    Renewal::Months months = Renewal::Months::WholeYear;
    if (parser.isSet(QStringLiteral("months"))) {
        const QString m = parser.value(QStringLiteral("months"));
        if (m == QLatin1String("same"))
            months = Renewal::Months::SameAsBefore;
        else if (m != QLatin1String("whole"))
            throw UsageError(QCoreApplication::translate("vedosys-cli",
                                                         "--months must be whole or same, not '%1'")
                                 .arg(m));
    }
    const std::optional<int> year = yearOption(parser);
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    Connection db;
    openFile(db, parser);
    // Orders are named by their serials before they are read.
    if (!dryRun)
        OrderSerial::require(db);
    const Renewal::Plan plan = Renewal::plan(db, Clock::today(), months, separator, year);
    const RenewalReport::Rows report(plan);
    io.out << RenewalReport::title(plan) << '\n';
    printTable(RenewalReport::columns(), report, io.out);
    for (const QString& line : RenewalReport::totalsText(plan))
        io.out << line << '\n';
    if (parser.isSet(QStringLiteral("report"))) {
        const QString path = parser.value(QStringLiteral("report"));
        writeTable(RenewalReport::columns(), report, path);
        io.out << path << QCoreApplication::translate("vedosys-cli", ": report written\n");
    }
    if (dryRun) {
        io.out << QCoreApplication::translate("vedosys-cli", "dry run: nothing changed\n");
        return 0;
    }
    // The report is out before anything changes: a renewal whose report is
    // lost (a full disk, a closed pipe) is not made, and nothing is lost.
    try {
        flushOutput(io.out);
    } catch (const OutputError& e) {
        throw OutputError(
            QCoreApplication::translate("vedosys-cli",
                                        "renewal not made: its report could not be written (%1)")
                .arg(e.message()));
    }
    Renewal::apply(db, plan);
    io.out << QCoreApplication::translate(
                  "vedosys-cli", "%1 orders of %2 moved to the order history, %3 renewed for %4\n")
                  .arg(plan.overall.lines)
                  .arg(plan.fromYear)
                  .arg(plan.overall.renewed)
                  .arg(plan.toYear);
    try {
        flushOutput(io.out);
    } catch (const OutputError& e) {
        throw OutputError(QCoreApplication::translate(
                              "vedosys-cli",
                              "the renewal was made and stands, but its last line could not be "
                              "written (%1); 'vedosys-cli renew --undo' takes it back")
                              .arg(e.message()));
    }
    return 0;
}

void setupHistory(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("year"),
         QCoreApplication::translate("vedosys-cli", "The year to list (default: list the years)."),
         QStringLiteral("Y")});
    CliOptions::addKind(parser);
    parser.addOption(
        {QStringLiteral("out"),
         QCoreApplication::translate("vedosys-cli",
                                     "Write the year's orders to FILE (.xls, .xlsx or .csv by its "
                                     "extension) with the order list's columns and sums."),
         QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("chart"),
                      QCoreApplication::translate(
                          "vedosys-cli", "Write the amounts per year and kind (the history and the "
                                         "order list) as an SVG bar chart to FILE."),
                      QStringLiteral("FILE")});
    CliOptions::addFolder(parser);
}

int history(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const std::optional<int> year = yearOption(parser);
    const int kind = parser.isSet(QStringLiteral("kind")) ? CliOptions::kind(parser) : -1;
    if (!year && parser.isSet(QStringLiteral("out")))
        throw UsageError(QCoreApplication::translate("vedosys-cli", "--out needs --year"));
    const bool chart = parser.isSet(QStringLiteral("chart"));
    if (chart && (year || parser.isSet(QStringLiteral("out")) || kind >= 0))
        throw UsageError(QCoreApplication::translate(
            "vedosys-cli", "--chart covers every year and kind: it takes no --year, "
                           "--kind or --out"));
    Connection db;
    openFile(db, parser);
    if (chart) {
        const QString path = parser.value(QStringLiteral("chart"));
        const std::vector<YearSeries::Year> years = YearSeries::of(db);
        const BarChart c = YearSeries::chart(years);
        FileReplacer file(path);
        file.device().write(c.svg());
        file.commit();
        io.out << path << ": " << years.size()
               << QCoreApplication::translate("vedosys-cli", " years\n");
        return 0;
    }
    if (!year) {
        const std::vector<int> years = OrderHistory::years(db);
        if (years.empty())
            io.out << QCoreApplication::translate("vedosys-cli", "the order history is empty\n");
        for (int y : years) {
            QStringList parts;
            for (int k = 0; k < Kind::Count; ++k) {
                const auto rows = OrderHistory::rows(db, y, k);
                double sum = 0;
                for (const auto& r : rows)
                    sum += r.values.value(7).toDouble();
                parts << QCoreApplication::translate("vedosys-cli", "%1 %2 orders %3")
                             .arg(Kind::tabCaption(k))
                             .arg(rows.size())
                             .arg(RenewalReport::money(sum));
            }
            io.out << y << '\t' << parts.join(QLatin1Char('\t')) << '\n';
        }
        return 0;
    }
    const ValueTable rows = HistoryTable::table(OrderHistory::rows(db, *year, kind));
    if (rows.rowCount() == 0)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "the order history holds no orders of %1%2")
                .arg(*year)
                .arg(kind < 0 ? QString() : QLatin1Char(' ') + Kind::label(kind)));
    GridColumns columns = OrderGrid::columns();
    if (parser.isSet(QStringLiteral("out"))) {
        const QString path = parser.value(QStringLiteral("out"));
        writeTable(columns, rows, path);
        io.out << path << ": " << rows.rowCount()
               << QCoreApplication::translate("vedosys-cli", " orders\n");
        return 0;
    }
    GridColumn kindColumn;
    kindColumn.field = StoredSchema::kind;
    columns.push_back(kindColumn);
    printTable(columns, rows, io.out);
    return 0;
}

int priceChanges(const QString& databasePath, const QString& password, const QString& catalogueDir,
                 TextDecoding::Encoding encoding, CliStreams& io)
{
    const PriceChanges::Report r =
        PriceChanges::compareWithFiles(databasePath, password, catalogueDir, encoding, separator);

    for (const PriceChanges::Change& c : r.changes) {
        io.out << c.group << '\t' << c.code << '\t' << c.title << '\t' << Kind::label(c.kind)
               << '\t';
        if (c.dropped) {
            io.out << QCoreApplication::translate("vedosys-cli", "dropped from the catalogue")
                   << '\n';
            continue;
        }
        QStringList what;
        if (c.oldAnnual != c.newAnnual)
            what << QStringLiteral("全年价 %1 -> %2")
                        .arg(RenewalReport::money(c.oldAnnual), RenewalReport::money(c.newAnnual));
        if (c.oldMonthly != c.newMonthly)
            what << QStringLiteral("月价 %1 -> %2")
                        .arg(RenewalReport::money(c.oldMonthly),
                             RenewalReport::money(c.newMonthly));
        io.out << what.join(QLatin1String("; ")) << "; 金额 " << RenewalReport::money(c.oldAmount)
               << " -> " << RenewalReport::money(c.newAmount) << '\n';
    }
    io.out << QCoreApplication::translate("vedosys-cli", "effect per kind:") << '\n';
    for (const QString& group : r.groups) {
        for (int kind = 0; kind < Kind::Count; ++kind) {
            const auto it = r.effects[kind].constFind(group);
            if (it == r.effects[kind].constEnd())
                continue;
            io.out << "  " << group << ' ' << Kind::label(kind) << ": "
                   << QCoreApplication::translate("vedosys-cli",
                                                  "%1 orders, %2 price changes, %3 dropped")
                          .arg(it->orders)
                          .arg(it->changed)
                          .arg(it->dropped)
                   << "; " << RenewalReport::money(it->oldAmount) << " -> "
                   << RenewalReport::money(it->newAmount) << " ("
                   << RenewalReport::money(it->newAmount - it->oldAmount) << ")\n";
        }
    }
    io.out << QCoreApplication::translate("vedosys-cli", "dry run: %1 not changed")
                  .arg(QFileInfo(databasePath).fileName())
           << '\n';
    return 0;
}

} // namespace RenewalCli
