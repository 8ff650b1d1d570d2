#include "cli/UnitCli.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/TabSeparated.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/Settings.h"
#include "customer/CustomerRecord.h"
#include "output/ExportFormat.h"
#include "output/GridExport.h"
#include "unit/UnitIntake.h"
#ifdef VEDOSYS_CLI_DRAWS_PAGES
#include "print/OrderListPdf.h"
#include "print/PrintFonts.h"
#include "print/UnitSummaryHeader.h"
#endif
#include "catalogue/CatalogueLookup.h"
#include "store/Database.h"
#include "unit/UnitDepartmentTotals.h"
#include "unit/UnitReceipts.h"
#include "unit/UnitSheet.h"
#include "unit/UnitStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

namespace UnitCli {

namespace {

// One cell as `search` writes it: control characters escaped.
QString cell(const QString& text)
{
    // The escaping works on bytes, so the text goes to UTF-8 and back. A tab inside a name becomes
    // a backslash and a t, and cannot start a new column.
    QByteArray out;
    TabSeparated::appendCell(out, text.toUtf8());
    return QString::fromUtf8(out);
}

// Two decimals with a point and no grouping, whatever the system locale: 1234.5 becomes 1234.50.
QString money(double v)
{
    return QString::number(v, 'f', 2);
}

// A line of the settings' password, or one read from standard input.
QString deskPassword(const QCommandLineParser& parser, const Settings& settings)
{
    if (!parser.isSet(QStringLiteral("password-stdin")))
        return settings.databasePassword;
    // At the end of input readLine returns a null string, which is used as it is; there is no
    // fallback to the settings.
    QTextStream in(stdin);
    return in.readLine();
}

int add(const QCommandLineParser& parser, const QStringList& files, Database& db,
        const Settings& settings, CliStreams& io)
{
    const QString name = parser.value(QStringLiteral("name"));
    if (!name.isEmpty() && files.size() > 1)
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "--name applies to one FILE only"));
    int failed = 0;
    for (const UnitIntake::Report& r :
         UnitIntake::addFiles(db.connection, files, deskPassword(parser, settings), name)) {
        if (r.ok) {
            io.out << r.file << ": " << r.message << '\n';
        } else {
            io.err << r.message << '\n';
            ++failed;
        }
        for (const QString& n : r.notices)
            io.err << "  " << n << '\n';
    }
    // The added departments' totals are summed now, once, not at the
    // summary window's next start; if that cannot be written, the summary
    // sums them when it is read, so the lists stay added.
    try {
        UnitStore store(db.connection);
        keepDepartmentTotals(store, CatalogueLookup(db.connection));
    } catch (const AppError&) {
    }
    return failed == 0 ? 0 : 1;
}

int list(Database& db, CliStreams& io)
{
    UnitStore store(db.connection);
    const CatalogueLookup catalogue(db.connection);
    io.out << "部门\t行数\t份数\t金额\t预算\t余额\t文件\n";
    for (const UnitDepartmentTotal& t : unitDepartmentTotals(store, catalogue))
        io.out << cell(t.name) << '\t' << t.lineCount << '\t' << t.copies << '\t' << money(t.amount)
               << '\t' << (t.budget ? money(*t.budget) : QString()) << '\t'
               << (t.remaining ? money(*t.remaining) : QString())
               << (t.overBudget() ? " 超出预算" : "") << '\t'
               << cell(t.files.join(QStringLiteral("; "))) << '\n';
    return 0;
}

void summaryOf(const QCommandLineParser& parser, const QString& title, const GridColumns& columns,
               const TableSource& sheet, Database& db, CliStreams& io);

int summary(const QCommandLineParser& parser, std::optional<UnitSheet::View> view, Database& db,
            CliStreams& io)
{
    if (parser.isSet(QStringLiteral("out")) && parser.isSet(QStringLiteral("pdf")))
        throw UsageError(QCoreApplication::translate(
            "vedosys-cli", "give at most one of --out FILE and --pdf FILE"));
    if (!view) { // the receipts: one line per department and payer
        const ValueTable receipts = UnitReceipts::table(
            UnitReceipts::of(UnitStore(db.connection), CatalogueLookup(db.connection)));
        summaryOf(parser, UnitReceipts::title(), UnitReceipts::columns(), receipts, db, io);
        return 0;
    }
    const std::unique_ptr<UnitSheet> rows =
        UnitSheet::read(*view, UnitStore(db.connection), CatalogueLookup(db.connection));
    summaryOf(parser, UnitSheet::title(*view), rows->columns(), *rows, db, io);
    return 0;
}

void summaryOf(const QCommandLineParser& parser, const QString& title, const GridColumns& columns,
               const TableSource& sheet, Database& db, CliStreams& io)
{
    const bool toSheet = parser.isSet(QStringLiteral("out"));
    const bool toPdf = parser.isSet(QStringLiteral("pdf"));
    if (toSheet) {
        const QString path = parser.value(QStringLiteral("out"));
        exportGrid(columns, sheet, path, formatForPath(path, ExportFilters::xls));
        io.out << path << ": " << title << "，" << sheet.rowCount() << " 行\n";
    } else if (toPdf) {
#ifdef VEDOSYS_CLI_DRAWS_PAGES
        const QString path = parser.value(QStringLiteral("pdf"));
        CustomerRecord::Customer c;
        if (CustomerRecord::exists(db.customer))
            c = CustomerRecord::read(db.customer);
        PrintFonts::registerSubstitutes();
        PrintJob job;
        job.columns = columns;
        job.source = &sheet;
        job.settings.report = true;
        job.settings.header = unitSummaryHeader(title, Clock::today(), c.name, c.address, c.phone);
        const int pages = writeOrderListPdf(job, path);
        io.out << path << ": " << title << "，" << pages << " 页\n";
#else
        Q_UNUSED(db);
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "this build of vedosys-cli draws no pages"));
#endif
    } else {
        QStringList titles;
        for (const GridColumn& c : columns)
            titles << c.caption();
        io.out << titles.join(QLatin1Char('\t')) << '\n';
        for (int r = 0; r < sheet.rowCount(); ++r) {
            QStringList cells;
            for (const GridColumn& c : columns) {
                const QVariant v = sheet.value(r, c.field);
                cells << (sheet.fieldKind(c.field) == FieldKind::Float && !v.isNull()
                              ? money(v.toDouble())
                              : cell(v.toString()));
            }
            io.out << cells.join(QLatin1Char('\t')) << '\n';
        }
    }
}

// AMOUNT of `unit budget DEPT AMOUNT`; none for "none".
std::optional<double> budgetSum(const QStringList& args)
{
    if (args.size() != 2)
        throw UsageError(QCoreApplication::translate(
            "vedosys-cli", "unit budget needs DEPT and AMOUNT (or 'none')"));
    if (args[1] == QLatin1String("none"))
        return std::nullopt;
    bool ok = false;
    const double v = args[1].toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        throw UsageError(QCoreApplication::translate("vedosys-cli",
                                                     "AMOUNT must be a number from 0 on, not '%1'")
                             .arg(args[1]));
    return v;
}

} // namespace

void setup(QCommandLineParser& parser)
{
    parser.addPositionalArgument(
        QStringLiteral("ACTION"),
        QCoreApplication::translate("vedosys-cli", "add, remove, list, summary, budget or payer."));
    parser.addPositionalArgument(
        QStringLiteral("ARGS"),
        QCoreApplication::translate("vedosys-cli",
                                    "add: FILE...; remove: DEPT; budget: DEPT AMOUNT; "
                                    "payer: DEPT 公费|自费."),
        QStringLiteral("[ARGS...]"));
    parser.addOption(
        {QStringLiteral("name"),
         QCoreApplication::translate("vedosys-cli", "add: the department's name for the one FILE."),
         QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("password-stdin"),
                      QCoreApplication::translate(
                          "vedosys-cli", "add: read the desks' password from the first line of "
                                         "standard input instead of the settings.")});
    parser.addOption({QStringLiteral("view"),
                      QCoreApplication::translate(
                          "vedosys-cli", "summary: order, distribution, departments or receipts "
                                         "(one line per department and payer)."),
                      QStringLiteral("VIEW")});
    parser.addOption(
        {QStringLiteral("code"),
         QCoreApplication::translate("vedosys-cli",
                                     "payer: the code of the one line to mark (with --period)."),
         QStringLiteral("C")});
    parser.addOption({QStringLiteral("period"),
                      QCoreApplication::translate(
                          "vedosys-cli", "payer: the period of that line, as in the list."),
                      QStringLiteral("P")});
    parser.addOption({QStringLiteral("out"),
                      QCoreApplication::translate(
                          "vedosys-cli", "summary: write FILE (.xls, .xlsx or .csv by extension)."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("pdf"),
         QCoreApplication::translate("vedosys-cli", "summary: write the printout to FILE."),
         QStringLiteral("FILE")});
    CliOptions::addFolder(parser);
}

int run(const QCommandLineParser& parser, CliStreams& io)
{
    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        throw UsageError(QCoreApplication::translate(
            "vedosys-cli", "unit needs an ACTION: add, remove, list, summary, budget"));
    const QString action = args.takeFirst();
    // The command line is checked whole before the file is opened.
    if (action == QLatin1String("add") && args.isEmpty())
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "unit add needs at least one FILE"));
    if (action == QLatin1String("remove") && args.size() != 1)
        throw UsageError(QCoreApplication::translate("vedosys-cli", "unit remove needs one DEPT"));
    if ((action == QLatin1String("list") || action == QLatin1String("summary")) && !args.isEmpty())
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "unit %1 takes no further arguments")
                .arg(action));
    std::optional<UnitSheet::View> view;
    if (action == QLatin1String("summary")) {
        const QString named = CliOptions::required(parser, QStringLiteral("view"));
        UnitSheet::View v = UnitSheet::View::Order;
        if (named != QLatin1String("receipts")) {
            if (!UnitSheet::parse(named, &v))
                throw UsageError(QCoreApplication::translate(
                    "vedosys-cli", "--view is one of order, distribution, departments, receipts"));
            view = v;
        }
    }
    const std::optional<double> sum =
        action == QLatin1String("budget") ? budgetSum(args) : std::nullopt;
    // unit payer DEPT 公费|自费 [--code C --period P]
    std::optional<UnitStore::Payer> payer;
    if (action == QLatin1String("payer")) {
        if (args.size() != 2 || !(payer = UnitStore::payerOf(args[1])))
            throw UsageError(QCoreApplication::translate("vedosys-cli",
                                                         "unit payer needs DEPT and 公费 or 自费"));
        if (parser.isSet(QStringLiteral("code")) != parser.isSet(QStringLiteral("period")))
            throw UsageError(QCoreApplication::translate(
                "vedosys-cli", "a line is named by --code and --period, both"));
    }
    if (!QStringList{QStringLiteral("add"), QStringLiteral("remove"), QStringLiteral("list"),
                     QStringLiteral("summary"), QStringLiteral("budget"), QStringLiteral("payer")}
             .contains(action))
        throw UsageError(
            QCoreApplication::translate(
                "vedosys-cli", "unknown ACTION '%1': add, remove, list, summary, budget, payer")
                .arg(action));
    const Settings settings = Settings::load();
    Database db;
    db.open(CliOptions::databaseFolder(parser, settings), settings.databasePassword);
    if (action == QLatin1String("add"))
        return add(parser, args, db, settings, io);
    if (action == QLatin1String("remove")) {
        UnitStore(db.connection).remove(args[0]);
        io.out << args[0] << ": 已删去\n";
        return 0;
    }
    if (action == QLatin1String("list"))
        return list(db, io);
    if (action == QLatin1String("summary"))
        return summary(parser, view, db, io);
    if (action == QLatin1String("payer")) {
        const QString code = parser.value(QStringLiteral("code"));
        const QString period = parser.value(QStringLiteral("period"));
        UnitStore(db.connection).setPayer(args[0], *payer, code, period);
        io.out << args[0]
               << (code.isEmpty() ? QString() : QStringLiteral(" %1 %2").arg(code, period)) << ": "
               << UnitStore::payerText(*payer) << '\n';
        return 0;
    }
    UnitStore(db.connection).setBudget(args[0], sum);
    io.out << args[0] << ": "
           << (sum ? QStringLiteral("预算 ") + money(*sum) : QStringLiteral("不设预算")) << '\n';
    return 0;
}

} // namespace UnitCli
