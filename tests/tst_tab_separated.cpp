// The search output's cells, built as bytes: escapes, stray bytes, and
// floating values written exactly as the grid's QString::number(v, 'g', 15).
#include "cli/TabSeparated.h"
#include "store/Connection.h"
#include "store/Statement.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each row of
// that table. appendRow has no table, since its one case needs a database.
class TabSeparatedTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appendCell_escapesControlsOnly_data();
    void appendCell_escapesControlsOnly();
    void appendReal_matchesGridText_data();
    void appendReal_matchesGridText();
    void appendRow_eachStoredType_writesItsText();
};

void TabSeparatedTest::appendCell_escapesControlsOnly_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain Chinese") << QByteArray("人民日报") << QByteArray("人民日报");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // These three become a backslash and a letter, so a tab or line feed inside a cell can't be
    // taken for the end of a column or row.
    QTest::newRow("tab, line feed, return")
        << QByteArray("a\tb\nc\rd") << QByteArray("a\\tb\\nc\\rd");
    // Doubling the backslash keeps a cell that holds a backslash and a t apart from one that holds
    // a real tab.
    QTest::newRow("backslash") << QByteArray("C:\\x") << QByteArray("C:\\\\x");
    QTest::newRow("escape sequence") << QByteArray("\x1b[31mred") << QByteArray("\\x1b[31mred");
    // The explicit length 4 keeps the bytes after the NUL; without it the array would end after
    // "a".
    QTest::newRow("NUL and DEL") << QByteArray("a\0b\x7f", 4) << QByteArray("a\\x00b\\x7f");
    QTest::newRow("control at the end") << QByteArray("报刊\x01") << QByteArray("报刊\\x01");
    // C1 controls are two-byte UTF-8 characters: passed on as they are.
    QTest::newRow("U+009B") << QByteArray("a\xc2\x9b"
                                          "b")
                            << QByteArray("a\xc2\x9b"
                                          "b");
    QTest::newRow("four-byte character")
        << QByteArray("\xf0\x9f\x93\xb0") << QByteArray("\xf0\x9f\x93\xb0");
    // Bytes that are not UTF-8 never reach the terminal as they are.
    QTest::newRow("lone 0x9b") << QByteArray("a\x9b[2J") << QByteArray("a\xEF\xBF\xBD[2J");
    // A three-byte character lacking its last byte gives one U+FFFD for each byte left, so two
    // here.
    QTest::newRow("truncated sequence at the end")
        << QByteArray("报\xe6\x8a") << QByteArray("报\xEF\xBF\xBD\xEF\xBF\xBD");
    // 0xC0 0xAF is a two-byte spelling of "/", which UTF-8 forbids; it must not come out as a
    // slash.
    QTest::newRow("overlong slash")
        << QByteArray("\xc0\xaf") << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80")
                               << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // These four bytes would decode to U+110000, one past the last code point, so four
    // replacements follow.
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80")
        << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // The broken lead byte must not swallow the tab, which is still escaped.
    QTest::newRow("lead byte then tab") << QByteArray("\xe6\t") << QByteArray("\xEF\xBF\xBD\\t");
}

void TabSeparatedTest::appendCell_escapesControlsOnly()
{
    QFETCH(QByteArray, cell);
    QFETCH(QByteArray, expected);
    // Starting with "x" shows that appendCell adds to the buffer and keeps what is there.
    QByteArray out("x");
    TabSeparated::appendCell(out, cell);
    QCOMPARE(out, "x" + expected);
}

void TabSeparatedTest::appendReal_matchesGridText_data()
{
    QTest::addColumn<double>("value");
    // The values sit around the points where 'g' with 15 digits changes notation: 1e-4 stays plain
    // and 1e-5 takes an exponent, 123456789012345 stays plain and 1e15 does not.
    // 9.999999999999999e14 has 16 digits and rounds up to 1e+15.
    for (double v : {0.0,
                     -0.0,
                     1.0,
                     150.0,
                     12.5,
                     4.33,
                     0.1 + 0.2,
                     1.0 / 3.0,
                     -2.75,
                     173.333333333333,
                     123456789012345.0,
                     1234567890123456.0,
                     1e15,
                     1e16,
                     1e20,
                     1e-4,
                     1e-5,
                     0.000123456789,
                     9.999999999999999e14,
                     5e-324,
                     1.7976931348623157e308}) {
        // With 15 digits, 9.999999999999999e14 and 1e15 would both be named 1e+15; 17 digits keep
        // them apart.
        QTest::newRow(QByteArray::number(v, 'g', 17).constData()) << v;
    }
    QTest::newRow("inf") << std::numeric_limits<double>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
    QTest::newRow("nan") << std::nan("");
}

void TabSeparatedTest::appendReal_matchesGridText()
{
    QFETCH(double, value);
    QByteArray out;
    TabSeparated::appendReal(out, value);
    QCOMPARE(QString::fromLatin1(out), QString::number(value, 'g', 15));
}

void TabSeparatedTest::appendRow_eachStoredType_writesItsText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Connection db;
    db.create(dir.filePath(QStringLiteral("t.db")), QStringLiteral("k"));
    // Columns without a declared type make SQLite keep each value in the type it was inserted
    // with.
    db.exec(QStringLiteral("CREATE TABLE t (a, b, c, d, e)"));
    db.exec(QStringLiteral("INSERT INTO t VALUES (NULL, -42, 2.5, '日\t报', x'41ff')"));
    // rowid takes column 0, so a to e are columns 1 to 5, and the row's id must not show up in the
    // output.
    Statement st(db.handle(), QStringLiteral("SELECT rowid, * FROM t"));
    QVERIFY(st.step());
    QByteArray out;
    TabSeparated::appendRow(out, st, 1, 5);
    // NULL leaves an empty cell before the first tab. The tab within the text is escaped, the blob
    // goes through the same UTF-8 check as text, so 0xFF becomes U+FFFD, and a line feed ends the
    // row.
    QCOMPARE(out, QByteArray("\t-42\t2.5\t日\\t报\tA\xEF\xBF\xBD\n"));
}

QTEST_GUILESS_MAIN(TabSeparatedTest)
#include "tst_tab_separated.moc"
