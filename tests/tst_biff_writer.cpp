/*
 * Checks the bytes BiffWriter puts on a device, along with the text conversion its labels need.
 * Cells take no position of their own: the writer keeps a row and column that advance with each
 * cell, so tests first move it to the wanted place. Results are compared as raw bytes or through
 * BiffRecords::describe(), which turns the stream back into readable lines.
 */
#include "BiffRecords.h"
#include "FailingDevice.h"
#include "common/AppError.h"
#include "output/BiffWriter.h"
#include "output/Cp936.h"

#include <QBuffer>
#include <QtTest>

namespace {
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Fills cells with blanks until the writer stands at (row, column).
void moveTo(BiffWriter& writer, int row, int column)
{
    // The writer only moves forward, so the target must not lie behind it and the column must be
    // below the writer's column count; otherwise the loop would not reach it. With 5 columns, (3,
    // 0) takes 15 blanks.
    while (writer.row() != row || writer.column() != column)
        writer.writeBlank();
}
} // namespace

class TstBiffWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cp936_text_convertedOrQuestionMark_data();
    void cp936_text_convertedOrQuestionMark();
    void record_atPosition_exactBytes_data();
    void record_atPosition_exactBytes();
    void position_everyCellKind_advancesAndWraps();
    void rk_integerRange_roundTrips_data();
    void rk_integerRange_roundTrips();
    void label_longerThanRecord_refused();
    void write_deviceFails_throwsStreamWriteError();
};

void TstBiffWriter::cp936_text_convertedOrQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ascii") << "2011.03.01-12.31" << QByteArray("2011.03.01-12.31");
    QTest::newRow("chinese") << "合计" << hex("BA CF BC C6");
    QTest::newRow("mixed") << "A合B" << hex("41 BA CF 42");
    QTest::newRow("full-width punctuation") << "（：）" << hex("A3A8 A3BA A3A9");
    QTest::newRow("thai letter") << QString::fromUtf8("a\u0E01b") << QByteArray("a?b");
    // The emoji is a surrogate pair, two QChars, yet it must give a single question mark.
    QTest::newRow("outside the BMP") << QString::fromUtf8("x\U0001F600y") << QByteArray("x?y");
    QTest::newRow("two in a row") << QString::fromUtf8("\u0E01\U0001F600合")
                                  << QByteArray("??") + hex("BA CF");
    // Half a pair is not a character: it has to become a question mark even when the text ends
    // before the other half.
    QTest::newRow("lone high surrogate at end") << QString(QChar(0xD83D)) << QByteArray("?");
    QTest::newRow("lone low surrogate")
        << QString(QChar(0xDE00)) + QStringLiteral("计") << QByteArray("?") + hex("BC C6");
}

void TstBiffWriter::cp936_text_convertedOrQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    Cp936 codec;
    // Compared as spaced hex so that a mismatch prints readable bytes.
    QCOMPARE(codec.encode(text).toHex(' '), bytes.toHex(' '));
    // The same converter stays usable after a failed character.
    QCOMPARE(codec.encode(QStringLiteral("合计")), hex("BA CF BC C6"));
    // The static shortcut must agree with the codec object.
    QCOMPARE(Cp936::fromUnicode(text), bytes);
}

void TstBiffWriter::record_atPosition_exactBytes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");

    // Numbers are little-endian: record type 0x0204, length 12, row 3, column 0, style 0, text
    // length 4, then the text. The length counts what follows the four header bytes, here 8 fixed
    // bytes and 4 of text.
    QTest::newRow("footer label in row 3")
        << 3 << 0 << "label" << QVariant(QStringLiteral("合计"))
        << hex("04 02 0C 00 03 00 00 00 00 00 04 00 BA CF BC C6");
    QTest::newRow("empty label") << 2 << 1 << "label" << QVariant(QString())
                                 << hex("04 02 08 00 02 00 01 00 00 00 00 00");
    // The last four bytes hold the integer shifted left by two with bit 1 set to mark it as an
    // integer: 3 * 4 + 2 = 14, or 0x0E.
    QTest::newRow("copies 3") << 1 << 2 << "rk" << QVariant(3)
                              << hex("7E 02 0A 00 01 00 02 00 00 00 0E 00 00 00");
    // 72.5 is the double 0x4052200000000000, stored lowest byte first.
    QTest::newRow("amount 72.5") << 1 << 4 << "number" << QVariant(72.5)
                                 << hex("03 02 0E 00 01 00 04 00 00 00 00 00 00 00 00 20 52 40");
    // The style is the last field: 0x17 is 23.
    QTest::newRow("blank style 23")
        << 1 << 4 << "blank" << QVariant() << hex("01 02 06 00 01 00 04 00 17 00");
}

void TstBiffWriter::record_atPosition_exactBytes()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Five columns make column 4, used by some rows, the last one of a row.
    BiffWriter writer(buffer, 5);
    writer.writeBof();
    QCOMPARE(buffer.data(), hex("09 08 08 00 00 00 10 00 00 00 00 00"));
    moveTo(writer, row, column);

    // The BOF record and the blanks written on the way lie before this point and are left out of
    // the comparison.
    const qint64 start = buffer.pos();
    if (kind == "label")
        writer.writeLabel(value.toString());
    else if (kind == "rk")
        writer.writeRk(value.toInt());
    else if (kind == "number")
        writer.writeNumber(value.toDouble());
    else
        writer.writeBlank();
    QCOMPARE(buffer.data().mid(start).toHex(' '), bytes.toHex(' '));

    const qint64 end = buffer.pos();
    writer.writeEof();
    QCOMPARE(buffer.data().mid(end), hex("0A 00 00 00"));
}

void TstBiffWriter::position_everyCellKind_advancesAndWraps()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BiffWriter writer(buffer, 3);
    writer.writeBof();
    writer.writeLabel(QStringLiteral("a"));
    writer.writeBlank();
    // The third cell fills row 0 of a three-column sheet, so the writer must already stand at (1,
    // 0) before anything else is written.
    writer.writeNumber(1.5);
    QCOMPARE(writer.row(), 1);
    QCOMPARE(writer.column(), 0);
    writer.writeRk(-7);
    writer.writeBlank();
    writer.writeBlank();
    writer.writeEof();
    // Reading the stream back shows that each record carries the position held before the advance,
    // and that blanks use style 23 while the other cells use 0.
    QCOMPARE(BiffRecords::describe(buffer.data()),
             QStringList({"BOF", "LABEL 0,0 s0 a", "BLANK 0,1 s23", "NUMBER 0,2 s0 1.5",
                          "RK 1,0 s0 -7", "BLANK 1,1 s23", "BLANK 1,2 s23", "EOF"}));
}

void TstBiffWriter::rk_integerRange_roundTrips_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("rk");

    QTest::newRow("zero") << 0 << hex("02 00 00 00");
    // -1 * 4 + 2 is -2, which is FE FF FF FF in two's complement.
    QTest::newRow("minus one") << -1 << hex("FE FF FF FF");
    // 30 signed bits are left for the value, so the ends are 2^29 - 1 and -2^29.
    QTest::newRow("largest") << int(BiffWriter::maxRk) << hex("FE FF FF 7F");
    QTest::newRow("smallest") << int(BiffWriter::minRk) << hex("02 00 00 80");
}

void TstBiffWriter::rk_integerRange_roundTrips()
{
    QFETCH(int, value);
    QFETCH(QByteArray, rk);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BiffWriter writer(buffer, 1);
    writer.writeRk(value);
    // No BOF is written here, so the value follows 4 header bytes and 6 bytes of row, column and
    // style.
    QCOMPARE(buffer.data().mid(10).toHex(' '), rk.toHex(' '));
    QCOMPARE(BiffRecords::describe(buffer.data()),
             QStringList{QStringLiteral("RK 0,0 s0 %1").arg(value)});
    QVERIFY(BiffWriter::fitsRk(value));
    // Moving away from zero by 2^29 takes every row out of range: 0 becomes one more than the
    // largest value, and -1 one less than the smallest.
    QVERIFY(!BiffWriter::fitsRk(value < 0 ? qint64(value) - (1 << 29) : qint64(value) + (1 << 29)));
}

void TstBiffWriter::label_longerThanRecord_refused()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BiffWriter writer(buffer, 2);
    // 65,527 bytes still fit: the record length is then exactly 0xFFFF.
    writer.writeLabel(QString(BiffWriter::maxLabelBytes, QLatin1Char('x')));
    // Bytes 2 and 3 are the record length: 8 fixed bytes plus 65,527 of text.
    QCOMPARE(buffer.data().mid(2, 2), hex("FF FF"));
    // The analyzer does not follow the caught exception to the comparison below.
    const qint64 before = buffer.size(); // NOLINT(clang-analyzer-deadcode.DeadStores)
    // Two bytes per character in 936: one character too many.
    QVERIFY_THROWS_EXCEPTION(
        AppError, writer.writeLabel(QString(BiffWriter::maxLabelBytes / 2 + 1, QChar(0x5408))));
    // The label must be refused before any of it is written, or a broken record would stay in the
    // stream.
    QCOMPARE(buffer.size(), before);
}

void TstBiffWriter::write_deviceFails_throwsStreamWriteError()
{
    FailingDevice device(30);
    BiffWriter writer(device, 5);
    writer.writeBof();
    writer.writeNumber(1.0); // 12 + 18 = 30 bytes: still accepted
    // Caught by hand because the message is checked as well as the type.
    try {
        writer.writeLabel(QStringLiteral("合计"));
        QFAIL("no error after the device failed");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), QStringLiteral("Stream write error"));
    }
}

QTEST_GUILESS_MAIN(TstBiffWriter)
#include "tst_biff_writer.moc"
