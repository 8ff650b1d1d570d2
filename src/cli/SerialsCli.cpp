#include "cli/SerialsCli.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/Settings.h"
#include "serials/CheckIn.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>

namespace SerialsCli {

namespace {

CheckIn::Grace grace(const Settings& s)
{
    return {s.graceDaysFrequent, s.graceDaysOther, s.graceDaysEstimated};
}

// An invalid QDate gives an empty string, so a missing date leaves an empty cell and the columns
// after it stay in place.
QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// One line per issue, tab-separated, under a header line.
void writeIssues(QTextStream& out, const std::vector<CheckIn::DueIssue>& issues, bool withStatus)
{
    // These eight headings, and the three added below, must keep the order of the cells written in
    // the loop.
    out << "报刊代号\t报刊类型\t报刊名称\t订期\t应到日期\t期次\t份数\t估计";
    if (withStatus)
        out << "\t已到份数\t到刊日期\t状态";
    out << '\n';
    for (const CheckIn::DueIssue& d : issues) {
        const ExpectedIssues::Issue& i = d.issue;
        // Number and count share one cell: issue 3 of 12 reads 3/12.
        out << i.code << '\t' << i.kind << '\t' << i.title << '\t' << i.period << '\t'
            << isoDate(i.expected) << '\t' << i.number << '/' << i.count << '\t' << i.copies << '\t'
            << (i.estimated ? "是" : "否");
        if (withStatus)
            out << '\t' << d.received.copies << '\t' << isoDate(d.received.date) << '\t'
                << CheckIn::statusText(d);
        out << '\n';
    }
}

const char* effectNote(ExpectedIssues::UnknownValue::Effect effect)
{
    using Effect = ExpectedIssues::UnknownValue::Effect;
    switch (effect) {
    case Effect::FromFrequency:
        return QT_TRANSLATE_NOOP("vedosys-cli", "dates estimated from the frequency");
    case Effect::FromPrice:
        return QT_TRANSLATE_NOOP("vedosys-cli", "issues estimated from the prices");
    case Effect::TooShort:
        return QT_TRANSLATE_NOOP("vedosys-cli", "no issues: the period is shorter than one issue");
    case Effect::NoIssues:
        break;
    }
    return QT_TRANSLATE_NOOP("vedosys-cli", "no issues");
}

} // namespace

QDate date(const QString& text, const QString& what)
{
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "%1 must be a date yyyy-MM-dd, not '%2'")
                .arg(what, text));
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
        throw UsageError(QCoreApplication::translate("vedosys-cli", "%1 %2 is after today (%3)")
                             .arg(what, isoDate(d), isoDate(Clock::today())));
    return d;
}

QDate asOf(const QCommandLineParser& parser)
{
    return notAfterToday(parser, QStringLiteral("as-of"));
}

// The caller owns the connection. The commands here declare it before their CheckIn, so it is
// destroyed after it.
void openFile(Connection& db, const QCommandLineParser& parser)
{
    const Settings settings = Settings::load();
    db.open(Database::pathIn(CliOptions::databaseFolder(parser, settings)),
            settings.databasePassword);
}

void setupExpected(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("until"),
                      QCoreApplication::translate(
                          "vedosys-cli", "Only issues expected on or before DATE (yyyy-MM-dd)."),
                      QStringLiteral("DATE")});
    parser.addOption(
        {QStringLiteral("code"),
         QCoreApplication::translate("vedosys-cli", "Only the periodical with code C."),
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
            io.err << QCoreApplication::translate("vedosys-cli", "note: ") << u.code << ' '
                   << Kind::label(u.kind) << ' ' << u.field << " '" << u.value
                   << "': " << QCoreApplication::translate("vedosys-cli", effectNote(u.effect))
                   << '\n';
    }
    writeIssues(io.out, checkIn.due(until.isValid() ? until : QDate(9999, 12, 31), code), false);
    return 0;
}

void setupCheckIn(QCommandLineParser& parser)
{
    parser.addPositionalArgument(
        QStringLiteral("CODE"),
        QCoreApplication::translate("vedosys-cli", "The periodical's code."));
    parser.addPositionalArgument(
        QStringLiteral("DATE"),
        QCoreApplication::translate("vedosys-cli", "The issue's expected date (yyyy-MM-dd)."));
    parser.addOption({QStringLiteral("copies"),
                      QCoreApplication::translate("vedosys-cli",
                                                  "Copies that came (default: all still missing)."),
                      QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("on"),
         QCoreApplication::translate("vedosys-cli", "The day they came (default: today)."),
         QStringLiteral("DATE")});
    parser.addOption(
        {QStringLiteral("kind"),
         QCoreApplication::translate("vedosys-cli",
                                     "Only orders of kind K (when a code is in two catalogues)."),
         QStringLiteral("K")});
    parser.addOption({QStringLiteral("title"),
                      QCoreApplication::translate(
                          "vedosys-cli", "Only orders of title T (editions under one code)."),
                      QStringLiteral("T")});
    parser.addOption({QStringLiteral("supplement"),
                      QCoreApplication::translate("vedosys-cli",
                                                  "An issue not predicted (增刊) came on DATE.")});
    parser.addOption({QStringLiteral("combined"),
                      QCoreApplication::translate(
                          "vedosys-cli", "The issue of DATE came combined with the next (合刊).")});
    parser.addOption({QStringLiteral("not-coming"),
                      QCoreApplication::translate("vedosys-cli",
                                                  "The issue of DATE will not come (不再催缺).")});
    CliOptions::addFolder(parser);
}

int checkIn(const QCommandLineParser& parser, CliStreams& io)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() < 2)
        throw UsageError(QCoreApplication::translate("vedosys-cli", "checkin needs CODE and DATE"));
    CliOptions::allowPositional(parser, 2);
    // An empty code would match every periodical due that day.
    if (args.at(0).trimmed().isEmpty())
        throw UsageError(QCoreApplication::translate("vedosys-cli",
                                                     "CODE must name a periodical, not be empty"));
    const QDate expectedOn = date(args.at(1), QStringLiteral("DATE"));
    const QDate on = notAfterToday(parser, QStringLiteral("on"));
    int copies = 0;
    if (parser.isSet(QStringLiteral("copies"))) {
        bool ok = false;
        copies = parser.value(QStringLiteral("copies")).toInt(&ok);
        if (!ok || copies < 1)
            throw UsageError(
                QCoreApplication::translate("vedosys-cli", "--copies must be a positive number"));
    }
    const int kind = parser.isSet(QStringLiteral("kind")) ? CliOptions::kind(parser) : -1;
    const QString title = parser.value(QStringLiteral("title")).trimmed();
    const bool supplement = parser.isSet(QStringLiteral("supplement"));
    const bool combined = parser.isSet(QStringLiteral("combined"));
    const bool notComing = parser.isSet(QStringLiteral("not-coming"));
    if (int(supplement) + int(combined) + int(notComing) > 1)
        throw UsageError(QCoreApplication::translate(
            "vedosys-cli", "give one of --supplement, --combined and --not-coming"));
    if ((combined || notComing) && copies != 0)
        throw UsageError(QCoreApplication::translate(
            "vedosys-cli", "--copies goes with a check-in or --supplement only"));
    Connection db;
    openFile(db, parser);
    CheckIn checkIn(db, grace(Settings::load()));
    checkIn.reload();
    if (supplement) {
        for (const IssueCorrections::Supplement& x : checkIn.addSupplement(
                 args.at(0), kind, title, copies, expectedOn, QStringLiteral("增刊")))
            io.out << x.code << ' ' << Kind::label(x.kind) << ' ' << x.title << ' '
                   << isoDate(expectedOn) << ": " << x.copies
                   << QCoreApplication::translate("vedosys-cli",
                                                  " copies of a supplement checked in\n");
        return 0;
    }
    std::vector<CheckIn::DueIssue> issues = checkIn.issuesOn(args.at(0), expectedOn, kind);
    if (!title.isEmpty())
        issues.erase(std::remove_if(issues.begin(), issues.end(),
                                    [&](const auto& d) { return d.issue.title != title; }),
                     issues.end());
    if (issues.empty())
        throw AppError(
            QCoreApplication::translate("vedosys-cli",
                                        "%1 has no issue expected on %2 (see: expected --code %1)")
                .arg(args.at(0), isoDate(expectedOn)));
    if (notComing) {
        checkIn.markNotComing(issues, on);
        for (const CheckIn::DueIssue& d : issues)
            io.out << d.issue.code << ' ' << Kind::label(d.issue.kind) << ' ' << isoDate(expectedOn)
                   << QCoreApplication::translate(
                          "vedosys-cli", ": will not come; no claim slip names it again\n");
        return 0;
    }
    if (combined) {
        checkIn.markCombined(issues, on);
        for (const CheckIn::DueIssue& d : issues)
            io.out << d.issue.code << ' ' << Kind::label(d.issue.kind) << ' ' << isoDate(expectedOn)
                   << QCoreApplication::translate("vedosys-cli",
                                                  ": checked in with the next issue as one on ")
                   << isoDate(on) << '\n';
        return 0;
    }
    // The copies are shared by the orders of the code due that day, in their order.
    std::vector<int> before;
    before.reserve(issues.size());
    for (const CheckIn::DueIssue& d : issues)
        before.push_back(d.received.copies);
    checkIn.markReceived(issues, copies, on);
    checkIn.reload();
    const std::vector<CheckIn::DueIssue> after = checkIn.issuesOn(args.at(0), expectedOn, kind);
    for (size_t i = 0; i < issues.size(); ++i) {
        const CheckIn::DueIssue& d = issues[i];
        const auto now = std::find_if(after.begin(), after.end(), [&](const auto& a) {
            return a.key().text() == d.key().text();
        });
        const int added = now == after.end() ? 0 : now->received.copies - before[i];
        if (added > 0)
            io.out << d.issue.code << ' ' << Kind::label(d.issue.kind) << ' ' << isoDate(expectedOn)
                   << ": " << added
                   << QCoreApplication::translate("vedosys-cli", " copies checked in on ")
                   << isoDate(on) << '\n';
    }
    return 0;
}

void setupLate(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("as-of"),
         QCoreApplication::translate("vedosys-cli", "Late as of DATE (default: today)."),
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
    // true adds the copies received, their date and the status, making eleven columns.
    writeIssues(io.out, checkIn.late(day), true);
    return 0;
}

void setupClaims(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("out"),
         QCoreApplication::translate("vedosys-cli", "The .xls, .xlsx or .csv file to write."),
         QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("pdf"),
                      QCoreApplication::translate("vedosys-cli", "The PDF file to write."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("as-of"),
         QCoreApplication::translate("vedosys-cli", "Late as of DATE (default: today)."),
         QStringLiteral("DATE")});
    parser.addOption({QStringLiteral("all"),
                      QCoreApplication::translate("vedosys-cli",
                                                  "Also the issues claimed on an earlier slip.")});
    CliOptions::addFolder(parser);
}

} // namespace SerialsCli
