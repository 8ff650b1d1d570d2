#include "common/AppError.h"
#include "common/CsvReader.h"
#include "common/TextDecoding.h"
#include "support/Gb18030.h"

#include <QtTest>

using Encoding = TextDecoding::Encoding;
// Lets the enum pass through addColumn and QFETCH, which carry values by meta type. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(TextDecoding::Encoding)

namespace {

// The records as one text: "line:field¦field" per record, one per line.
QString render(const QString& path, Encoding asked, Encoding* used)
{
    QStringList out;
    *used = CsvReader::read(path, asked, [&](const QStringList& record, int line) {
        // The separator is not a comma, so a line left unsplit shows as "a,b" and differs from the
        // expected "a¦b".
        out << QStringLiteral("%1:%2").arg(line).arg(record.join(QStringLiteral("¦")));
    });
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestCsvReader : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Each table row overwrites the same t.csv, hence the truncation and the "t.csv:" in the
    // expected messages. QVERIFY cannot be used in a function that returns a value, so a failed
    // write aborts the run.
    QString write(const QByteArray& bytes)
    {
        QString path = dir.filePath(QStringLiteral("t.csv"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return path;
    }

    // The body of the refusal tables: the file is refused with this message.
    void checkRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Encoding, asked);
        QFETCH(QString, error);
        const QString path = write(bytes);
        try {
            CsvReader::read(path, asked, [](const QStringList&, int) {});
            QFAIL("the input was accepted");
        } catch (const AppError& e) {
            // The temporary folder's name changes with each run, so the tables give the message
            // only from the file name on.
            QCOMPARE(e.message(), dir.path() + QLatin1Char('/') + error);
        }
    }

private Q_SLOTS:
    void read_lineEndsAndEncodings_records_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Encoding>("asked");
        QTest::addColumn<QString>("records");
        QTest::addColumn<Encoding>("used");
        const auto utf8 = Encoding::Utf8;
        const auto detect = Encoding::Detect;
        const auto gb = Encoding::Gb18030;
        QTest::newRow("LF") << QByteArray("a,b\nc,d\n") << detect << "1:a¦b\n2:c¦d" << utf8;
        QTest::newRow("CRLF") << QByteArray("a,b\r\nc,d\r\n") << detect << "1:a¦b\n2:c¦d" << utf8;
        // The last line has no line end and must still give a record.
        QTest::newRow("CR only") << QByteArray("a,b\rc,d\re,f") << detect << "1:a¦b\n2:c¦d\n3:e¦f"
                                 << utf8;
        QTest::newRow("stray CR ends the line")
            << QByteArray("a,b\rc,d\r\ne,f\n") << detect << "1:a¦b\n2:c¦d\n3:e¦f" << utf8;
        QTest::newRow("CR in quotes kept")
            << QByteArray("\"x\ry\",b\nc,d\n") << detect << "1:x\ry¦b\n3:c¦d" << utf8;
        // CRLF counts as one line end, so the second record is again at 3, not 4.
        QTest::newRow("CRLF in quotes kept")
            << QByteArray("\"x\r\ny\",b\nc,d\n") << detect << "1:x\r\ny¦b\n3:c¦d" << utf8;
        QTest::newRow("blank CR lines skipped")
            << QByteArray("a\r\r\rb\r") << detect << "1:a\n4:b" << utf8;
        // The leading mark must not become part of the first field.
        QTest::newRow("UTF-8 BOM")
            << QByteArray("\xEF\xBB\xBF报刊,b\n") << detect << "1:报刊¦b" << utf8;
        QTest::newRow("GB18030 detected") << toGb18030(QStringLiteral("报刊名称,价\n人民日报,1\n"))
                                          << detect << "1:报刊名称¦价\n2:人民日报¦1" << gb;
        // 𠀀 is U+20000, outside the basic plane: four bytes in GB18030 and a surrogate pair in a
        // QString.
        QTest::newRow("GB18030 four-byte")
            << toGb18030(QStringLiteral("𠀀,€\n")) << gb << "1:𠀀¦€" << gb;
        QTest::newRow("GB18030 asked")
            << toGb18030(QStringLiteral("读者,\"a\r\nb\"\r\n")) << gb << "1:读者¦a\r\nb" << gb;
        // ASCII bytes read the same in both encodings, so the one reported is the one asked for.
        QTest::newRow("ASCII as asked") << QByteArray("a,b\n") << gb << "1:a¦b" << gb;
    }
    void read_lineEndsAndEncodings_records()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Encoding, asked);
        QFETCH(QString, records);
        QFETCH(Encoding, used);
        QVERIFY(!bytes.isEmpty());
        // No row expects Detect as the result, so a value left unset would fail. The first
        // comparison calls render(), which fills `actual` for the second.
        Encoding actual = Encoding::Detect;
        QCOMPARE(render(write(bytes), asked, &actual), records);
        QCOMPARE(actual, used);
    }

    void read_undecodableBytes_refusedWithLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Encoding>("asked");
        QTest::addColumn<QString>("error");
        const QString neither = QStringLiteral(
            "the file seems not to be UTF-8, and it does not read as GB18030 either");
        // 0xFF and a lone 0x80 are neither UTF-8 nor GB18030.
        QTest::newRow("neither, detect") << QByteArray("a\nb\r\nc\xFF\n") << Encoding::Detect
                                         << "t.csv:3: invalid UTF-8 (byte 0xFF); " + neither;
        QTest::newRow("after CR-only lines") << QByteArray("a\rb\rc\x80") << Encoding::Detect
                                             << "t.csv:3: invalid UTF-8 (byte 0x80); " + neither;
        // 人 is C8 CB in GB18030. 0xC8 opens a two-byte UTF-8 sequence that 0xCB cannot continue,
        // so the lead byte is the one named. With UTF-8 asked for, GB18030 is not tried and the
        // message names the option instead.
        QTest::newRow("GB18030 read as UTF-8")
            << QByteArray("h\n") + toGb18030(QStringLiteral("人民")) << Encoding::Utf8
            << "t.csv:2: invalid UTF-8 (byte 0xC8); the file seems not to be UTF-8 (for GB18030 or "
               "GBK give "
               "--encoding gb18030)";
        // C8 CB alone would read as 人 in GB18030, but a file that starts with a UTF-8 mark must be
        // refused all the same.
        QTest::newRow("BOM then invalid")
            << QByteArray("\xEF\xBB\xBFok\n\xC8\xCB") << Encoding::Detect
            << "t.csv:2: invalid UTF-8 (byte 0xC8); " + neither;
        // 0xC8 needs a second byte, and the file ends first.
        QTest::newRow("cut-off GB18030")
            << QByteArray("a\nb\n\xC8") << Encoding::Gb18030
            << "t.csv:3: invalid GB18030 (byte 0xC8); the file seems not to be GB18030";
    }
    void read_undecodableBytes_refusedWithLine() { checkRefused(); }

    void read_laterByteOrderMark_refusedWithLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Encoding>("asked");
        QTest::addColumn<QString>("error");
        // A second byte-order mark, where two files were joined: it would end
        // up inside the code and no exact search would find that code.
        const QString joined =
            QStringLiteral("byte-order mark (U+FEFF) inside the file, where files were joined; "
                           "remove it");
        QTest::newRow("BOM at a later line's start")
            << QByteArray("\xEF\xBB\xBF代号,名称\n1-1,a\n\xEF\xBB\xBF"
                          "1-2,b\n")
            << Encoding::Detect << "t.csv:3: " + joined;
        QTest::newRow("BOM after CRLF lines, UTF-8 asked")
            << QByteArray("a\r\nb\r\n\xEF\xBB\xBF"
                          "c\r\n")
            << Encoding::Utf8 << "t.csv:3: " + joined;
        QTest::newRow("BOM inside a quoted field")
            << QByteArray("a\n\"x\ny\xEF\xBB\xBFz\"\n") << Encoding::Detect << "t.csv:3: " + joined;
        // In GB18030 the mark has other bytes than EF BB BF, so a search for the UTF-8 form would
        // miss it.
        QTest::newRow("BOM in a GB18030 file's later line")
            << toGb18030(QStringLiteral("人民,1\n\uFEFF日报,2\n")) << Encoding::Gb18030
            << "t.csv:2: " + joined;
    }
    void read_laterByteOrderMark_refusedWithLine() { checkRefused(); }

    void invalidUtf8At_malformedForms_offset_data()
    {
        // The offset is that of the first byte of the malformed sequence, not of the byte where it
        // breaks: "ok" followed by a cut-off E4 BA gives 2. Valid input gives -1.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("offset");
        QTest::newRow("valid mix") << QByteArray("a\xC3\xA9\xE4\xBA\xBA\xF0\x9F\x98\x80") << -1;
        QTest::newRow("overlong slash") << QByteArray("ab\xC0\xAF") << 2;
        QTest::newRow("overlong three") << QByteArray("\xE0\x80\xAF") << 0;
        // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow.
        QTest::newRow("surrogate") << QByteArray("x\xED\xA0\x80") << 1;
        // F4 90 80 80 would be U+110000, one past the last code point.
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0;
        QTest::newRow("cut off") << QByteArray("ok\xE4\xBA") << 2;
        QTest::newRow("stray continuation") << QByteArray("\x80") << 0;
        QTest::newRow("bad continuation") << QByteArray("\xE4\x41\xBA") << 0;
    }
    void invalidUtf8At_malformedForms_offset()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, offset);
        // QCOMPARE wants the same type on both sides, hence the conversion.
        QCOMPARE(TextDecoding::invalidUtf8At(bytes), qsizetype(offset));
    }
};

QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csv_reader.moc"
