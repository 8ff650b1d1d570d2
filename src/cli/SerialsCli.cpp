#include "cli/SerialsCli.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/Settings.h"
#include "serials/CheckIn.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/StoredSchema.h"

#include <QCommandLineParser>

namespace SerialsCli {

namespace {

CheckIn::Grace grace(const Settings& s)
{
    return {s.graceDaysFrequent, s.graceDaysOther};
}

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// One line per issue, tab-separated, under a header line.
void writeIssues(QTextStream& out, const std::vector<CheckIn::DueIssue>& issues, bool withStatus)
{
    out << "报刊代号\t报刊类型\t报刊名称\t订期\t应到日期\t期次\t份数\t估计";
    if (withStatus)
        out << "\t已到份数\t到刊日期\t状态";
    out << '\n';
    for (const CheckIn::DueIssue& d : issues) {
        const ExpectedIssues::Issue& i = d.issue;
        out << i.code << '\t' << i.kind << '\t' << i.title << '\t' << i.period << '\t'
            << isoDate(i.expected) << '\t' << i.number << '/' << i.count << '\t' << i.copies << '\t'
            << (i.estimated ? "是" : "否");
        if (withStatus)
            out << '\t' << d.received.copies << '\t' << isoDate(d.received.date) << '\t'
                << CheckIn::statusText(d);
        out << '\n';
    }
}

} // namespace

QDate date(const QString& text, const QString& what)
{
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw UsageError(QStringLiteral("%1 must be a date yyyy-MM-dd, not '%2'").arg(what, text));
    return d;
}

// A date option that cannot be after today: nothing has come or is late yet.
QDate notAfterToday(const QCommandLineParser& parser, const QString& option)
{
    if (!parser.isSet(option))
        return Clock::today();
    const QString what = QStringLiteral("--") + option;
    const QDate d = date(parser.value(option), what);
    if (d > Clock::today())
        throw UsageError(QStringLiteral("%1 %2 is after today (%3)")
                             .arg(what, isoDate(d), isoDate(Clock::today())));
    return d;
}

QDate asOf(const QCommandLineParser& parser)
{
    return notAfterToday(parser, QStringLiteral("as-of"));
}

void openFile(Connection& db, const QCommandLineParser& parser)
{
    const Settings settings = Settings::load();
    db.open(Database::pathIn(CliOptions::databaseFolder(parser, settings)),
            settings.databasePassword);
}

void setupExpected(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("until"),
                      QStringLiteral("Only issues expected on or before DATE (yyyy-MM-dd)."),
                      QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("code"), QStringLiteral("Only the periodical with code C."),
                      QStringLiteral("C")});
    CliOptions::addFolder(parser);
}

int expected(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const QDate until = parser.isSet(QStringLiteral("until"))
                            ? date(parser.value(QStringLiteral("until")), QStringLiteral("--until"))
                            : QDate();
    Connection db;
    openFile(db, parser);
    CheckIn checkIn(db, grace(Settings::load()));
    checkIn.reload();
    const QString code = parser.value(QStringLiteral("code"));
    // Estimates are never silent: every value the rules could not read is named.
    for (const ExpectedIssues::UnknownValue& u : ExpectedIssues::unknownValues(checkIn.orders())) {
        if (code.isEmpty() || u.code == code)
            io.err << "note: " << u.code << ' ' << Kind::label(u.kind) << ' ' << u.field << " '"
                   << u.value << "': "
                   << (u.field == StoredSchema::period || u.field == StoredSchema::code ||
                               u.field == StoredSchema::unitPrice
                           ? "no issues"
                           : "issues estimated from the prices")
                   << '\n';
    }
    writeIssues(io.out, checkIn.due(until.isValid() ? until : QDate(9999, 12, 31), code), false);
    return 0;
}

void setupCheckIn(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("CODE"), QStringLiteral("The periodical's code."));
    parser.addPositionalArgument(QStringLiteral("DATE"),
                                 QStringLiteral("The issue's expected date (yyyy-MM-dd)."));
    parser.addOption({QStringLiteral("copies"),
                      QStringLiteral("Copies that came (default: all still missing)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("on"), QStringLiteral("The day they came (default: today)."),
                      QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("kind"),
                      QStringLiteral("Only orders of kind K (when a code is in two catalogues)."),
                      QStringLiteral("K")});
    CliOptions::addFolder(parser);
}

int checkIn(const QCommandLineParser& parser, CliStreams& io)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() < 2)
        throw UsageError(QStringLiteral("checkin needs CODE and DATE"));
    CliOptions::allowPositional(parser, 2);
    // An empty code would match every periodical due that day.
    if (args.at(0).trimmed().isEmpty())
        throw UsageError(QStringLiteral("CODE must name a periodical, not be empty"));
    const QDate expectedOn = date(args.at(1), QStringLiteral("DATE"));
    const QDate on = notAfterToday(parser, QStringLiteral("on"));
    int copies = 0;
    if (parser.isSet(QStringLiteral("copies"))) {
        bool ok = false;
        copies = parser.value(QStringLiteral("copies")).toInt(&ok);
        if (!ok || copies < 1)
            throw UsageError(QStringLiteral("--copies must be a positive number"));
    }
    const int kind = parser.isSet(QStringLiteral("kind")) ? CliOptions::kind(parser) : -1;
    Connection db;
    openFile(db, parser);
    CheckIn checkIn(db, grace(Settings::load()));
    checkIn.reload();
    const std::vector<CheckIn::DueIssue> issues = checkIn.issuesOn(args.at(0), expectedOn, kind);
    if (issues.empty())
        throw AppError(QStringLiteral("%1 has no issue expected on %2 (see: expected --code %1)")
                           .arg(args.at(0), isoDate(expectedOn)));
    checkIn.markReceived(issues, copies, on);
    for (const CheckIn::DueIssue& d : issues)
        io.out << d.issue.code << ' ' << Kind::label(d.issue.kind) << ' ' << isoDate(expectedOn)
               << ": " << (copies == 0 ? d.missingCopies() : copies) << " copies checked in on "
               << isoDate(on) << '\n';
    return 0;
}

void setupLate(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("as-of"), QStringLiteral("Late as of DATE (default: today)."),
                      QStringLiteral("DATE")});
    CliOptions::addFolder(parser);
}

int late(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const QDate day = asOf(parser);
    Connection db;
    openFile(db, parser);
    CheckIn checkIn(db, grace(Settings::load()));
    checkIn.reload();
    writeIssues(io.out, checkIn.late(day), true);
    return 0;
}

void setupClaims(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("out"),
                      QStringLiteral("The .xls, .xlsx or .csv file to write."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("pdf"), QStringLiteral("The PDF file to write."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("as-of"), QStringLiteral("Late as of DATE (default: today)."),
                      QStringLiteral("DATE")});
    parser.addOption(
        {QStringLiteral("all"), QStringLiteral("Also the issues claimed on an earlier slip.")});
    CliOptions::addFolder(parser);
}

} // namespace SerialsCli
