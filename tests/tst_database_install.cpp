/*
 * Runs DatabaseInstall::install() on database files built by TestDatabase and compares the folder
 * afterwards, names and bytes. The success test installs into a folder that does not exist yet and
 * then opens the copy through Database. The refusal table names one obstacle per row; its test
 * sets up that obstacle, catches the error and checks both its reason and that the folder is
 * unchanged. The last test fixes what isMissingIn() answers for a broken link.
 */
#include "store/Database.h"
#include "store/DatabaseInstall.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// Putting a given database file into the database folder on a first start:
// copied (the original stays), never over an existing file, never from what
// is not a regular file, and only a copy that opens with the password stays.
class TestDatabaseInstall : public QObject {
    Q_OBJECT

    static QByteArray contents(const QString& path)
    {
        // A file that cannot be opened reads as empty bytes; the helper itself reports nothing.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        // The file is closed, and so flushed, when f goes out of scope, before the caller goes on.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

private Q_SLOTS:
    void install_givenFile_copiedIntoNewFolderAndOpens()
    {
        TestDatabase given;
        given.build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065")});
        const QByteArray original = contents(given.dbPath());
        QTemporaryDir home;
        // Neither level exists, and both names are outside ASCII. A folder that is not there
        // counts as having no database.
        const QString folder = QDir(home.path()).filePath(QStringLiteral("报刊订阅/新"));
        QVERIFY(DatabaseInstall::isMissingIn(folder));

        DatabaseInstall::install(given.dbPath(), folder, TestDatabase::password());

        QCOMPARE(DatabaseInstall::targetIn(folder),
                 QDir(folder).filePath(QStringLiteral("vedosys.gdb")));
        QVERIFY(!DatabaseInstall::isMissingIn(folder));
        QCOMPARE(contents(given.dbPath()), original); // copied, not moved
        QCOMPARE(contents(DatabaseInstall::targetIn(folder)), original);
        // Nothing else is left in the folder (no temporary file).
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("vedosys.gdb")});
        // Equal bytes alone do not show that the copy is usable, so it is opened with the password
        // and its single POST row counted.
        Database db;
        db.open(folder, TestDatabase::password());
        db.catalogue(0).openTable(QStringLiteral("POST"));
        QCOMPARE(db.catalogue(0).recordCount(), 1);
    }

    void install_refused_folderLeftAsFound_data()
    {
        // A key word that the test turns into a path; only the entry starting with a slash is used
        // as it stands.
        QTest::addColumn<QString>("source"); // what the user picked
        QTest::addColumn<bool>("targetThere");
        QTest::addColumn<int>("reason");
        using R = DatabaseInstall::Error::Reason;
        QTest::newRow("no such file") << "missing" << false << int(R::SourceUnreadable);
        QTest::newRow("a folder") << "folder" << false << int(R::SourceNotFile);
        QTest::newRow("a FIFO") << "fifo" << false << int(R::SourceNotFile);
        QTest::newRow("a device") << "/dev/null" << false << int(R::SourceNotFile);
        QTest::newRow("target exists") << "database" << true << int(R::TargetExists);
        QTest::newRow("another password") << "other password" << false << int(R::NotOpenable);
        QTest::newRow("not a database") << "random" << false << int(R::NotOpenable);
    }

    void install_refused_folderLeftAsFound()
    {
        QFETCH(QString, source);
        QFETCH(bool, targetThere);
        QFETCH(int, reason);
        TestDatabase given;
        given.build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065")});
        QTemporaryDir work;
        const QString folder = QDir(work.path()).filePath(QStringLiteral("db"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = DatabaseInstall::targetIn(folder);
        // Recognisable text, so that any overwriting shows in the byte comparison.
        const QByteArray kept = "the database the user already has";
        if (targetThere)
            write(target, kept);

        // The source lies beside the db folder, not in it, so it never appears in the listing
        // checked at the end. For "missing" nothing is created at this path.
        QString path = QDir(work.path()).filePath(source);
        QString password = TestDatabase::password();
        if (source == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (source == QLatin1String("fifo")) {
            // Opening a FIFO for reading normally blocks until a writer comes, so install() has to
            // judge the file type first or this row would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (source.startsWith(QLatin1Char('/'))) {
            path = source;
        } else if (source == QLatin1String("database")) {
            path = given.dbPath();
        } else if (source == QLatin1String("other password")) {
            path = given.dbPath();
            // The file is good and only the password differs, so the refusal can come only from
            // trying to open it.
            password = QStringLiteral("Zq9-not-this-one");
        } else if (source == QLatin1String("random")) {
            write(path, QByteArray(8192, '\x5a'));
        }

        // Stays -1 if install() throws nothing, and then the comparison with the expected reason
        // fails.
        int caught = -1;
        try {
            DatabaseInstall::install(path, folder, password);
        } catch (const DatabaseInstall::Error& e) {
            caught = int(e.reason());
            // The message must not give away the password that was tried.
            QVERIFY(!e.message().contains(password));
        }
        QCOMPARE(caught, reason);
        const QStringList left =
            QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // With a target in place, that one file must remain with its old bytes; otherwise the
        // folder must be empty, hidden leftovers included.
        if (targetThere) {
            QCOMPARE(left, QStringList{QStringLiteral("vedosys.gdb")});
            QCOMPARE(contents(target), kept);
        } else {
            QCOMPARE(left, QStringList());
        }
    }

    void isMissingIn_brokenLink_countsAsThere()
    {
        // A link to nowhere is not "no database": the start-up message names
        // it rather than a copy being written through it.
        QTemporaryDir folder;
        // The first argument is what the link points to, the second the link itself, which takes
        // the database's name. An ordinary existence test follows links and would report this one
        // as absent.
        QVERIFY(QFile::link(QDir(folder.path()).filePath(QStringLiteral("gone.gdb")),
                            DatabaseInstall::targetIn(folder.path())));
        QVERIFY(!DatabaseInstall::isMissingIn(folder.path()));
        QVERIFY(DatabaseInstall::isMissingIn(QDir(folder.path()).filePath(QStringLiteral("no"))));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseInstall)
#include "tst_database_install.moc"
