/*
 * Checks that a customer line, a kind label and an extension become one usable file name. The
 * first pair of slots compares whole names for short input, where characters that can't stand in a
 * name turn into underscores. The second pair feeds customer lines that are too long and tests
 * properties of the result instead: its length in UTF-8 bytes, its untouched ending and a cut
 * between whole characters.
 */
#include "output/ExportFileName.h"

#include <QtTest>

// The proposed name of an exported order list, built from what the user typed
// as customer name and address.
class TestExportName : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void propose_customerLine_safeNameWithLabelAndExtension_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        const QString kind = QStringLiteral("（邮发报刊）");
        QTest::newRow("plain") << QStringLiteral("某单位(地址：北京;电话：123)")
                               << QStringLiteral("xls")
                               << QStringLiteral("某单位(地址：北京;电话：123)") + kind +
                                      QStringLiteral(".xls");
        QTest::newRow("slash in name and address")
            << QStringLiteral("某单位/期刊部(地址：1/2号;电话：1)") << QStringLiteral("xlsx")
            << QStringLiteral("某单位_期刊部(地址：1_2号;电话：1)") + kind +
                   QStringLiteral(".xlsx");
        // Each of the five control characters gets its own underscore, so neighbours aren't
        // merged: DEL and C1 make the two at the end. The extension is given with its dot here,
        // and the name must still have only one.
        QTest::newRow("NUL, tab, newline, DEL, C1")
            << QStringLiteral("a") + QChar(0) + QStringLiteral("b\tc\nd") + QChar(0x7f) +
                   QChar(0x85)
            << QStringLiteral(".csv")
            << QStringLiteral("a_b_c_d__") + kind + QStringLiteral(".csv");
        QTest::newRow("backslash and colon are allowed on Linux")
            << QStringLiteral("a\\b:c") << QStringLiteral("xls")
            << QStringLiteral("a\\b:c") + kind + QStringLiteral(".xls");
        // The label and extension alone still make a name.
        QTest::newRow("empty customer")
            << QString() << QStringLiteral("xls") << kind + QStringLiteral(".xls");
    }

    void propose_customerLine_safeNameWithLabelAndExtension()
    {
        QFETCH(QString, customer);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(ExportFileName::propose(customer, QStringLiteral("（邮发报刊）"), extension),
                 expected);
    }

    // For the first row, label and ".xls" take 18 + 4 = 22 bytes and leave 233; 77 characters of 3
    // bytes fill 231, so the name has 253.
    void propose_tooLong_cutAtCharacterToFit255Bytes_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("kind");
        // 3-byte characters: 255 is not a multiple of 3 once the suffix is in.
        QTest::newRow("Chinese, 3 bytes each")
            << QString(200, QChar(0x62A5)) << QStringLiteral("（邮发报刊）");
        QTest::newRow("Latin, 1 byte each")
            << QString(300, QLatin1Char('a')) << QStringLiteral("（邮发报刊）");
        // U+1F4F0 (newspaper) is a surrogate pair in UTF-16, 4 bytes in UTF-8.
        QTest::newRow("4-byte characters") << QString::fromUtf8("\xF0\x9F\x93\xB0").repeated(80)
                                           << QStringLiteral("（非邮发报刊）");
        // e + combining acute: two code points, one character, not to be split.
        QTest::newRow("combining marks")
            << QStringLiteral("e\u0301").repeated(100) << QStringLiteral("x");
        QTest::newRow("slashes and length")
            << QStringLiteral("某/").repeated(100) << QStringLiteral("（国外报刊）");
    }

    void propose_tooLong_cutAtCharacterToFit255Bytes()
    {
        QFETCH(QString, customer);
        QFETCH(QString, kind);
        const QString name = ExportFileName::propose(customer, kind, QStringLiteral("xls"));
        const QByteArray bytes = name.toUtf8();
        QVERIFY2(bytes.size() <= 255, bytes.constData());
        // The longest character used here has 4 bytes, so a proper cut leaves at most 3 unused.
        QVERIFY(bytes.size() > 255 - 4); // no more cut than one character needs
        QVERIFY(name.endsWith(kind + QStringLiteral(".xls")));
        QVERIFY(!name.contains(QLatin1Char('/')));
        QCOMPARE(QString::fromUtf8(bytes), name); // no broken character
        // Counted in UTF-16 units, not bytes; the 4 is ".xls".
        const QString kept = name.chopped(kind.size() + 4);
        QVERIFY(!kept.isEmpty());
        const QString expectedStart = QString(customer).replace(QLatin1Char('/'), QLatin1Char('_'));
        QVERIFY(expectedStart.startsWith(kept));
        // at() is within range because each row's customer line is too long to be kept whole.
        if (expectedStart.at(kept.size()) == QChar(0x0301))
            QFAIL("a combining mark was cut from its letter");
        QVERIFY(!kept.back().isHighSurrogate());
    }
};

QTEST_GUILESS_MAIN(TestExportName)
#include "tst_export_name.moc"
