// vedosys-cli finds vedosys.gdb by the window's rule: --folder, else the
// settings' Database/Folder, else the current directory. Each case runs the
// built program in a working folder without a database.
#include "support/CliArgs.h"
#include "support/CliSite.h"

#include <QtTest>

class TestCliFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commands_folderLookup_followsWindowRule_data()
    {
        QTest::addColumn<QString>("setting"); // @db the database's folder, @home HOME
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown"); // in stdout when code is 0, else in stderr
        const QStringList search = CliArgs::search(0, "报刊名称", {"读者"});
        QTest::newRow("setting names the database's folder")
            << "@db" << search << 0 << "82-1\t读者";
        QTest::newRow("setting under the home folder (~/)")
            << "~/订阅" << search << 0 << "82-1\t读者";
        QTest::newRow("export reads the setting's folder too")
            << "@db" << CliArgs::exportOrders(1, "o.csv") << 0 << "o.csv: 1 orders";
        QTest::newRow("--folder wins over the setting")
            << "@home" << search + QStringList{"--folder", "@db"} << 0 << "82-1\t读者";
        QTest::newRow("no setting: the current directory")
            << "" << search << 1 << "Database file not found: @work/vedosys.gdb";
        QTest::newRow("setting's folder missing: made, then no database")
            << "@home/新文件夹" << search << 1
            << "Database file not found: @home/新文件夹/vedosys.gdb";
    }
    void commands_folderLookup_followsWindowRule()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, shown);
        CliSite site;
        QTemporaryDir home;
        // The home folder holds a copy of the database under 订阅/ for the ~/ case.
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("订阅")));
        QVERIFY(QFile::copy(site.db.dbPath(), home.filePath(QStringLiteral("订阅/vedosys.gdb"))));
        const auto place = [&](QString s) {
            return s.replace(QStringLiteral("@db"), site.db.dir.path())
                .replace(QStringLiteral("@home"), home.path())
                .replace(QStringLiteral("@work"), site.work.path());
        };
        site.writeSettings(place(setting));
        args.replaceInStrings(QStringLiteral("@db"), site.db.dir.path());
        QProcessEnvironment env = site.environment();
        env.insert(QStringLiteral("HOME"), home.path());
        const CliSite::Run r = site.run(QStringLiteral(VEDOSYS_CLI), args, env);
        QCOMPARE(r.code, code);
        if (code == 0)
            QVERIFY2(QString::fromUtf8(r.out).contains(place(shown)), r.out.constData());
        else
            QVERIFY2(r.err.contains(place(shown)), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliFolder)
#include "tst_cli_folder.moc"
