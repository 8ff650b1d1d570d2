/*
 * Checks that file names given as bytes come back unchanged after a trip through QString, and that
 * the directory functions work with such names. Valid UTF-8 decodes as usual; each byte that is
 * not part of it becomes the lone surrogate 0xDC00 plus the byte, which encoding turns back.
 */
#include "common/LocalPath.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// File names as bytes: what is not UTF-8 survives the way through a QString.
class TestLocalPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodeEncode_anyBytes_sameBytesBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("ASCII") << QByteArray("out/a.csv") << QStringLiteral("out/a.csv");
        QTest::newRow("UTF-8 Chinese") << QByteArray("订单.xls") << QStringLiteral("订单.xls");
        QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x98\x80") << QStringLiteral("😀");
        // 0xE9 starts a sequence that the dot does not continue, so it is escaped alone: 0xDC00 +
        // 0xE9 = 0xDCE9.
        QTest::newRow("Latin-1 byte")
            << QByteArray("caf\xE9.csv") << QStringLiteral("caf") + QChar(0xDCE9) + ".csv";
        QTest::newRow("cut-off sequence")
            << QByteArray("a\xE4\xBA") << QStringLiteral("a") + QChar(0xDCE4) + QChar(0xDCBA);
        QTest::newRow("encoded surrogate is no character")
            << QByteArray("\xED\xA0\x80") << QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80);
        // Decoding this as a slash would add a path separator the file name does not have, and
        // encoding would give one byte instead of two.
        QTest::newRow("overlong slash")
            << QByteArray("\xC0\xAF") << QString(QChar(0xDCC0)) + QChar(0xDCAF);
        QTest::newRow("GBK name") << QByteArray("\xB6\xA9\xB5\xA5")
                                  << QString(QChar(0xDCB6)) + QChar(0xDCA9) + QChar(0xDCB5) +
                                         QChar(0xDCA5);
    }
    void decodeEncode_anyBytes_sameBytesBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, decoded);
        QCOMPARE(LocalPath::decode(bytes), decoded);
        QCOMPARE(LocalPath::encode(decoded), bytes);
    }

    void encode_surrogatePair_staysCharacter()
    {
        // The low half of a valid pair in the escape range is part of a
        // character (U+10FC80 here), not an escaped byte.
        const QString s = QString(QChar(0xDBFF)) + QChar(0xDC80);
        QCOMPARE(LocalPath::encode(s), s.toUtf8());
    }

    void isDirAndCurrentPath_nameNotUtf8_found()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray name = QFile::encodeName(dir.path()) + "/f\xE9";
        // Made with the raw bytes, so the directory exists independently of the functions under
        // test.
        QVERIFY(::mkdir(name.constData(), 0700) == 0);
        const QString path = LocalPath::decode(name);
        QVERIFY(LocalPath::isDir(path));
        QVERIFY(LocalPath::exists(path));
        QVERIFY(!LocalPath::isFile(path));
        QVERIFY(!QFileInfo::exists(path)); // what Qt's own names make of it
        // The working directory belongs to the whole process, so it is put back before the
        // temporary directory is removed at the end of the test.
        const QString before = LocalPath::currentPath();
        QVERIFY(LocalPath::setCurrent(path));
        QCOMPARE(LocalPath::currentPath(), path);
        QVERIFY(LocalPath::setCurrent(before));
    }
};

QTEST_GUILESS_MAIN(TestLocalPath)
#include "tst_local_path.moc"
