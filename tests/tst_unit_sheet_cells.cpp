// The .xls reader decodes the text cells of a file together: every text must
// come back as it was written, and a bad one must still be refused with its
// own row, the first in the file's order.
#include "common/AppError.h"
#include "output/SheetCells.h"

#include <QtTest>

namespace {

void put16(QByteArray& b, int v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void record(QByteArray& out, int type, const QByteArray& body)
{
    put16(out, type);
    put16(out, int(body.size()));
    out += body;
}

// A bare BIFF sheet: the first cell of each row holds one text, given as GBK
// bytes.
QByteArray sheet(const QList<QByteArray>& texts)
{
    QByteArray out;
    QByteArray bof;
    put16(bof, 0x0600);
    put16(bof, 0x0010);
    put16(bof, 0);
    put16(bof, 0);
    record(out, 0x0809, bof);
    for (int row = 0; row < texts.size(); ++row) {
        QByteArray label;
        put16(label, row);
        put16(label, 0);
        put16(label, 0);
        put16(label, int(texts[row].size()));
        label += texts[row];
        record(out, 0x0204, label);
    }
    record(out, 0x000A, {});
    return out;
}

} // namespace

class TestUnitSheetCells : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readXls_texts_decodedOrRefusedByRow_data()
    {
        QTest::addColumn<QList<QByteArray>>("texts");
        QTest::addColumn<QStringList>("expected"); // empty: refused
        QTest::addColumn<QString>("refusal");

        // "人民日报" and "读者" in GBK.
        const QByteArray paper("\xC8\xCB\xC3\xF1\xC8\xD5\xB1\xA8");
        const QByteArray reader("\xB6\xC1\xD5\xDF");
        QTest::newRow("ASCII and Chinese mixed")
            << QList<QByteArray>{"1-1", paper, "2027.01.01-12.31", reader}
            << QStringList{QStringLiteral("1-1"), QStringLiteral("人民日报"),
                           QStringLiteral("2027.01.01-12.31"), QStringLiteral("读者")}
            << QString();
        QTest::newRow("a line feed inside a Chinese text")
            << QList<QByteArray>{paper + "\n" + reader, reader}
            << QStringList{QStringLiteral("人民日报\n读者"), QStringLiteral("读者")} << QString();
        QTest::newRow("a bad text is refused with its row")
            << QList<QByteArray>{paper, reader, QByteArray("\x81\x20"), paper} << QStringList{}
            << QStringLiteral("x.xls:3: 文字不是有效的 GBK 编码");
        QTest::newRow("of two bad texts the first is named")
            << QList<QByteArray>{paper, QByteArray("\xFF\xFF") + reader, reader,
                                 QByteArray("\x81\x20\n")}
            << QStringList{} << QStringLiteral("x.xls:2: 文字不是有效的 GBK 编码");
    }

    void readXls_texts_decodedOrRefusedByRow()
    {
        QFETCH(QList<QByteArray>, texts);
        QFETCH(QStringList, expected);
        QFETCH(QString, refusal);
        try {
            const SheetCells::Rows rows =
                SheetCells::readXls(QStringLiteral("x.xls"), sheet(texts));
            QVERIFY2(refusal.isEmpty(), "a bad text was taken");
            QStringList seen;
            for (const SheetCells::Row& r : rows)
                seen << r.at(0).toString();
            QCOMPARE(seen, expected);
        } catch (const AppError& e) {
            QCOMPARE(e.message(), refusal);
        }
    }
};

QTEST_GUILESS_MAIN(TestUnitSheetCells)
#include "tst_unit_sheet_cells.moc"
