// The manual pages, the README and the user guide agree with the programs.
// The lists of commands and options come from the programs' own help, so a
// command added to the table is checked without touching this test.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The code stays -1 for a child that crashed, a value no exit status in the manual pages can
// equal, so the comparisons made on it fail.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Blocks until the child ends or a minute has passed. The child inherits the test's environment
// except for the two display variables and gets an empty runtime folder, which must outlive it and
// so is a local of this function. Output and error text are kept apart because the help parsers
// below read standard output alone.
Run run(const QString& program, const QStringList& args)
{
    QTemporaryDir runtime; // the window program's help needs no display, nor a session
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(60000);
    Run r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The path is relative to the source tree. A file that cannot be opened gives an empty string, so
// callers check for emptiness, size or a count of matches and fail there.
QString source(const QString& relative)
{
    QFile f(QStringLiteral(VEDOSYS_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// In roff source a minus sign is written \-.
QString roff(QString text)
{
    // "--kind" becomes "\-\-kind". The text is taken by value because replace() changes it in
    // place.
    return text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
}

// The command names of vedosys-cli --help's "Commands:" list.
QStringList cliCommands()
{
    const QString help = run(QStringLiteral(VEDOSYS_CLI), {QStringLiteral("--help")}).out;
    // The first section() keeps what follows the heading, the second cuts at the first blank line.
    // If the heading is reworded the result is empty and no names are returned, which the callers
    // must notice for themselves.
    const QString list =
        help.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    QStringList names;
    for (const QString& line : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.simplified().section(QLatin1Char(' '), 0, 0);
    return names;
}

// The long option names a help text lists ("  -h, --help  ..." or "  --kind <K>  ...").
QStringList longOptions(const QString& help)
{
    QStringList names;
    // Exactly two spaces must stand before the dash, so wrapped description lines with a deeper
    // indent are passed over. The dashes stay outside the capture: "  -h, --help" gives "help".
    const QRegularExpression option(QStringLiteral("^  (?:-\\w, )?--([\\w-]+)"),
                                    QRegularExpression::MultilineOption);
    for (auto m = option.globalMatch(help); m.hasNext();)
        names << m.next().captured(1);
    return names;
}

// The exit codes the page's EXIT STATUS section lists, with their texts.
QMap<int, QString> exitStatuses(const QString& page)
{
    QMap<int, QString> codes;
    // The section ends at the next .SH heading or at the end of the page, so numbered entries
    // elsewhere in the page are not taken for exit codes.
    const QString section = page.section(QStringLiteral(".SH EXIT STATUS\n"), 1)
                                .section(QStringLiteral("\n.SH "), 0, 0);
    // Three source lines make an entry: ".TP", ".B 2" and the text, of which the first line alone
    // is captured. The patterns below depend on this layout.
    const QRegularExpression entry(QStringLiteral("\\.TP\\n\\.B (\\d+)\\n([^\\n]*)"));
    for (auto m = entry.globalMatch(section); m.hasNext();) {
        const auto e = m.next();
        codes.insert(e.captured(1).toInt(), e.captured(2));
    }
    return codes;
}

} // namespace

// The tests ask the built programs what they offer and then search the documents for it. The paths
// of the programs, the source tree and the demo database are macros set by the build.
class TestCliDocs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Makes one row for each command and one for each of its options, so a failure names the exact
    // entry the page lacks. An option --kind of export becomes the row "vedosys-cli export --kind"
    // with the text "\-\-kind".
    void manPage_everyCommandAndOption_described_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text"); // as the roff source spells it
        const QStringList commands = cliCommands();
        // A floor under the parsed list: if the help's layout changed and no names were found, the
        // loop would add next to no rows and the test would pass without checking anything.
        QVERIFY2(commands.size() >= 5, qPrintable(commands.join(QLatin1Char(' '))));
        const QString cliPage = QStringLiteral("dist/man/vedosys-cli.1");
        QStringList named = commands;
        // The page must describe help even if the program leaves it out of its own list; the check
        // avoids a second row of the same name.
        if (!named.contains(QStringLiteral("help")))
            named << QStringLiteral("help");
        for (const QString& command : named) {
            QTest::addRow("vedosys-cli %s", qPrintable(command)) << cliPage << roff(command);
            // The help command gets a row for its name but is not asked for options of its own.
            if (command == QLatin1String("help"))
                continue;
            const Run help = run(QStringLiteral(VEDOSYS_CLI), {QStringLiteral("help"), command});
            // A failed help call would yield no options and so no rows; stopping here makes that
            // visible.
            QCOMPARE(help.code, 0);
            for (const QString& option : longOptions(help.out))
                QTest::addRow("vedosys-cli %s --%s", qPrintable(command), qPrintable(option))
                    << cliPage << roff(QStringLiteral("--") + option);
        }
        const Run gui = run(QStringLiteral(VEDOSYS_GUI), {QStringLiteral("--help")});
        QCOMPARE(gui.code, 0);
        for (const QString& option : longOptions(gui.out))
            QTest::addRow("vedosys --%s", qPrintable(option))
                << QStringLiteral("dist/man/vedosys.1") << roff(QStringLiteral("--") + option);
    }
    void manPage_everyCommandAndOption_described()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        const QString man = source(page);
        QVERIFY2(!man.isEmpty(), qPrintable(page));
        // The text may stand anywhere in the page, so an option shared by several commands is
        // satisfied by a single mention.
        QVERIFY2(man.contains(text), qPrintable(page + QStringLiteral(" lacks ") + text));
    }

    void manPage_exitStatuses_matchPrograms_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("page");
        QTest::newRow("vedosys") << QStringLiteral(VEDOSYS_GUI) << "dist/man/vedosys.1";
        QTest::newRow("vedosys-cli") << QStringLiteral(VEDOSYS_CLI) << "dist/man/vedosys-cli.1";
    }
    void manPage_exitStatuses_matchPrograms()
    {
        QFETCH(QString, program);
        QFETCH(QString, page);
        const QMap<int, QString> statuses = exitStatuses(source(page));
        QVERIFY2(!statuses.isEmpty(), "no EXIT STATUS section");
        // An option neither program knows provokes the usage error, and the code it returns is
        // then looked up in the page instead of being written into the test.
        const Run wrong = run(program, {QStringLiteral("--no-such-option")});
        // value() gives an empty string for a code the page does not list, so an undocumented code
        // fails here as well.
        QVERIFY2(statuses.value(wrong.code).contains(QStringLiteral("command line")),
                 qPrintable(QStringLiteral("a wrong line exits with %1; the page says: %2")
                                .arg(wrong.code)
                                .arg(statuses.value(wrong.code))));
        const Run help = run(program, {QStringLiteral("--help")});
        QVERIFY(statuses.contains(help.code));
        // Each status is given once, and nothing calls a wrong line anything else.
        for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
            if (it.key() != wrong.code)
                QVERIFY2(!it.value().contains(QStringLiteral("command line")),
                         qPrintable(it.value()));
    }

    // The export's file option names every type the extension picks.
    void cliHelp_exportFileOption_namesEveryFormat()
    {
        const Run help =
            run(QStringLiteral(VEDOSYS_CLI), {QStringLiteral("export"), QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        // The lazy capture takes the description across line breaks and stops before the next line
        // that starts an option, or at the end of the text. Without that stop, formats named under
        // another option would count.
        const QRegularExpression outOption(QStringLiteral("^  --out <FILE>(.*?)(?=^  -|\\z)"),
                                           QRegularExpression::MultilineOption |
                                               QRegularExpression::DotMatchesEverythingOption);
        // simplified() joins the wrapped lines with single spaces, which the search for ".xls "
        // below needs.
        const QString text = outOption.match(help.out).captured(1).simplified();
        QVERIFY2(!text.isEmpty(), qPrintable(help.out));
        // The space after ".xls" keeps ".xlsx" from passing for it.
        for (const char* type : {".xls ", ".xlsx", ".csv"})
            QVERIFY2(text.contains(QLatin1String(type)), qPrintable(text));
    }

    // Every "vedosys-cli search ... # ... finds TITLE" line of the README,
    // run on the demo database.
    void readme_searchExamples_findOnDemoDatabase()
    {
        // The examples run on a copy, which leaves the demo database itself untouched. The copy
        // must be called vedosys.gdb, the name the program looks for in a folder.
        QTemporaryDir folder;
        QVERIFY(QFile::copy(QStringLiteral(VEDOSYS_DEMO_DATABASE),
                            folder.filePath(QStringLiteral("vedosys.gdb"))));
        // The first capture is the argument list up to the # comment, the second the single word
        // after "finds", so an expected title cannot contain a space.
        const QRegularExpression example(
            QStringLiteral("^\\s+vedosys-cli search (.+?)\\s+#.*\\bfinds (\\S+)"),
            QRegularExpression::MultilineOption);
        int examples = 0;
        for (auto m = example.globalMatch(source(QStringLiteral("README.md"))); m.hasNext();) {
            const auto e = m.next();
            // The arguments are split at spaces without a shell, so quotes in a README example
            // would reach the program as they stand.
            const QStringList args =
                QStringList{QStringLiteral("search"), QStringLiteral("--folder"), folder.path()} +
                e.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const Run r = run(QStringLiteral(VEDOSYS_CLI), args);
            QVERIFY2(r.code == 0, qPrintable(e.captured(0) + QLatin1Char('\n') + r.err));
            // The tabs on both sides demand a whole cell: a longer title that merely begins with
            // the expected one does not count.
            QVERIFY2(r.out.contains(QLatin1Char('\t') + e.captured(2) + QLatin1Char('\t')),
                     qPrintable(e.captured(0) + QStringLiteral("\nfound:\n") + r.out));
            ++examples;
        }
        // If the README's wording drifts from the pattern the loop never runs, and this count
        // turns that into a failure.
        QVERIFY2(examples >= 1, "the README shows no search example with its result");
    }

    void guide_imagesAndCommands_present()
    {
        const QString guide = source(QStringLiteral("docs/guide/user-guide.md"));
        QVERIFY2(guide.size() > 1000, "docs/guide/user-guide.md is missing or nearly empty");
        // For ![Main window](images/main.png) the capture is images/main.png.
        const QRegularExpression image(QStringLiteral("!\\[[^\\]]*\\]\\(([^)\\s]+)\\)"));
        int images = 0;
        for (auto m = image.globalMatch(guide); m.hasNext(); ++images) {
            const QString link = m.next().captured(1);
            // A web address or an absolute path would not resolve beside the guide, and the
            // existence check below joins the link to the guide's folder.
            QVERIFY2(!link.contains(QLatin1String("://")) && !link.startsWith(QLatin1Char('/')),
                     qPrintable(link + QStringLiteral(": images are linked relatively")));
            QVERIFY2(QFileInfo::exists(QStringLiteral(VEDOSYS_SOURCE_DIR "/docs/guide/") + link),
                     qPrintable(link));
        }
        QVERIFY(images > 0);
        // The name must follow "vedosys-cli ", so an ordinary word such as "search" in the prose
        // is not enough.
        for (const QString& command : cliCommands())
            QVERIFY2(guide.contains(QStringLiteral("vedosys-cli ") + command), qPrintable(command));
    }
};

QTEST_GUILESS_MAIN(TestCliDocs)
#include "tst_cli_docs.moc"
