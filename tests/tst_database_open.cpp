/*
 * Checks Database::open() against files it must refuse, a lock that is released in time and table
 * names in another case. The refusal table pairs a kind of file with a reason and a part of the
 * message; its test makes that file, opens it through Database and checks the error and the bytes
 * on disk. Connection serves as the lower layer here: it creates files with other tables, drops a
 * table or holds a lock as a second user would.
 */
#include "store/Connection.h"
#include "store/Database.h"
#include "store/DatabaseOpenError.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>
#include <thread>

// Opening vedosys.gdb: every file the program cannot use is refused at open
// with its reason, and left as it was.
class TestDatabaseOpen : public QObject {
    Q_OBJECT

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // The marker keeps an absent file apart from one of 0 bytes, so the comparison before and
        // after also notices a file that was created.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static QStringList row()
    {
        return {QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065")};
    }

private Q_SLOTS:
    void open_unusableFile_refusedWithReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("message");
        using R = DatabaseOpenError::Reason;
        QTest::newRow("missing") << "missing" << int(R::Missing) << "Database file not found";
        QTest::newRow("0 bytes") << "empty" << int(R::NotOurs)
                                 << "is not a vedosys database (it holds no tables)";
        // Whole pages of noise and a file keyed with another password look alike.
        QTest::newRow("random bytes")
            << "random" << int(R::Damaged) << "is damaged, or the settings hold another password";
        QTest::newRow("wrong key") << "wrong key" << int(R::Damaged)
                                   << "is damaged, or the settings hold another password";
        QTest::newRow("unencrypted SQLite with our tables")
            << "plain" << int(R::NotOurs)
            << "is not a vedosys database (an unencrypted SQLite file)";
        QTest::newRow("SQLite without our tables")
            << "foreign" << int(R::NotOurs) << "(no table POST, NOPOST, POSTFOREIGN, tOrder, KH)";
        // The message lists just the absent tables: one dropped table gives one name, a foreign
        // file all five.
        QTest::newRow("only POST missing") << "no POST" << int(R::NotOurs) << "(no table POST)";
        QTest::newRow("locked by a writer")
            << "locked" << int(R::InUse) << "Database file is in use by another program";
    }
    void open_unusableFile_refusedWithReason()
    {
        QFETCH(QString, file);
        QFETCH(int, reason);
        QFETCH(QString, message);
        TestDatabase t;
        QString password = TestDatabase::password();
        // Declared out here so that its transaction is still open while db.open() runs further
        // down.
        Connection locker;
        // The word "missing" matches none of these branches, so nothing is written at the path.
        if (file == QLatin1String("empty"))
            writeFile(t.dbPath(), QByteArray());
        if (file == QLatin1String("random")) {
            QByteArray noise(8192, '\0');
            // A fixed seed gives the same noise on every run, so a failure can be repeated.
            QRandomGenerator gen(42);
            for (char& c : noise)
                c = char(gen.bounded(256));
            writeFile(t.dbPath(), noise);
        }
        if (file == QLatin1String("wrong key") || file == QLatin1String("no POST") ||
            file == QLatin1String("locked"))
            t.build(row());
        // The file was built with the usual password; only the one used for opening changes.
        if (file == QLatin1String("wrong key"))
            password = QStringLiteral("abcdef");
        if (file == QLatin1String("plain") || file == QLatin1String("foreign")) {
            Connection c;
            c.create(t.dbPath(), file == QLatin1String("plain") ? QString() : password);
            // The plain file gets every expected table, so its tables cannot be the ground for
            // refusing it. The foreign file has the right password and one unrelated table.
            const QStringList tables = file == QLatin1String("plain")
                                           ? Database::tableNames()
                                           : QStringList{QStringLiteral("notes")};
            for (const QString& table : tables)
                c.exec(QStringLiteral("CREATE TABLE %1 (x)").arg(table));
        }
        if (file == QLatin1String("no POST")) {
            Connection c;
            c.open(t.dbPath(), password);
            c.exec(QStringLiteral("DROP TABLE POST"));
        }
        if (file == QLatin1String("locked")) {
            locker.open(t.dbPath(), password);
            // EXCLUSIVE takes the lock at once instead of at the first write, so it is already
            // held when the file is opened below.
            locker.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        }
        // Taken after all preparation, so any later difference comes from db.open().
        const QByteArray before = readFile(t.dbPath());

        Database db;
        // Has to be set before open(), which is where the waiting happens.
        db.connection.setBusyTimeout(200); // the real 5 s only make the test slow
        try {
            db.open(t.dir.path(), password);
            // Reached only if open() returned normally. An exception of another type is not caught
            // here and fails the test as well.
            QFAIL("the file was accepted");
        } catch (const DatabaseOpenError& e) {
            QCOMPARE(int(e.reason()), reason);
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QVERIFY2(!e.message().contains(password), "password in the message");
            if (e.reason() != DatabaseOpenError::Reason::Missing)
                QVERIFY2(e.message().contains(t.dbPath()), qPrintable(e.message()));
        }
        QVERIFY(!db.isOpen());
        // Looking at a file changes nothing in it, and creates nothing in place of a missing one.
        QCOMPARE(readFile(t.dbPath()), before);
    }

    // The lock is held for about 500 ms and the default timeout is 5000 ms, so open() has ample
    // time to wait it out.
    void open_lockReleasedWithinTimeout_waitsAndOpens()
    {
        TestDatabase t;
        t.build(row());
        Connection locker;
        locker.open(t.dbPath(), TestDatabase::password());
        locker.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        // Until join() the locker belongs to this thread alone; the main thread must not touch it.
        std::thread release([&locker] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            locker.exec(QStringLiteral("ROLLBACK"));
        });
        Database db; // the default busy timeout, set before the first read
        bool opened = false;
        try {
            db.open(t.dir.path(), TestDatabase::password());
            // The result is only noted here, because the thread has to be joined on every path:
            // destroying a joinable std::thread ends the program, and a failing check would leave
            // the function early.
            opened = true;
        } catch (...) {
        }
        release.join();
        QVERIFY2(opened, "open did not wait for the lock");
        // Pins the value the wait depends on; a default below the 500 ms hold would make open()
        // give up.
        QCOMPARE(Connection::defaultBusyTimeoutMs, 5000);
    }

    void open_tableNamesInOtherCase_accepted()
    {
        // SQLite's table names ignore case; so does the check.
        TestDatabase t;
        Connection c;
        c.create(t.dbPath(), TestDatabase::password());
        // Tables with the single column x are accepted, so open() goes by the names here and not
        // by the columns.
        for (const QString& table : Database::tableNames())
            c.exec(QStringLiteral("CREATE TABLE %1 (x)").arg(table.toLower()));
        // Closed first, so that only one connection uses the file when Database opens it.
        c.close();
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        QVERIFY(db.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseOpen)
#include "tst_database_open.moc"
