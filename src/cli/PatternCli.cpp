#include "cli/PatternCli.h"

#include "catalogue/CatalogueCode.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/SerialsCli.h"
#include "common/AppError.h"
#include "serials/IssueCorrections.h"
#include "serials/IssueRules.h"
#include "serials/SerialOrderReader.h"
#include "store/Connection.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSet>

namespace PatternCli {

namespace {

const QString titleOption = QStringLiteral("title");
const QString frequencyOption = QStringLiteral("frequency");
const QString daysOption = QStringLiteral("days");
const QString perYearOption = QStringLiteral("per-year");
const QString offsetOption = QStringLiteral("offset");
const QString clearOption = QStringLiteral("clear");

void writePatterns(QTextStream& out, const std::vector<IssueCorrections::Pattern>& patterns)
{
    out << "报刊代号\t报刊名称\t刊期\t出版日期\t每年期数\t偏移天数\n";
    for (const IssueCorrections::Pattern& p : patterns)
        out << p.code << '\t' << p.title << '\t' << p.frequency << '\t' << p.days << '\t'
            << p.perYear << '\t' << p.offsetDays << '\n';
}

int number(const QCommandLineParser& parser, const QString& option, int low, int high)
{
    bool ok = false;
    const int n = parser.value(option).toInt(&ok);
    if (!ok || n < low || n > high)
        throw UsageError(QCoreApplication::translate(
                             "vedosys-cli", "--%1 must be a number from %2 to %3, not '%4'")
                             .arg(option)
                             .arg(low)
                             .arg(high)
                             .arg(parser.value(option)));
    return n;
}

// The title the pattern is for: --title, or the one title the orders of the code have.
QString titleFor(const QCommandLineParser& parser, Connection& db, const QString& code)
{
    if (parser.isSet(titleOption)) {
        QString t = CatalogueCode::stored(parser.value(titleOption));
        if (t.isEmpty())
            throw UsageError(QCoreApplication::translate("vedosys-cli", "--title is empty"));
        return t;
    }
    QSet<QString> titles;
    for (const SerialOrderRow& o : SerialOrderReader::read(db)) {
        if (CatalogueCode::key(o.code) == CatalogueCode::key(code))
            titles.insert(CatalogueCode::stored(o.title));
    }
    if (titles.size() == 1)
        return *titles.begin();
    if (titles.isEmpty())
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "no order has the code %1: give --title")
                .arg(code));
    throw UsageError(
        QCoreApplication::translate("vedosys-cli", "the orders of %1 have %2 titles: give --title")
            .arg(code)
            .arg(titles.size()));
}

} // namespace

void setup(QCommandLineParser& parser)
{
    parser.addPositionalArgument(
        QStringLiteral("CODE"),
        QCoreApplication::translate("vedosys-cli",
                                    "The periodical's code (none: list every pattern)."));
    parser.addOption(
        {titleOption,
         QCoreApplication::translate("vedosys-cli",
                                     "The periodical's title (default: its orders' one title)."),
         QStringLiteral("T")});
    parser.addOption(
        {frequencyOption,
         QCoreApplication::translate(
             "vedosys-cli", "Its 刊期, as the catalogues write it (月刊, 双月, 周二刊, ...)."),
         QStringLiteral("F")});
    parser.addOption({daysOption,
                      QCoreApplication::translate(
                          "vedosys-cli", "Its publishing days (每月10日, 周二、五, 季末, ...)."),
                      QStringLiteral("D")});
    parser.addOption({perYearOption,
                      QCoreApplication::translate(
                          "vedosys-cli", "Its issues a year, where the days are not known."),
                      QStringLiteral("N")});
    parser.addOption({offsetOption,
                      QCoreApplication::translate(
                          "vedosys-cli", "Days every expected date is moved by (may be negative)."),
                      QStringLiteral("DAYS")});
    parser.addOption(
        {clearOption,
         QCoreApplication::translate("vedosys-cli", "Remove the pattern: the catalogue's again.")});
    CliOptions::addFolder(parser);
}

int run(const QCommandLineParser& parser, CliStreams& io)
{
    const QStringList args = parser.positionalArguments();
    CliOptions::allowPositional(parser, 1);
    const bool setting = parser.isSet(frequencyOption) || parser.isSet(daysOption) ||
                         parser.isSet(perYearOption) || parser.isSet(offsetOption);
    if (setting && parser.isSet(clearOption))
        throw UsageError(QCoreApplication::translate("vedosys-cli", "--clear goes alone"));
    if (args.isEmpty() && (setting || parser.isSet(clearOption) || parser.isSet(titleOption)))
        throw UsageError(QCoreApplication::translate("vedosys-cli", "pattern needs CODE"));
    const QString frequency = parser.value(frequencyOption).trimmed();
    if (parser.isSet(frequencyOption) && !frequency.isEmpty() &&
        IssueRules::rate(frequency).frequency == IssueRules::Frequency::Unknown)
        throw UsageError(QCoreApplication::translate(
                             "vedosys-cli", "--frequency '%1' is not a 刊期 the rules read")
                             .arg(frequency));
    const QString days = parser.value(daysOption).trimmed();
    if (parser.isSet(daysOption) && !days.isEmpty() &&
        IssueRules::publishDay(days).kind == IssueRules::DayKind::Unknown)
        throw UsageError(QCoreApplication::translate(
                             "vedosys-cli", "--days '%1' is not a publishing day the rules read")
                             .arg(days));
    const int perYear = parser.isSet(perYearOption) ? number(parser, perYearOption, 0, 366) : 0;
    const int offset = parser.isSet(offsetOption) ? number(parser, offsetOption, -366, 366) : 0;

    Connection db;
    SerialsCli::openFile(db, parser);
    IssueCorrections corrections(db);
    std::vector<IssueCorrections::Pattern> all = corrections.patterns();
    if (args.isEmpty()) {
        writePatterns(io.out, all);
        return 0;
    }
    const QString code = CatalogueCode::stored(args.at(0));
    if (code.isEmpty())
        throw UsageError(QCoreApplication::translate("vedosys-cli", "CODE is empty"));
    if (!setting && !parser.isSet(clearOption)) {
        std::vector<IssueCorrections::Pattern> mine;
        for (const IssueCorrections::Pattern& p : all) {
            if (CatalogueCode::key(p.code) == CatalogueCode::key(code) &&
                (!parser.isSet(titleOption) ||
                 p.title == CatalogueCode::stored(parser.value(titleOption))))
                mine.push_back(p);
        }
        writePatterns(io.out, mine);
        return 0;
    }
    const QString title = titleFor(parser, db, code);
    IssueCorrections::Pattern p{code, title, QString(), QString(), 0, 0};
    for (const IssueCorrections::Pattern& old : all) {
        if (CatalogueCode::key(old.code) == CatalogueCode::key(code) && old.title == title)
            p = old;
    }
    if (parser.isSet(clearOption)) {
        if (!corrections.clearPattern(p.code, title))
            throw AppError(QCoreApplication::translate("vedosys-cli", "%1 %2 has no pattern")
                               .arg(code, title));
        io.out << code << ' ' << title
               << QCoreApplication::translate("vedosys-cli",
                                              ": pattern removed; the catalogue's again\n");
        return 0;
    }
    if (parser.isSet(frequencyOption))
        p.frequency = frequency;
    if (parser.isSet(daysOption))
        p.days = days;
    if (parser.isSet(perYearOption))
        p.perYear = perYear;
    if (parser.isSet(offsetOption))
        p.offsetDays = offset;
    corrections.setPattern(p);
    writePatterns(io.out, {p});
    return 0;
}

} // namespace PatternCli
