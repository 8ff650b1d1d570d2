/*
 * Checks the error texts a user sees when the database engine, a file operation or the opening of
 * a database fails. Errors are either built by hand or provoked on real files in a TestDatabase,
 * then read back through their accessors, through Prompter's guard or through the startup text
 * builder. Shown sentences are compared in Chinese, while the engine's or system's own wording is
 * expected in the detail. The slots ending in _data fill the rows for the slot of the same name.
 * Prompter is a singleton shared by all tests, so it has to be in scripted mode before a test
 * calls guard.
 */
#include "app/AppSetup.h"
#include "common/FileError.h"
#include "controls/Prompter.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/DatabaseOpenError.h"
#include "store/EngineError.h"
#include "store/Statement.h"
#include "support/TestDatabase.h"

#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sqlcipher/sqlite3.h>

// QtTest stores column values by metatype, so both enums must be declared, at global scope, before
// addColumn or QFETCH uses them.
Q_DECLARE_METATYPE(EngineError::Cause)
Q_DECLARE_METATYPE(DatabaseOpenError::Reason)

namespace {

// The bytes come from a fixed formula, so each run and each size gives the same sequence: index 0
// yields 17, index 1 yields 148. A shorter result is therefore a prefix of a longer one. Size 0
// gives an empty array.
QByteArray randomBytes(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 131 + 17) ^ (i >> 3)); // no header any engine knows
    return b;
}

// Truncates whatever is at the path. An empty array passes the size check, since 0 bytes written
// equals 0 wanted, and leaves a file of 0 bytes. A failure aborts the whole run, because the tests
// that follow would judge the wrong file. The data is flushed when f is destroyed on return.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
}

} // namespace

class TestErrorMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row. The guard tests
    // expect exactly one shown prompt, which holds only if no entry is left over from an earlier
    // row.
    void init() { Prompter::instance().setScripted(true); }

    // Values must follow the order of the columns, and their types must match the QFETCH calls.
    // The plain literals become QString through QtTest's const char* overload, which reads them as
    // UTF-8, so the Chinese text survives.
    void causeOf_resultCodes_oneSentenceEach_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<EngineError::Cause>("cause");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("chinese"); // a part of the sentence
        using C = EngineError::Cause;
        QTest::newRow("busy") << SQLITE_BUSY << C::InUse << "database is locked"
                              << "其他程序";
        QTest::newRow("locked") << SQLITE_LOCKED << C::InUse << "database table is locked"
                                << "其他程序";
        QTest::newRow("full") << SQLITE_FULL << C::DiskFull << "database or disk is full"
                              << "磁盘已满";
        QTest::newRow("corrupt") << SQLITE_CORRUPT << C::Damaged
                                 << "database disk image is malformed"
                                 << "已损坏";
        QTest::newRow("not a database") << SQLITE_NOTADB << C::Damaged << "file is not a database"
                                        << "已损坏";
        QTest::newRow("read-only")
            << SQLITE_READONLY << C::ReadOnly << "attempt to write a readonly database"
            << "只读";
        // An extended result code keeps the primary code in its low byte: 8 | 256 is 264, and 264
        // & 255 is 8 again, SQLITE_READONLY. Comparing the full number would miss it and fall to
        // Other.
        QTest::newRow("extended read-only")
            << (SQLITE_READONLY | (1 << 8)) << C::ReadOnly << "attempt to write a readonly database"
            << "只读";
        QTest::newRow("i/o") << SQLITE_IOERR << C::ReadWrite << "disk I/O error"
                             << "磁盘出错";
        QTest::newRow("can't open")
            << SQLITE_CANTOPEN << C::CannotOpen << "unable to open database file"
            << "不能打开";
        QTest::newRow("other") << SQLITE_ERROR << C::Other << "no such column: x"
                               << "数据库出错";
    }
    void causeOf_resultCodes_oneSentenceEach()
    {
        QFETCH(int, code);
        QFETCH(EngineError::Cause, cause);
        QFETCH(QString, words);
        QFETCH(QString, chinese);
        const EngineError e(code, words);
        QCOMPARE(e.cause(), cause);
        QVERIFY2(e.shownText().contains(chinese), qPrintable(e.shownText()));
        // The engine's English is never the sentence, only the detail (for an
        // unknown cause the words are all there is and follow the sentence).
        QVERIFY(e.detail().contains(words));
        if (cause != EngineError::Cause::Other) {
            QVERIFY(!e.shownText().contains(words));
            // For SQLITE_FULL this is the English text for DiskFull followed by "(database or disk
            // is full)".
            QCOMPARE(e.message(),
                     QStringLiteral("%1 (%2)").arg(EngineError::englishText(cause), words));
        } else {
            QCOMPARE(e.message(), words);
        }
    }

    // Two connections to one file: holder keeps an exclusive transaction open until the test
    // returns, while c tries to read. Which call fails is left open, so both exception types are
    // accepted, each with its own check for the in-use cause.
    void statement_lockedFile_inUseInChinese()
    {
        TestDatabase t;
        t.build({});
        Connection holder;
        holder.open(t.dbPath(), TestDatabase::password());
        holder.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        Connection c;
        // Set before opening, because the open itself may already wait for the lock. 50 ms keeps
        // the test short.
        c.setBusyTimeout(50);
        try {
            // The key check already needs a read: either opening or the first
            // statement finds the file held.
            c.open(t.dbPath(), TestDatabase::password());
            Statement st(c.handle(), QStringLiteral("SELECT count(*) FROM POST"));
            st.step();
            // QFAIL records the failure and returns from the function; it doesn't throw, so the
            // handlers below never take it for an expected error.
            QFAIL("the held file was read");
        } catch (const DatabaseOpenError& e) {
            QCOMPARE(e.reason(), DatabaseOpenError::Reason::InUse);
            QCOMPARE(e.detail(), QStringLiteral("database is locked"));
        } catch (const EngineError& e) {
            QCOMPARE(e.cause(), EngineError::Cause::InUse);
            QVERIFY(!e.shownText().contains(QStringLiteral("database is locked")));
        }
    }

    void guard_engineError_chineseTextEngineWordsAsDetail()
    {
        // The exception must stop inside guard, which reports it by returning false and by adding
        // one entry to the shown list.
        const bool ran = Prompter::instance().guard(nullptr, [] {
            throw EngineError(SQLITE_FULL, QStringLiteral("database or disk is full"));
        });
        QVERIFY(!ran);
        QCOMPARE(Prompter::instance().shown.size(), 1);
        const Prompter::Shown& s = Prompter::instance().shown[0];
        QCOMPARE(s.text, EngineError::chineseText(EngineError::Cause::DiskFull));
        QVERIFY(s.detail.contains(QStringLiteral("database or disk is full")));
        QCOMPARE(s.icon, Prompter::Icon::Critical);
    }

    void guard_fileError_pathAndReasonInChinese_data()
    {
        // The stage travels as int because FileError::Stage has no metatype declared here; the
        // test casts it back.
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        // Taken from the running system instead of being typed in, so the row feeds the same words
        // a real failed write would give.
        const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("export on a full disk")
            << int(FileError::Stage::Write) << "Stream write error" << full
            << "不能写入文件“/tmp/x/订单.xls”：磁盘已满。请腾出磁盘空间或换一个位置再试。";
        QTest::newRow("print to file cut short")
            << int(FileError::Stage::Write)
            << "Cannot write file \"/tmp/x/订单.xls\". The file was not written completely"
            << "The file was not written completely"
            << "不能写入文件“/tmp/x/订单.xls”：文件没有完整写入，磁盘可能已满。"
               "请腾出磁盘空间或换一个位置再试。";
        QTest::newRow("no permission")
            << int(FileError::Stage::Create) << "Cannot create file"
            << QString::fromLocal8Bit(std::strerror(EACCES))
            << "不能建立文件“/tmp/x/订单.xls”：没有权限。请换一个有写入权限的文件夹再试。";
        // An untranslated reason is put into the sentence as it came, and no advice follows it.
        // The verb still depends on the stage: Write, Create and Replace each have their own.
        QTest::newRow("a reason not known stays")
            << int(FileError::Stage::Replace) << "Cannot replace file"
            << "Some new reason"
            << "不能替换文件“/tmp/x/订单.xls”：Some new reason";
    }
    void guard_fileError_pathAndReasonInChinese()
    {
        QFETCH(int, stage);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        // The lambda captures the fetched row by reference, which is fine because guard has
        // finished with it before the comparisons below.
        Prompter::instance().guard(nullptr, [&] {
            throw FileError(message, FileError::Stage(stage), QStringLiteral("/tmp/x/订单.xls"),
                            reason);
        });
        QCOMPARE(Prompter::instance().shown.size(), 1);
        QCOMPARE(Prompter::instance().shown[0].text, shown);
        QVERIFY(Prompter::instance().shown[0].detail.contains(message));
        QVERIFY(Prompter::instance().shown[0].detail.contains(reason));
    }

    // Each row names a kind of file, the password used to open it, and the expected outcome. In
    // "noise3000" and "noise4096" the digits are the file size.
    void open_unusableFile_causeNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("password");
        QTest::addColumn<DatabaseOpenError::Reason>("reason");
        QTest::addColumn<QString>("message"); // after the path
        using R = DatabaseOpenError::Reason;
        const QString pw = TestDatabase::password();
        QTest::newRow("0 bytes") << "empty" << pw << R::NotOurs
                                 << " is not a vedosys database (it holds no tables)";
        QTest::newRow("short noise")
            << "noise3000" << pw << R::NotOurs << " is not a vedosys database";
        QTest::newRow("plain SQLite file")
            << "plain" << pw << R::NotOurs
            << " is not a vedosys database (an unencrypted SQLite file)";
        // The content starts with the same 3000 bytes as the short row, so size alone makes the
        // difference: whole pages could be an encrypted database. Such a file looks the same as
        // one opened with a wrong key, which is why the next row expects the same message.
        QTest::newRow("whole pages of noise")
            << "noise4096" << pw << R::Damaged
            << " is damaged, or the settings hold another password";
        QTest::newRow("another password")
            << "ours"
            << "abcdef" << R::Damaged << " is damaged, or the settings hold another password";
        QTest::newRow("empty password setting")
            << "ours"
            << "" << R::EmptyPassword
            << " is encrypted, but the password setting (Database/Password) is empty";
        // With an empty message the text comparison is skipped, and the reason alone is checked.
        QTest::newRow("missing") << "missing" << pw << R::Missing << "";
    }
    void open_unusableFile_causeNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, password);
        QFETCH(DatabaseOpenError::Reason, reason);
        QFETCH(QString, message);
        TestDatabase t;
        if (kind == QLatin1String("ours")) {
            t.build({});
        } else if (kind == QLatin1String("plain")) {
            // The connection lives in this branch, so it is closed before c opens the file.
            // Creating a table makes SQLite write its readable header; without a write the file
            // could stay at 0 bytes and test another case.
            Connection plain;
            plain.create(t.dbPath(), QString());
            plain.exec(QStringLiteral("CREATE TABLE POST (x)"));
        } else if (kind != QLatin1String("missing")) {
            // mid(5) drops "noise", so "noise3000" gives 3000. "missing" reaches no branch and
            // leaves the path without a file.
            const int size = kind == QLatin1String("empty") ? 0 : kind.mid(5).toInt();
            writeFile(t.dbPath(), randomBytes(size));
        }
        Connection c;
        try {
            c.open(t.dbPath(), password);
            QFAIL("an unusable file was opened");
        } catch (const DatabaseOpenError& e) {
            QCOMPARE(e.reason(), reason);
            if (!message.isEmpty())
                QCOMPARE(e.message(), t.dbPath() + message);
        }
        // Reached after the handler: a failed open must not leave the connection half open.
        QVERIFY(!c.isOpen());
    }

    // Builds the errors by hand, so no file is needed. The message "x" is a filler; the checks
    // look at the sentence for the reason, the path and the detail. The missing-file text is
    // compared whole, as it names the folder and carries no detail line.
    void startupText_byCause_missingFileKeepsItsText()
    {
        const QString folder = QStringLiteral("/data/订阅");
        const QString missing = AppSetup::databaseFailureText(
            folder, DatabaseOpenError(DatabaseOpenError::Reason::Missing, QStringLiteral("x")));
        QCOMPARE(missing,
                 QStringLiteral("温馨提示：不能打开数据库文件。\n查找的文件夹：/data/订阅"));
        const QString damaged = AppSetup::databaseFailureText(
            folder, DatabaseOpenError(DatabaseOpenError::Reason::Damaged, QStringLiteral("x"),
                                      QStringLiteral("file is not a database")));
        QVERIFY(!damaged.contains(QStringLiteral("不能打开数据库文件")));
        QVERIFY(damaged.contains(QStringLiteral("已损坏")));
        QVERIFY(damaged.contains(QStringLiteral("/data/订阅/vedosys.gdb")));
        QVERIFY(damaged.endsWith(QStringLiteral("\n详细信息：file is not a database")));
        const QString notOurs = AppSetup::databaseFailureText(
            folder, DatabaseOpenError(DatabaseOpenError::Reason::NotOurs, QStringLiteral("x")));
        QVERIFY(notOurs.contains(QStringLiteral("不是本程序的数据库")));
        const QString empty = AppSetup::databaseFailureText(
            folder,
            DatabaseOpenError(DatabaseOpenError::Reason::EmptyPassword, QStringLiteral("x")));
        QVERIFY(empty.contains(QStringLiteral("密码是空的")));
        // An EngineError is accepted as well as a DatabaseOpenError. Its last line adds the result
        // code to the engine's words, here 11 for SQLITE_CORRUPT.
        const QString malformed = AppSetup::databaseFailureText(
            folder,
            EngineError(SQLITE_CORRUPT, QStringLiteral("database disk image is malformed")));
        QVERIFY(malformed.startsWith(QStringLiteral("温馨提示：数据库文件已损坏。")));
        QVERIFY(
            malformed.endsWith(QStringLiteral("详细信息：database disk image is malformed (11)")));
        // A set drops duplicates, so a size of 5 proves that no two causes share a text.
        QCOMPARE(QSet<QString>({missing, damaged, notOurs, empty, malformed}).size(), 5);
    }

    // Replaces the key table with one that has the name column but nothing to link a key to its
    // row. A bare SQLITE_ERROR maps to Other in the rows at the top, so passing on a plain "no
    // such column" error would fail the cause check here.
    void searchKeyTable_withoutRowColumn_damaged()
    {
        TestDatabase t;
        // One real record, so the file is otherwise an ordinary database.
        t.build({QStringLiteral("1-1,读者,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065")});
        {
            // The inner block closes this connection before Database opens the same file.
            Connection c;
            c.open(t.dbPath(), TestDatabase::password());
            c.exec(QStringLiteral("DROP TABLE POST_keys"));
            c.exec(QStringLiteral("CREATE TABLE POST_keys (\"报刊名称\" TEXT)"));
        }
        Database db;
        try {
            // Takes the folder, whereas Connection::open above takes the path of the file itself.
            db.open(t.dir.path(), TestDatabase::password());
            QFAIL("a damaged key table was taken");
        } catch (const EngineError& e) {
            QCOMPARE(e.cause(), EngineError::Cause::Damaged);
            QVERIFY2(e.message().startsWith(QStringLiteral("the database file is damaged")),
                     qPrintable(e.message()));
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestErrorMessages)
#include "tst_error_messages.moc"
