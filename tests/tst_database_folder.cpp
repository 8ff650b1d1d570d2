/*
 * Checks how DatabaseFolder::resolve() turns an argument, a setting, a home folder and a current
 * directory into one folder or a problem. The table holds the inputs and the expected result; the
 * test builds a small folder tree for each row, calls resolve() once and compares the path, the
 * problem and the state of the disk. A missing folder is treated by its source: one named by the
 * argument is a problem, one named by the setting is created.
 */
#include "common/DatabaseFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Where the program looks for vedosys.gdb, over a temporary home and current directory.
class TestDatabaseFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A "@" in an input stands for the temporary root, whose path is not known when the rows are
    // made. A setting counts only while the argument is empty.
    void resolve_argumentSettingAndCurrentDirectory_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected"); // under the temporary root: home/, cwd/, abs/
        // Held as int so that the enum needs no registration as a Qt metatype.
        QTest::addColumn<int>("problem");
        QTest::addColumn<bool>("created"); // the folder did not exist before
        using P = DatabaseFolder::Problem;
        QTest::newRow("argument wins over setting") << "given"
                                                    << "~/db"
                                                    << "cwd/given" << int(P::None) << false;
        QTest::newRow("absolute argument") << "@/abs"
                                           << ""
                                           << "abs" << int(P::None) << false;
        QTest::newRow("argument missing") << "nowhere"
                                          << ""
                                          << "cwd/nowhere" << int(P::ArgumentMissing) << false;
        QTest::newRow("argument is a file") << "file.txt"
                                            << ""
                                            << "cwd/file.txt" << int(P::ArgumentNotFolder) << false;
        QTest::newRow("setting with ~/") << ""
                                         << "~/db"
                                         << "home/db" << int(P::None) << false;
        QTest::newRow("setting ~ alone") << ""
                                         << "~"
                                         << "home" << int(P::None) << false;
        QTest::newRow("setting empty") << ""
                                       << ""
                                       << "cwd" << int(P::None) << false;
        // Blanks alone count as no setting, so the current directory is used.
        QTest::newRow("setting blank") << ""
                                       << "  "
                                       << "cwd" << int(P::None) << false;
        QTest::newRow("setting absolute") << ""
                                          << "@/abs"
                                          << "abs" << int(P::None) << false;
        // Relative settings start from the current directory. Neither rel nor rel/db exists, so
        // both levels have to be created.
        QTest::newRow("setting relative") << ""
                                          << "rel/db"
                                          << "cwd/rel/db" << int(P::None) << true;
        QTest::newRow("setting folder missing, created") << ""
                                                         << "~/new/报刊"
                                                         << "home/new/报刊" << int(P::None) << true;
        // A plain file stands where a parent folder is needed, so db cannot be made below it.
        QTest::newRow("setting blocked by a file")
            << ""
            << "@/cwd/file.txt/db"
            << "cwd/file.txt/db" << int(P::CannotCreate) << false;
    }
    void resolve_argumentSettingAndCurrentDirectory()
    {
        QFETCH(QString, argument);
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        QFETCH(int, problem);
        QFETCH(bool, created);
        // A new root for each row, because some rows create folders that would change the starting
        // point of others.
        QTemporaryDir root;
        const QString r = root.path();
        // mkpath() also makes the parents, so home and cwd come into being here.
        for (const char* d : {"home/db", "cwd/given", "abs"})
            QVERIFY(QDir(r).mkpath(QString::fromLatin1(d)));
        QFile file(r + QStringLiteral("/cwd/file.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // For example "@/abs" becomes the root path followed by "/abs".
        argument.replace(QLatin1Char('@'), r);
        setting.replace(QLatin1Char('@'), r);
        const QString expectedPath = r + QLatin1Char('/') + expected;
        // Checks the row before resolve() runs: the folder is there beforehand just for the rows
        // that succeed without creating it. Otherwise a row marked as created could pass with
        // nothing done.
        QCOMPARE(QFileInfo(expectedPath).isDir(),
                 !created && problem == int(DatabaseFolder::Problem::None));

        const DatabaseFolder f = DatabaseFolder::resolve(
            argument, setting, r + QStringLiteral("/home"), r + QStringLiteral("/cwd"));
        QCOMPARE(f.path, expectedPath);
        QCOMPARE(int(f.problem), problem);
        QCOMPARE(f.ok(), problem == int(DatabaseFolder::Problem::None));
        // On success the folder exists, whether found or made; on failure the text must name the
        // full path that was tried.
        if (f.ok())
            QVERIFY(QFileInfo(expectedPath).isDir());
        else
            QVERIFY(f.problemText().contains(expectedPath));
        // A missing folder argument is never created.
        if (problem == int(DatabaseFolder::Problem::ArgumentMissing))
            QVERIFY(!QFileInfo::exists(expectedPath));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseFolder)
#include "tst_database_folder.moc"
