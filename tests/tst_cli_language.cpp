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

    ChildRun::Result dryRun(const QString& lang) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), lang);
        return ChildRun::run(QStringLiteral(VEDOSYS_CLI),
                             {QStringLiteral("update-catalogue"), QStringLiteral("--catalogue"),
                              newCatalogue, QStringLiteral("--dry-run"), QStringLiteral("--folder"),
                              t.dir.path()},
                             t.dir.path(), env);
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
                                   "serials", "unit", "output", "customer"})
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
