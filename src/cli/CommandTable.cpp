#include "cli/BackupCli.h"
#include "cli/CatalogueCli.h"
#include "cli/CliCommand.h"
#include "cli/OrderListCli.h"
#include "cli/OrdersCli.h"
#include "cli/PatternCli.h"
#include "cli/RenewalCli.h"
#include "cli/SerialsCli.h"
#include "cli/SlipCli.h"
#include "cli/StatusCli.h"
#include "cli/UnitCli.h"

#include <QCoreApplication>
#ifdef VEDOSYS_CLI_DRAWS_PAGES
#include "cli/OrderListPrintCli.h"
#include "cli/SerialsPrintCli.h"
#define VEDOSYS_PRINT_RUN OrderListPrintCli::printOrders
#define VEDOSYS_CLAIMS_RUN SerialsPrintCli::claims
#define VEDOSYS_UNIT_RUN UnitCli::run
#define VEDOSYS_SLIP_RUN SlipCli::slip
#else
// The light build hands print over to the page-drawing build (PageDrawingProgram).
#define VEDOSYS_PRINT_RUN nullptr
#define VEDOSYS_CLAIMS_RUN nullptr
#define VEDOSYS_UNIT_RUN nullptr
#define VEDOSYS_SLIP_RUN nullptr
#endif

// The sub-commands, in the order the help lists them. Their texts are marked
// for translation here and translated where the help prints them (CliRunner).
const std::vector<CliCommand>& cliCommands()
{
    static const std::vector<CliCommand> commands = {
        {"makedb",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Build an encrypted database from a catalogue folder of CSV files."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Reads DIR/POST.csv, DIR/NOPOST.csv and DIR/POSTFOREIGN.csv (UTF-8 or GB18030,\n"
             "a header row of the field names) and writes FILE keyed with the password of\n"
             "the settings, with empty order and customer tables. An existing FILE is kept\n"
             "unless --force is given. --encoding names the CSV files' encoding; without it a\n"
             "file that is not valid UTF-8 but reads as GB18030 is read as GB18030."),
         false, CatalogueCli::setupMakedb, CatalogueCli::makedb},
        {"update-catalogue",
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Replace the catalogue of vedosys.gdb with a catalogue folder; keep the orders."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Replaces the three catalogue tables with DIR's CSV files in one transaction and\n"
             "keeps the order list and the customer record. Lists the orders whose periodical\n"
             "is no longer in the catalogue and those whose price changed; amounts stay as\n"
             "stored. On any error nothing changes. With --dry-run the file is left as it is\n"
             "and the report covers the current orders and the latest year of the order\n"
             "history: every price change and dropped code, and the effect per kind."),
         false, CatalogueCli::setupUpdateCatalogue, CatalogueCli::updateCatalogue},
        {"search",
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Search a catalogue of vedosys.gdb; print the rows as tab-separated text."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Prints a header line of field names, then one line per matching row, cells\n"
             "separated by a tab. Inside a cell a tab is written as \\t, a line feed as \\n,\n"
             "a carriage return as \\r, a backslash as \\\\, and any other control character\n"
             "(U+0000 to U+001F, U+007F) as \\xHH, two lower-case hex digits."),
         false, CatalogueCli::setupSearch, CatalogueCli::search},
        {"export",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Write the orders of one kind to an .xls, .xlsx or .csv file."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "The type follows FILE's extension: .xlsx (an Excel workbook, reads right\n"
             "everywhere), .csv (UTF-8 text, for other programs), anything else an .xls\n"
             "worksheet (Excel 97; its Chinese text is GBK and reads right only on a\n"
             "Chinese-locale system)."),
         false, OrderListCli::setupExport, OrderListCli::exportOrders},
        {"print",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Print the orders of one kind to a printer queue or a PDF file."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Lays the order list out as the program's print does, with the customer record\n"
             "(entered in the program) in the page header, on A4 paper. --printer sends it to\n"
             "a system print queue, --pdf writes a PDF file; the job and the PDF are named\n"
             "after the list, e.g. \"报刊订阅清单 - 邮发报刊\". With --pdf - the PDF goes to\n"
             "standard output, and only once it is complete."),
         true, OrderListCli::setupPrint, VEDOSYS_PRINT_RUN},
        {"renew",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Renew a past year's orders for the subscription year of today."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Makes each order of the year again as subscribing it by hand would: the same\n"
             "copies, the whole year or last year's months (a closed start month moves to\n"
             "the earliest open one), today's catalogue prices. Prints the report first:\n"
             "old and new period and amount, the difference, lines that cannot be renewed\n"
             "with the reason, totals per kind. The old orders move to the order history in\n"
             "the same transaction. --undo takes the latest renewal back while no order of\n"
             "its new year has been changed since."),
         false, RenewalCli::setupRenew, RenewalCli::renew},
        {"history",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "List the years of the order history, or the orders of one year."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Without --year lists each year with its orders and sums per kind. --out writes\n"
             "the year's orders (of --kind, or all kinds) with the order list's columns."),
         false, RenewalCli::setupHistory, RenewalCli::history},
        {"expected",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "List the issues the orders should bring, by expected date."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Dates follow the catalogue's 刊期 and 出版日期 where they agree; where only 刊期\n"
             "is known, as many issues as it brings, each at the end of its slice of the\n"
             "period; from 全年价 / 单价 only where 刊期 says nothing (column 估计 is 是 for\n"
             "the estimates). A clerk's pattern (see pattern) comes before the catalogue.\n"
             "Values the rules cannot read, and orders that bring no issue, are named on stderr."),
         false, SerialsCli::setupExpected, SerialsCli::expected},
        {"checkin",
         QT_TRANSLATE_NOOP("vedosys-cli", "Check in the issue of CODE expected on DATE."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Marks all copies still missing (or --copies N, shared by the orders of CODE due\n"
             "that day, in their order) as received on --on DATE (default today).\n"
             "--supplement checks in an issue not predicted (增刊) that came dated DATE;\n"
             "--combined the issue of DATE and the next as one (合刊); --not-coming marks the\n"
             "issue of DATE as one that will not come (不再催缺): no claim slip names it again."),
         false, SerialsCli::setupCheckIn, SerialsCli::checkIn},
        {"late",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "List the issues not received within their grace period."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Grace: Serials/GraceDaysFrequent days (daily and weekly), Serials/GraceDaysOther\n"
             "days (the rest), Serials/GraceDaysEstimated days (estimated dates) after the\n"
             "expected date. With --as-of only check-ins dated on or before that day count."),
         false, SerialsCli::setupLate, SerialsCli::late},
        {"claims",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Write the claim slip of the late issues; mark them claimed today."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "--out FILE writes .xls, .xlsx or .csv by its extension; --pdf FILE the printed\n"
             "slip with the customer record in its header. Issues on an earlier slip are left\n"
             "out unless --all is given."),
         true, SerialsCli::setupClaims, VEDOSYS_CLAIMS_RUN},
        {"unit",
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Collect departments' order lists; write the unit's consolidated order."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "unit add FILE... takes departments' lists into vedosys.gdb: another desk's\n"
             "vedosys.gdb (read-only, the settings' password or --password-stdin) or an order\n"
             "list exported as .xls, .xlsx or .csv. The department is the desk's customer name\n"
             "or the name in the file name (--name overrides); adding it again replaces its\n"
             "lines, the same file twice for one department changes nothing (the same bytes\n"
             "for another department are its list). Codes not in the catalogue, prices\n"
             "that differ from it and overlapping months are listed on stderr.\n"
             "unit remove DEPT, unit list, unit budget DEPT AMOUNT|none.\n"
             "unit summary --view order|distribution|departments prints the view as\n"
             "tab-separated text, or writes it with --out FILE (.xls, .xlsx, .csv) or\n"
             "--pdf FILE (the customer record in the page header)."),
         true, UnitCli::setup, VEDOSYS_UNIT_RUN},
        {"orders",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "List the orders with their serials and the order list's sums."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "One line per order, tab-separated under a header line: the serial that\n"
             "modify and unsubscribe take, the order grid's columns and the kind; then the\n"
             "line 合计 with the count of orders and the sums of copies and amounts, as the\n"
             "order grid's footer shows them."),
         false, OrdersCli::setupOrders, OrdersCli::orders},
        {"subscribe",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Subscribe to the periodical CODE, as the window's 订阅 does."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Takes the catalogue row of CODE (codes compared as the catalogue lookup does:\n"
             "blanks around them, full-width digits and dashes), in the catalogue of --kind\n"
             "or the one catalogue that holds it; where a catalogue holds CODE more than\n"
             "once, --title picks the row. The order dialog's checks run on --copies and\n"
             "--months; without --months the order runs from the earliest open month to 12.\n"
             "The amount is computed as the window computes it and stored."),
         false, OrdersCli::setupSubscribe, OrdersCli::subscribe},
        {"modify",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Change the copies or months of the order SERIAL, as 修改 does."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "A value left out stays as ordered; the order dialog's checks run on the\n"
             "result, and the period takes the subscription year of today. An order that\n"
             "another program changed or deleted is refused."),
         false, OrdersCli::setupModify, OrdersCli::modify},
        {"unsubscribe", QT_TRANSLATE_NOOP("vedosys-cli", "Delete the order SERIAL, as 退订 does."),
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "An order that another program changed or deleted is refused."),
         false, OrdersCli::setupUnsubscribe, OrdersCli::unsubscribe},
        {"clear",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Delete every order of one kind, as 清空 does; needs --yes."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Without --yes nothing is deleted and the count of orders that would go is\n"
             "given. All or nothing: when another program changed one of them, none is\n"
             "deleted; orders another program added meanwhile stay and are counted."),
         false, OrdersCli::setupClear, OrdersCli::clear},
        {"customer",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Show the customer record, or change it as 修改客户资料 does."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Without options prints the record. --name, --address and --phone change those\n"
             "fields and keep the others; all three must be filled, and are stored without\n"
             "the blanks around them."),
         false, OrdersCli::setupCustomer, OrdersCli::customer},
        {"backup",
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Write a backup of vedosys.gdb (by default into the folder 备份 beside it)."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Copies the whole database as of one moment, even while a window writes, keyed\n"
             "with the same password. Without --out the copy goes into the folder 备份 beside\n"
             "vedosys.gdb as vedosys-DATE-TIME-备份.gdb, which is never removed. The program\n"
             "also makes a backup there by itself before 清空, a renewal and its undo,\n"
             "update-catalogue, unit remove and restore, and keeps the newest Backup/Keep\n"
             "(default 20) of those."),
         false, BackupCli::setupBackup, BackupCli::backup},
        {"backups",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "List the backups in the folder 备份 beside vedosys.gdb."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "One line per backup, newest first: date, time, the command it was made before\n"
             "(备份 for one made by hand), size in bytes and path, separated by tabs."),
         false, BackupCli::setupBackups, BackupCli::backups},
        {"restore", QT_TRANSLATE_NOOP("vedosys-cli", "Put a backup in the place of vedosys.gdb."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "FILE must open with the settings' password, hold the program's five tables and\n"
             "pass the engine's quick check. The current vedosys.gdb is backed up into 备份\n"
             "first. Refused while a window of the program works on the file; a window that\n"
             "is open read-only reads the restored file when it is next activated."),
         false, BackupCli::setupRestore, BackupCli::restore},
        {"categories",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "List each catalogue's categories (分类) with their numbers of rows."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Prints a header line, then one line per category: the kind (0, 1, 2), the\n"
             "category as stored (empty for rows without one) and its number of rows,\n"
             "separated by a tab. search --category NAME lists the rows of one."),
         false, CatalogueCli::setupCategories, CatalogueCli::categories},
        {"status",
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Say the dates that matter now and the counts of the order list's years."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "From September until the deadline (setting Subscription/Deadline, month-day):\n"
             "the days left to order next year's periodicals, and whether last year's orders\n"
             "are still to be renewed, as the window's date line says them. Then, for each\n"
             "year of the order list, its orders and amounts per kind, and the number of\n"
             "late issues (see late)."),
         false, StatusCli::setup, StatusCli::status},
        {"slip",
         QT_TRANSLATE_NOOP("vedosys-cli",
                           "Write the day's distribution slip: who gets which issue that came."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Lists every issue checked in on --on DATE (default today) with the departments\n"
             "of the unit that take it and their copies, by the unit's distribution; the\n"
             "copies of the file's own orders go to 本单位. Where fewer copies came than are\n"
             "due, the departments by name get theirs first. Prints tab-separated text, or\n"
             "writes --out FILE (.xls, .xlsx, .csv) or --pdf FILE (the customer record in\n"
             "the page header)."),
         true, SlipCli::setup, VEDOSYS_SLIP_RUN},
        {"pattern",
         QT_TRANSLATE_NOOP("vedosys-cli", "Show or correct the pattern of the periodical CODE."),
         QT_TRANSLATE_NOOP(
             "vedosys-cli",
             "Without options lists the patterns of CODE (without CODE: every pattern).\n"
             "--frequency, --days, --per-year and --offset set the 刊期, the publishing days,\n"
             "the issues a year and the days every date is moved by, for CODE and --title\n"
             "(default: the one title of CODE's orders); what is not given stays. --clear\n"
             "removes it. Patterns are kept in the clerk's file across catalogue updates."),
         false, PatternCli::setup, PatternCli::run},
    };
    return commands;
}

// The result points into the shared table; the caller does not own it and must not delete it.
const CliCommand* findCliCommand(const QString& name)
{
    // A linear search returns the first match, so a second entry with the same name would appear
    // in the help but could not be reached.
    for (const CliCommand& c : cliCommands()) {
        // The whole name must match, case included: "print" finds its entry, while "Print" and
        // "pri" do not.
        if (name == QLatin1String(c.name))
            return &c;
    }
    // An unknown or empty name ends here, so callers must test for null before using the result.
    return nullptr;
}
