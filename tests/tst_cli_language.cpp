// vedosys-cli speaks the user's language: Chinese under a Chinese locale,
// English otherwise, with every marked message translated.
#include "catalogue/CatalogueBuilder.h"
#include "store/Connection.h"
#include "support/ChildRun.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

QString post(const QStringList& rows)
{
    return TestDatabase::header(0) + QLatin1Char('\n') + rows.join(QLatin1Char('\n')) +
           QLatin1Char('\n');
}

} // namespace

class TestCliLanguage : public QObject {
    Q_OBJECT

    TestDatabase t;
    QString newCatalogue;

    ChildRun::Result cli(const QString& lang, const QStringList& args) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), lang);
        return ChildRun::run(QStringLiteral(VEDOSYS_CLI), args, t.dir.path(), env);
    }

    ChildRun::Result dryRun(const QString& lang) const
    {
        return cli(lang,
                   {QStringLiteral("update-catalogue"), QStringLiteral("--catalogue"), newCatalogue,
                    QStringLiteral("--dry-run"), QStringLiteral("--folder"), t.dir.path()});
    }

    // The command lines whose words are checked: help, a command's help, a
    // wrong command line, a command that fails.
    static void addRuns()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("english"); // a line LANG=C prints as today
        QTest::newRow("overview") << QStringList{QStringLiteral("--help")} << 0
                                  << QStringLiteral("Usage: vedosys-cli COMMAND [options]\n"
                                                    "       vedosys-cli help [COMMAND]\n");
        QTest::newRow("renew help")
            << QStringList{QStringLiteral("help"), QStringLiteral("renew")} << 0
            << QStringLiteral("Renew a past year's orders for the subscription year of today.\n");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("renew"), QStringLiteral("--bogus")} << 2
            << QStringLiteral("Try 'vedosys-cli renew --help' for more information.\n");
        QTest::newRow("unknown command")
            << QStringList{QStringLiteral("renwe")} << 2
            << QStringLiteral("vedosys-cli: unknown command 'renwe'\n");
        QTest::newRow("bad kind") << QStringList{QStringLiteral("export"), QStringLiteral("--kind"),
                                                 QStringLiteral("7"), QStringLiteral("--out"),
                                                 QStringLiteral("x.csv")}
                                  << 2 << QStringLiteral("vedosys-cli: --kind must be 0, 1 or 2\n");
        QTest::newRow("missing folder")
            << QStringList{QStringLiteral("orders"), QStringLiteral("--folder"),
                           QStringLiteral("no-such-folder")}
            << 1 << QStringLiteral("vedosys-cli: folder not found: ");
        // Errors of the core: a folder without vedosys.gdb, a catalogue
        // folder that is not there.
        QTest::newRow("missing database")
            << QStringList{QStringLiteral("export"),  QStringLiteral("--kind"),
                           QStringLiteral("0"),       QStringLiteral("--out"),
                           QStringLiteral("x.csv"),   QStringLiteral("--folder"),
                           QStringLiteral("空文件夹")}
            << 1 << QStringLiteral("vedosys-cli: Database file not found: ");
        QTest::newRow("missing catalogue")
            << QStringList{QStringLiteral("makedb"), QStringLiteral("--catalogue"),
                           QStringLiteral("没有的目录"), QStringLiteral("--out"),
                           QStringLiteral("new.gdb")}
            << 1 << QStringLiteral("vedosys-cli: 没有的目录/POST.csv: file not found\n");
    }

private Q_SLOTS:
    void initTestCase()
    {
        t.writeCsv(QStringLiteral("POST"),
                   post({QStringLiteral("1-1,人民日报,北京,综合,日,1,15,180,,日刊,报纸,CN"),
                         QStringLiteral("2-2,读者,兰州,综合,月,5,10,120,,月刊,期刊,CN")}));
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        const QString password = ChildRun::iniPassword();
        CatalogueBuilder::build(t.csvDir(), t.dbPath(), password, true);
        Connection c;
        c.open(t.dbPath(), password);
        c.exec(QStringLiteral("INSERT INTO tOrder VALUES ('1-1','人民日报',2,0,'2027.01.01-12.31',"
                              "180,15,360),('2-2','读者',1,0,'2027.01.01-12.31',120,10,120)"));
        // The new catalogue: 1-1 dearer, 2-2 gone.
        newCatalogue = QDir(t.dir.path()).filePath(QStringLiteral("new"));
        QDir().mkpath(newCatalogue);
        QVERIFY(QDir(t.dir.path()).mkdir(QStringLiteral("空文件夹")));
        const QList<std::pair<QString, QString>> files = {
            {QStringLiteral("POST"),
             post({QStringLiteral("1-1,人民日报,北京,综合,日,1,16.5,198,,日刊,报纸,CN")})},
            {QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n')},
            {QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n')}};
        for (const auto& [name, text] : files) {
            QFile f(QDir(newCatalogue).filePath(name + QStringLiteral(".csv")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
    }

    void dryRun_chineseLocale_noEnglishWord()
    {
        const ChildRun::Result r = dryRun(QStringLiteral("zh_CN.UTF-8"));
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("目录中已没有")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("只是预演：vedosys.gdb 没有改动")),
                 qPrintable(r.out));
        QString words = r.out;
        words.remove(QStringLiteral("vedosys.gdb")); // the file's name is not a word
        const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
        const QRegularExpressionMatch m = english.match(words);
        QVERIFY2(!m.hasMatch(), qPrintable(m.captured(0) + QStringLiteral(" in:\n") + r.out));
    }

    void dryRun_otherLocale_english()
    {
        const ChildRun::Result r = dryRun(QStringLiteral("C"));
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("\t（邮发报刊）\tdropped from the catalogue\n")),
                 qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("effect per kind:\n")));
        QVERIFY(r.out.contains(QStringLiteral(": 2 orders, 1 price changes, 1 dropped; ")));
        QVERIFY(r.out.endsWith(QStringLiteral("dry run: vedosys.gdb not changed\n")));
    }

    void run_chineseLocale_noEnglishWord_data() { addRuns(); }

    void run_chineseLocale_noEnglishWord()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const ChildRun::Result r = cli(QStringLiteral("zh_CN.UTF-8"), args);
        QCOMPARE(r.code, code);
        QString words = r.out + r.err;
        QVERIFY2(!words.trimmed().isEmpty(), "nothing printed");
        QVERIFY2(words.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
                 qPrintable(words));
        // What stays as it is in any language: names of files, settings and
        // file types, the program's commands, options and placeholders.
        words.remove(t.dir.path() + QStringLiteral("/no-such-folder"));
        words.remove(t.dir.path());
        words.remove(
            QRegularExpression(QStringLiteral("[A-Za-z]*\\.(csv|gdb|ini|xlsx|xls|pdf)\\b")));
        words.remove(QRegularExpression(QStringLiteral("\\b[A-Z][A-Za-z]+/[A-Za-z]+\\b")));
        QStringList allowed = {
            QStringLiteral("vedosys-cli"), QStringLiteral("vedosys"), QStringLiteral("UTF-8"),
            QStringLiteral("GB18030"),     QStringLiteral("GBK"),     QStringLiteral("CSV"),
            QStringLiteral("Excel"),       QStringLiteral("PDF"),     QStringLiteral("SVG"),
            QStringLiteral("A4"),          QStringLiteral("ISSN"),    QStringLiteral("COMMAND"),
            QStringLiteral("help"),        QStringLiteral("FILE"),    QStringLiteral("DIR"),
            QStringLiteral("whole"),       QStringLiteral("same"),    QStringLiteral("renwe"),
            QStringLiteral("bogus")};
        // The commands' names, as the overview lists them.
        allowed << QStringLiteral("makedb") << QStringLiteral("update-catalogue")
                << QStringLiteral("search") << QStringLiteral("export") << QStringLiteral("print")
                << QStringLiteral("renew") << QStringLiteral("history")
                << QStringLiteral("expected") << QStringLiteral("checkin") << QStringLiteral("late")
                << QStringLiteral("claims") << QStringLiteral("unit") << QStringLiteral("orders")
                << QStringLiteral("subscribe") << QStringLiteral("modify")
                << QStringLiteral("unsubscribe") << QStringLiteral("clear")
                << QStringLiteral("customer") << QStringLiteral("backup")
                << QStringLiteral("backups") << QStringLiteral("restore")
                << QStringLiteral("categories") << QStringLiteral("status")
                << QStringLiteral("slip") << QStringLiteral("pattern");
        for (const QString& token : allowed)
            words.remove(QRegularExpression(
                QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(token))));
        words.remove(QRegularExpression(QStringLiteral("--?[A-Za-z][A-Za-z-]*")));
        // Placeholders: <Y>, <FILE>, K, DATE ... in upper case.
        words.remove(QRegularExpression(QStringLiteral("\\b[A-Z][A-Z0-9]*\\b")));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("[A-Za-z]{2,}")).match(words);
        QVERIFY2(!m.hasMatch(),
                 qPrintable(m.captured(0) + QStringLiteral(" in:\n") + r.out + r.err));
    }

    void run_otherLocale_english_data() { addRuns(); }

    void run_otherLocale_english()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, english);
        const ChildRun::Result r = cli(QStringLiteral("C"), args);
        QCOMPARE(r.code, code);
        QVERIFY2((r.out + r.err).contains(english), qPrintable(r.out + r.err));
    }

    // Every message the sources mark is in the translation file, translated.
    void translations_everyMarkedMessageTranslated()
    {
        const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
        if (!QFileInfo::exists(lupdate))
            QSKIP("lupdate (qt6-l10n-tools) is not installed");
        QTemporaryDir dir;
        const QString source = QStringLiteral(VEDOSYS_SOURCE_DIR "/src/cli/translations/"
                                                                 "vedosys-cli_zh_CN.ts");
        const QString copy = dir.filePath(QStringLiteral("check.ts"));
        QVERIFY(QFile::copy(source, copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QStringList args = {QStringLiteral("-silent"), QStringLiteral("-locations"),
                            QStringLiteral("none"), QStringLiteral("-no-obsolete")};
        for (const char* folder : {"cli", "common", "store", "catalogue", "orders", "renewal",
                                   "serials", "unit", "output", "customer", "backup"})
            args << QStringLiteral(VEDOSYS_SOURCE_DIR "/src/") + QString::fromLatin1(folder);
        args << QStringLiteral("-ts") << copy;
        const ChildRun::Result r = ChildRun::run(lupdate, args, dir.path());
        QCOMPARE(r.code, 0);
        QFile f(copy);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString ts = QString::fromUtf8(f.readAll());
        QVERIFY(ts.count(QStringLiteral("<message>")) >= 4);
        QVERIFY2(!ts.contains(QStringLiteral("type=\"unfinished\"")),
                 "a marked message has no translation: run scripts/update-translations and "
                 "translate it");
        QVERIFY(!ts.contains(QStringLiteral("<translation></translation>")));
    }
};

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "tst_cli_language.moc"
