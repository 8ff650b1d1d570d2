#include "store/Connection.h"
#include "store/FileKey.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

class TestFileKey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected value also sets the length to derive: 40 hex digits ask for 20 bytes, one whole
    // SHA-1 result.
    void pbkdf2_publishedVectors_data()
    {
        // RFC 6070, PBKDF2-HMAC-SHA1.
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("1 round") << QByteArray("password") << QByteArray("salt") << 1
                                 << QByteArray("0c60c80f961f0e71f3a9b524af6012062fe037a6");
        QTest::newRow("2 rounds") << QByteArray("password") << QByteArray("salt") << 2
                                  << QByteArray("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
        QTest::newRow("4096 rounds") << QByteArray("password") << QByteArray("salt") << 4096
                                     << QByteArray("4b007901b765489abead49d926f721d065a429c1");
        // 25 bytes are more than one SHA-1 result, so the derivation has to run a second block and
        // keep only 5 of its 20 bytes.
        QTest::newRow("two blocks, 25 bytes")
            << QByteArray("passwordPASSWORDpassword")
            << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
            << QByteArray("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
        // The lengths are given because QByteArray would otherwise stop at the first zero byte and
        // the case would test a shorter password and salt. The 16 bytes expected also cover a
        // first block that is cut.
        QTest::newRow("zero bytes inside")
            << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
            << QByteArray("56fa6aa75548099dcc37d7f03425e0c3");
    }
    void pbkdf2_publishedVectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, rounds);
        QFETCH(QByteArray, expected);
        const QByteArray key =
            FileKey::pbkdf2HmacSha1(password, salt, rounds, int(expected.size() / 2));
        QCOMPARE(key.toHex(), expected);
    }

    void pbkdf2_refusedByLibcrypto_empty()
    {
        // Zero rounds is no PBKDF2: nothing, rather than bytes that look like a key.
        QVERIFY(FileKey::pbkdf2HmacSha1("password", "salt", 0, 20).isEmpty());
    }

    // The lengths go around HMAC's 64-byte block: a longer password is hashed first, one of
    // exactly 64 bytes is used as it is, and shorter ones, the empty one included, are filled up
    // with zeros.
    void pbkdf2_fileKeyShape_sameAsOpenSsl_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("ASCII") << QByteArray("bench-kqz'7");
        QTest::newRow("Chinese, UTF-8") << QStringLiteral("报刊订阅口令").toUtf8();
        QTest::newRow("longer than a SHA-1 block") << QByteArray(100, 'p');
        QTest::newRow("exactly a block") << QByteArray(64, 'q');
        QTest::newRow("empty") << QByteArray();
    }
    void pbkdf2_fileKeyShape_sameAsOpenSsl()
    {
        // What the engine would compute: 32 bytes, 16 bytes of salt, all rounds.
        QFETCH(QByteArray, password);
        const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        // 32 bytes take two SHA-1 blocks, 20 bytes from the first and 12 from the second.
        unsigned char reference[FileKey::keyBytes];
        QVERIFY(PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                                       reinterpret_cast<const unsigned char*>(salt.constData()),
                                       int(salt.size()), FileKey::kdfRounds, FileKey::keyBytes,
                                       reference) == 1);
        QCOMPARE(FileKey::pbkdf2HmacSha1(password, salt, FileKey::kdfRounds, FileKey::keyBytes),
                 QByteArray(reinterpret_cast<const char*>(reference), FileKey::keyBytes));
        const QByteArray text = FileKey::rawKeyText(password, salt);
        // The text is x'…' around two hex digits per key byte: 2 + 64 + 1 = 67 characters for 32
        // bytes.
        QCOMPARE(text.size(), 2 + 2 * FileKey::keyBytes + 1);
        QVERIFY(text.startsWith("x'") && text.endsWith("'"));
        QCOMPARE(QByteArray::fromHex(text.mid(2, qsizetype(2) * FileKey::keyBytes)),
                 QByteArray(reinterpret_cast<const char*>(reference), FileKey::keyBytes));
    }

    void engine_shipped_derivesThisWay()
    {
        // Without it the engine derives the key from the password for every
        // page size tried.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Kept in a variable so that the database is closed before the check, which leaves the
        // function when it fails.
        const bool yes = FileKey::engineDerivesThisWay(db);
        sqlite3_close(db);
        QVERIFY(yes);
    }

    void rawKey_opensFileKeyedWithPassword_wrongPasswordDoesNot_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::newRow("4096-byte pages") << Connection::pageSize;
        QTest::newRow("1024-byte pages, older files") << Connection::legacyPageSize;
    }
    // Password and salt must lead to the same key on both sides. The engine derives it while
    // writing the file; here it is derived from the salt in that file and handed over ready-made.
    void rawKey_opensFileKeyedWithPassword_wrongPasswordDoesNot()
    {
        // A file the engine keyed from the password, as makedb and the
        // sqlcipher shell make them, read with the key derived here.
        QFETCH(int, pageSize);
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("k.gdb")));
        const QByteArray password = QStringLiteral("口令-7'x").toUtf8();
        {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open_v2(path.constData(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                     SQLITE_OK);
            // The key has to be set before the first statement touches the file, and the page size
            // before the first page is written; otherwise the file would be made with other
            // settings.
            sqlite3_key(db, password.constData(), int(password.size()));
            const QByteArray sql = "PRAGMA cipher_page_size = " + QByteArray::number(pageSize) +
                                   "; CREATE TABLE t(v); INSERT INTO t VALUES ('读者文摘');";
            QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            // Closed before the salt is read, so that the file on disk is complete.
            sqlite3_close(db);
        }
        // SQLCipher picks a random salt for a new file and stores it unencrypted in the first 16
        // bytes, so it can be read without a key.
        const QByteArray salt = FileKey::readSalt(path);
        QCOMPARE(salt.size(), FileKey::saltBytes);
        // Opens the file with the given key text and returns the single value, or an empty string
        // when anything fails. The calls before the query go unchecked on purpose of the test: a
        // wrong key only shows when the first page is read, which is in the SELECT.
        const auto readWith = [&](const QByteArray& key) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_key(db, key.constData(), int(key.size()));
            const QByteArray pragma = "PRAGMA cipher_page_size = " + QByteArray::number(pageSize);
            sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
            sqlite3_stmt* st = nullptr;
            QByteArray value;
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied into value first. When preparing failed, st is still null, which
            // sqlite3_finalize accepts.
            if (sqlite3_prepare_v2(db, "SELECT v FROM t", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
            sqlite3_close(db);
            return QString::fromUtf8(value);
        };
        QCOMPARE(readWith(FileKey::rawKeyText(password, salt)), QStringLiteral("读者文摘"));
        QCOMPARE(readWith(FileKey::rawKeyText("other", salt)), QString());

        // And through the connection, which takes this path for existing files.
        Connection c;
        c.open(QFile::decodeName(path), QString::fromUtf8(password));
        // The page size wasn't passed to open(), so the connection has to find it out, for both
        // sizes.
        QCOMPARE(c.cipherPageSize(), pageSize);
        QCOMPARE(c.tables(), QStringList{QStringLiteral("t")});
    }

    void emptyPassword_plainFile_opensUnkeyed()
    {
        // No password is no encryption: nothing is derived for it.
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("plain.db")));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE t(v)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        Connection c;
        // A key set on a plain file would make it unreadable, so listing the table proves that
        // none was used.
        c.open(QFile::decodeName(path), QString());
        QCOMPARE(c.tables(), QStringList{QStringLiteral("t")});
    }

    void readSalt_shortOrMissingFile_empty()
    {
        QTemporaryDir dir;
        const QString shortFile = dir.filePath(QStringLiteral("short"));
        QFile f(shortFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte short of a whole salt; a partial one must not be returned, as it would lead to
        // a wrong key.
        f.write(QByteArray(15, 'x'));
        f.close();
        QVERIFY(FileKey::readSalt(QFile::encodeName(shortFile)).isEmpty());
        QVERIFY(
            FileKey::readSalt(QFile::encodeName(dir.filePath(QStringLiteral("none")))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFileKey)
#include "tst_file_key.moc"
