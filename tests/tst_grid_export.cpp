#include "BiffRecords.h"
#include "FailingDevice.h"
#include "MemoryTable.h"
#include "common/AppError.h"
#include "output/GridExport.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(FieldKind)

namespace {

QStringList exportRecords(const GridColumns& columns, const TableSource& rows)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exportGrid(columns, rows, buffer);
    return BiffRecords::describe(buffer.data());
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Delivers the rows of another table until `failAt`, then throws, as a data
// set would on a read error in the middle of an export.
class FailingTable : public TableSource {
public:
    FailingTable(const TableSource& rows, int failAt) : m_rows(rows), m_failAt(failAt) {}
    int rowCount() const override { return m_rows.rowCount(); }
    QVariant value(int row, const QString& field) const override
    {
        if (row >= m_failAt)
            throw AppError(QStringLiteral("read failed"));
        return m_rows.value(row, field);
    }
    FieldKind fieldKind(const QString& field) const override { return m_rows.fieldKind(field); }

private:
    const TableSource& m_rows;
    int m_failAt;
};

// Claims more rows than the format holds; reading any of them is a failure.
class HugeTable : public TableSource {
public:
    int rowCount() const override { return 65535; }
    QVariant value(int, const QString&) const override { throw AppError(QStringLiteral("read")); }
    FieldKind fieldKind(const QString&) const override { return FieldKind::Integer; }
};

MemoryTable threeOrders()
{
    MemoryTable table = orderTable();
    table.addRow({QStringLiteral("1-1"), QStringLiteral("人民日报"), 3,
                  QStringLiteral("2011.03.01-12.31"), 72.5, 0});
    table.addRow({QStringLiteral("2-25"), QStringLiteral("Ĉu ก?"), 1,
                  QStringLiteral("2011.05.01-05.31"), QVariant(), 0});
    table.addRow({QStringLiteral("82-1"), QStringLiteral("读者（合订本）"), -2,
                  QStringLiteral("2011.10.01-11.30"), 0.1, 0});
    return table;
}

} // namespace

class TstGridExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void orderGrid_oneOrder_recordsInOrder();
    void cell_fieldKindAndValue_recordByRule_data();
    void cell_fieldKindAndValue_recordByRule();
    void footer_nullAmount_blankAddsNothing();
    void footer_pointOneAndPointTwo_nearestDoubleToPointThree();
    void footer_countAndOtherField_readsFooterField();
    void footer_noFooterColumns_noFooterRow();
    void file_readByXlrd_everyCellMatches();
    void file_existingTarget_replacedEntirely();
    void file_uncreatablePath_errorNamesPathNoFile_data();
    void file_uncreatablePath_errorNamesPathNoFile();
    void file_sourceFailsMidway_existingTargetIntact();
    void file_tooManyRows_refusedBeforeWriting();
    void device_writeFails_throwsStreamWriteError();
};

void TstGridExport::orderGrid_oneOrder_recordsInOrder()
{
    MemoryTable table = orderTable();
    table.addRow({QStringLiteral("1-1"), QStringLiteral("人民日报"), 3,
                  QStringLiteral("2011.03.01-12.31"), 72.5, 0});

    QCOMPARE(exportRecords(orderGridColumns(), table),
             QStringList({"BOF",
                          "LABEL 0,0 s0 报刊代号", "LABEL 0,1 s0 报刊名称", "LABEL 0,2 s0 份数",
                          "LABEL 0,3 s0 订期", "LABEL 0,4 s0 金额",
                          "LABEL 1,0 s0 1-1", "LABEL 1,1 s0 人民日报", "RK 1,2 s0 3",
                          "LABEL 1,3 s0 2011.03.01-12.31", "NUMBER 1,4 s0 72.5",
                          "LABEL 2,0 s0 合计", "LABEL 2,1 s0 ", "NUMBER 2,2 s0 3",
                          "LABEL 2,3 s0 ", "NUMBER 2,4 s0 72.5",
                          "EOF"}));
}

void TstGridExport::cell_fieldKindAndValue_recordByRule_data()
{
    QTest::addColumn<FieldKind>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("record");

    QTest::newRow("missing field") << FieldKind::Missing << QVariant(1) << "" << "BLANK 1,0 s23";
    QTest::newRow("null text") << FieldKind::Text << QVariant() << "" << "BLANK 1,0 s23";
    QTest::newRow("null float") << FieldKind::Float << QVariant() << "0.00" << "BLANK 1,0 s23";
    QTest::newRow("null integer") << FieldKind::Integer << QVariant() << "" << "BLANK 1,0 s23";
    QTest::newRow("integer") << FieldKind::Integer << QVariant(3) << "" << "RK 1,0 s0 3";
    QTest::newRow("negative integer") << FieldKind::Integer << QVariant(-5) << "" << "RK 1,0 s0 -5";
    QTest::newRow("integer beyond RK") << FieldKind::Integer << QVariant(600000000) << ""
                                       << "NUMBER 1,0 s0 600000000";
    QTest::newRow("float ignores format") << FieldKind::Float << QVariant(72.456) << "0.00"
                                          << "NUMBER 1,0 s0 72.456000000000003";
    QTest::newRow("float full value") << FieldKind::Float << QVariant(1.0 / 3) << ""
                                      << "NUMBER 1,0 s0 0.33333333333333331";
    QTest::newRow("text") << FieldKind::Text << QVariant(QStringLiteral("2011.03.01-12.31")) << ""
                          << "LABEL 1,0 s0 2011.03.01-12.31";
    QTest::newRow("empty text is no null") << FieldKind::Text << QVariant(QStringLiteral("")) << ""
                                           << "LABEL 1,0 s0 ";
    QTest::newRow("chinese text") << FieldKind::Text << QVariant(QStringLiteral("读者（合订本）")) << ""
                                  << "LABEL 1,0 s0 读者（合订本）";
    QTest::newRow("text outside 936") << FieldKind::Text << QVariant(QString::fromUtf8("a\u0E01\U0001F600b"))
                                      << "" << "LABEL 1,0 s0 a??b";
    QTest::newRow("format on a number shown as text")
        << FieldKind::Text << QVariant(5.0) << "0.00" << "LABEL 1,0 s0 5.00";
}

void TstGridExport::cell_fieldKindAndValue_recordByRule()
{
    QFETCH(FieldKind, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, record);

    MemoryTable table(kind == FieldKind::Missing ? std::vector<MemoryTable::Field>{{"other", FieldKind::Text}}
                                                 : std::vector<MemoryTable::Field>{{"f", kind}});
    table.addRow({value});
    GridColumns columns(1);
    columns[0].field = QStringLiteral("f");
    columns[0].title = QStringLiteral("标题");
    columns[0].displayFormat = format;

    QCOMPARE(exportRecords(columns, table),
             QStringList({"BOF", "LABEL 0,0 s0 标题", record, "EOF"}));
}

void TstGridExport::footer_nullAmount_blankAddsNothing()
{
    MemoryTable table = orderTable();
    table.addRow({QStringLiteral("1-1"), QStringLiteral("a"), 3, QStringLiteral("p"), 72.5, 0});
    table.addRow({QStringLiteral("1-2"), QStringLiteral("b"), 2, QStringLiteral("q"), QVariant(), 0});

    const QStringList records = exportRecords(orderGridColumns(), table);
    QCOMPARE(records.mid(11, 5), QStringList({"LABEL 2,0 s0 1-2", "LABEL 2,1 s0 b", "RK 2,2 s0 2",
                                              "LABEL 2,3 s0 q", "BLANK 2,4 s23"}));
    QCOMPARE(records.mid(16), QStringList({"LABEL 3,0 s0 合计", "LABEL 3,1 s0 ", "NUMBER 3,2 s0 5",
                                           "LABEL 3,3 s0 ", "NUMBER 3,4 s0 72.5", "EOF"}));
}

void TstGridExport::footer_pointOneAndPointTwo_nearestDoubleToPointThree()
{
    MemoryTable table = orderTable();
    table.addRow({QStringLiteral("1"), QStringLiteral("a"), 1, QStringLiteral("p"), 0.1, 0});
    table.addRow({QStringLiteral("2"), QStringLiteral("b"), 1, QStringLiteral("p"), 0.2, 0});

    const QStringList records = exportRecords(orderGridColumns(), table);
    QCOMPARE(records.at(records.size() - 2), QStringLiteral("NUMBER 3,4 s0 0.29999999999999999"));
    QVERIFY(0.1 + 0.2 != 0.3); // the plain floating sum would have been ...04
    QCOMPARE(QString::number(0.3, 'g', 17), QStringLiteral("0.29999999999999999"));
}

void TstGridExport::footer_countAndOtherField_readsFooterField()
{
    MemoryTable table({{"name", FieldKind::Text}, {"n", FieldKind::Integer}, {"x", FieldKind::Float}});
    table.addRow({QStringLiteral("a"), 4, 1.25});
    table.addRow({QStringLiteral("b"), QVariant(), QVariant()});
    GridColumns columns(4);
    columns[0].field = QStringLiteral("name");
    columns[0].footer = FooterKind::Count;
    columns[1].field = QStringLiteral("name");
    columns[1].footer = FooterKind::Sum;
    columns[1].footerField = QStringLiteral("x");
    columns[2].field = QStringLiteral("n");
    columns[2].footer = FooterKind::Count;
    columns[2].footerField = QStringLiteral("nowhere"); // no such field: nothing counted
    columns[3].field = QStringLiteral("x");
    columns[3].footer = FooterKind::StaticText;
    columns[3].footerText = QStringLiteral("小计");

    const QStringList records = exportRecords(columns, table);
    QCOMPARE(records.mid(0, 5), QStringList({"BOF", "LABEL 0,0 s0 name", "LABEL 0,1 s0 name",
                                             "LABEL 0,2 s0 n", "LABEL 0,3 s0 x"}));
    QCOMPARE(records.mid(13), QStringList({"NUMBER 3,0 s0 2", "NUMBER 3,1 s0 1.25",
                                           "NUMBER 3,2 s0 0", "LABEL 3,3 s0 小计", "EOF"}));
}

void TstGridExport::footer_noFooterColumns_noFooterRow()
{
    MemoryTable table({{"name", FieldKind::Text}});
    table.addRow({QStringLiteral("a")});
    GridColumns columns(1);
    columns[0].field = QStringLiteral("name");
    QCOMPARE(exportRecords(columns, table),
             QStringList({"BOF", "LABEL 0,0 s0 name", "LABEL 1,0 s0 a", "EOF"}));
}

void TstGridExport::file_readByXlrd_everyCellMatches()
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import xlrd")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        QSKIP("/usr/bin/python3 with xlrd (Debian package python3-xlrd) is not available");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("某单位(地址：北京;电话：123)（邮发报刊）.xls"));
    const MemoryTable table = threeOrders();
    exportGrid(orderGridColumns(), table, path);

    const char* script = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], encoding_override='cp936')
sheet = book.sheet_by_index(0)
print(json.dumps([[[sheet.cell(r, c).ctype, sheet.cell(r, c).value] for c in range(sheet.ncols)]
                  for r in range(sheet.nrows)]))
)";
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    QVERIFY(reader.waitForFinished(60000));
    QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
    const QJsonArray sheet = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();

    // xlrd cell types: 0 empty, 1 text, 2 number.
    const auto text = [](const QString& s) { return QJsonArray{1, s}; };
    const auto number = [](double v) { return QJsonArray{2, v}; };
    const QJsonArray blank{0, QString()}; // xlrd reads BLANK records as empty cells
    const QJsonArray expected{
        QJsonArray{text("报刊代号"), text("报刊名称"), text("份数"), text("订期"), text("金额")},
        QJsonArray{text("1-1"), text("人民日报"), number(3), text("2011.03.01-12.31"), number(72.5)},
        QJsonArray{text("2-25"), text("?u ??"), number(1), text("2011.05.01-05.31"), blank},
        QJsonArray{text("82-1"), text("读者（合订本）"), number(-2), text("2011.10.01-11.30"), number(0.1)},
        QJsonArray{text("合计"), text(""), number(2), text(""), number(72.6)},
    };
    QCOMPARE(sheet.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r) {
        for (int c = 0; c < 5; ++c)
            QCOMPARE(sheet.at(r).toArray().at(c).toArray(), expected.at(r).toArray().at(c).toArray());
    }
}

void TstGridExport::file_existingTarget_replacedEntirely()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("订单.xls"));
    writeFile(path, QByteArray(100000, 'x'));

    const MemoryTable table = threeOrders();
    exportGrid(orderGridColumns(), table, path);

    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    exportGrid(orderGridColumns(), table, expected);
    QCOMPARE(readAll(path), expected.data());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("订单.xls")});
}

void TstGridExport::file_uncreatablePath_errorNamesPathNoFile_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing folder") << "no-such-folder/out.xls";
    QTest::newRow("folder is a file") << "plain.txt/out.xls";
    QTest::newRow("target is a folder") << "folder.xls";
    QTest::newRow("empty name") << "";
}

void TstGridExport::file_uncreatablePath_errorNamesPathNoFile()
{
    QFETCH(QString, relative);
    // Root ignores permission bits, so these paths fail for every user.
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("plain.txt")), "keep");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xls")));
    const QString path = relative.isEmpty() ? QString() : dir.filePath(relative);

    const MemoryTable table = threeOrders();
    try {
        exportGrid(orderGridColumns(), table, path);
        QFAIL("export to an impossible path succeeded");
    } catch (const AppError& error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)),
                 qPrintable(error.message()));
        QVERIFY2(!error.message().endsWith(QStringLiteral(". ")), qPrintable(error.message()));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList({"folder.xls", "plain.txt"}));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("plain.txt"))), QByteArray("keep"));
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder.xls"))).isEmpty());
}

void TstGridExport::file_sourceFailsMidway_existingTargetIntact()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("订单.xls"));
    writeFile(path, "previous export");

    const MemoryTable table = threeOrders();
    const FailingTable failing(table, 2);
    QVERIFY_THROWS_EXCEPTION(AppError, exportGrid(orderGridColumns(), failing, path));

    QCOMPARE(readAll(path), QByteArray("previous export"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("订单.xls")});
}

void TstGridExport::file_tooManyRows_refusedBeforeWriting()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xls"));
    GridColumns columns(1);
    columns[0].field = QStringLiteral("n");
    columns[0].footer = FooterKind::Sum;
    // Title + 65,535 rows + footer is one row more than 16-bit row numbers reach.
    QVERIFY_THROWS_EXCEPTION(AppError, exportGrid(columns, HugeTable(), path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TstGridExport::device_writeFails_throwsStreamWriteError()
{
    const MemoryTable table = threeOrders();
    FailingDevice device(100);
    try {
        exportGrid(orderGridColumns(), table, device);
        QFAIL("no error from a failing device");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), QStringLiteral("Stream write error"));
    }
    QVERIFY(device.written() <= 100);
}

QTEST_GUILESS_MAIN(TstGridExport)
#include "tst_grid_export.moc"
