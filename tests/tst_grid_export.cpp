/*
 * Runs the grid export on small in-memory tables and reads back what it wrote: BIFF records as
 * strings, worksheet XML unzipped from .xlsx, and CSV as raw bytes. Rows pass from a MemoryTable,
 * or from a source made to fail, through exportGrid or exportGridCsv into a buffer, a device with
 * limited room or a file in a temporary folder. Content tests compare the cells or bytes with
 * literal expectations. Failure tests check the error text and that an earlier file is still there
 * unchanged, and most file tests list the folder so that a leftover temporary file shows up.
 */
#include "BiffRecords.h"
#include "FailingDevice.h"
#include "MemoryTable.h"
#include "common/AppError.h"
#include "common/FileError.h"
#include "output/GridExport.h"
#include "support/FileTargets.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// QtTest keeps column values as QVariant, so both enums must be known to the meta-type system
// before addColumn and QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FieldKind)
Q_DECLARE_METATYPE(ExportFormat)

namespace {

// Uses the overload that writes to a device, so no file handling is involved. Each record comes
// back as one string with its kind, "row,column", a token beginning with s, and the value: "RK 1,2
// s0 3" is the number 3 in row 1, column 2, both counted from 0.
QStringList exportRecords(const GridColumns& columns, const TableSource& rows)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exportGrid(columns, rows, buffer);
    return BiffRecords::describe(buffer.data());
}

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// with content that is not empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY returns from this helper only: the calling test is recorded as failed but
// carries on. The data reaches the disk when the local QFile is destroyed.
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
    // Keeps a reference, so the wrapped table must outlive this object.
    FailingTable(const TableSource& rows, int failAt) : m_rows(rows), m_failAt(failAt) {}
    int rowCount() const override { return m_rows.rowCount(); }
    QVariant value(int row, const QString& field) const override
    {
        // With failAt 2, rows 0 and 1 are delivered and reading any field of row 2 or later
        // throws. The row count stays that of the full table, so nothing announces the failure
        // beforehand.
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

// Option -p sends the member's bytes to standard output with no messages mixed in. A program that
// does not start, a timeout after 30 seconds, a crash or a non-zero exit code, as for a member
// that does not exist, all give an empty array.
QByteArray unzipMember(const QString& archive, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit ||
        unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The first worksheet of an .xlsx file as rows of cells, read from its XML
// with no help from the writing library: "s:text" for a string (inline or
// shared), "n:value" for a number (with "@format" when its style carries a
// number format), "" for a cell that is not there.
QList<QStringList> readXlsx(const QString& path, int columnCount)
{
    QStringList shared;
    // A workbook with only inline strings may have no such member. The empty document then ends
    // the loop and leaves the list empty.
    QXmlStreamReader strings(unzipMember(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        // Each si element opens a new entry and every t inside it is appended, so text split into
        // several runs is joined. The position in the list is the number by which cells refer to
        // the string.
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"si")
            shared.append(QString());
        else if (strings.isStartElement() && strings.name() == u"t")
            shared.last() += strings.readElementText();
    }

    // Style index -> number format code (built-in 2 is "0.00").
    QHash<QString, QString> codes{{QStringLiteral("2"), QStringLiteral("0.00")}};
    // Indexed by the number in a cell's s attribute, so one entry is needed for each xf in
    // cellXfs, even where the format code is not known and the entry stays empty.
    QStringList styleFormats;
    QXmlStreamReader styles(unzipMember(path, QStringLiteral("xl/styles.xml")));
    // xf elements also occur in cellStyleXfs. Counting those would shift the indexes, because
    // cells refer to positions in cellXfs alone.
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        // numFmt elements come before cellXfs in a style sheet, so the custom codes are already in
        // the hash when the xf elements are looked up.
        if (styles.isStartElement() && styles.name() == u"numFmt")
            codes.insert(styles.attributes().value(QLatin1String("numFmtId")).toString(),
                         styles.attributes().value(QLatin1String("formatCode")).toString());
        else if (styles.isStartElement() && styles.name() == u"cellXfs")
            inCellXfs = true;
        else if (styles.isEndElement() && styles.name() == u"cellXfs")
            inCellXfs = false;
        else if (inCellXfs && styles.isStartElement() && styles.name() == u"xf")
            styleFormats.append(
                codes.value(styles.attributes().value(QLatin1String("numFmtId")).toString()));
    }

    QList<QStringList> rows;
    QXmlStreamReader sheet(unzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == u"row") {
            rows.append(QStringList());
        } else if (sheet.isStartElement() && sheet.name() == u"c") {
            const QString ref = sheet.attributes().value(QLatin1String("r")).toString();
            const QString type = sheet.attributes().value(QLatin1String("t")).toString();
            // A cell with no s attribute gives 0 here, which is also the style the file format
            // assumes for it.
            const int style = sheet.attributes().value(QLatin1String("s")).toInt();
            // Takes the first letter only: "E2" gives 'E' - 'A' = 4. This holds for columns A to
            // Z, which is enough for the five-column order grid.
            const int column = ref.at(0).unicode() - 'A';
            QString content;
            // readElementText leaves the reader on the closing v or t tag, so the loop goes on
            // until the closing c. Text sits in t for inline strings and in v for numbers and
            // shared string indexes.
            while (!(sheet.readNext() == QXmlStreamReader::EndElement && sheet.name() == u"c"))
                if (sheet.isStartElement() && (sheet.name() == u"v" || sheet.name() == u"t"))
                    content += sheet.readElementText();
            QString cell;
            if (type == u"inlineStr" || type == u"str")
                cell = QStringLiteral("s:") + content;
            else if (type == u"s")
                cell = QStringLiteral("s:") + shared.value(content.toInt());
            else {
                // Fixed notation with the fewest digits that still give the same double:
                // 900000000000 is not turned into an exponent, and 12345678901.25 keeps its
                // fraction.
                cell = QStringLiteral("n:") +
                       QString::number(content.toDouble(), 'f', QLocale::FloatingPointShortest);
                const QString format = styleFormats.value(style);
                if (!format.isEmpty() && format != u"General")
                    cell += QLatin1Char('@') + format;
            }
            // The sheet leaves out cells that hold nothing. If A is followed by C, the row has
            // size 1 and column is 2, so one empty string is put in for B.
            while (rows.last().size() < column)
                rows.last().append(QString());
            rows.last().append(cell);
        }
    }
    // Cells missing at the end of a row have no later cell to trigger the padding above. A null
    // amount in the last column is filled in here.
    for (QStringList& row : rows)
        while (row.size() < columnCount)
            row.append(QString());
    return rows;
}

// Orders whose text and numbers cover what the formats must carry over.
MemoryTable bigNumberOrders()
{
    MemoryTable table = orderTable();
    // The name holds a comma, quotes, a line break and markup characters, so it needs escaping
    // both in CSV and in XML.
    table.addRow({QStringLiteral("9-9"), QStringLiteral("a, \"b\"\n<&>"), 600000000,
                  QStringLiteral("p"), 12345678901.25, 0});
    // -536870913 is one below -2^29, the smallest integer an RK record can hold. The name and the
    // period are both null, one as a null QString and one as an invalid QVariant.
    table.addRow({QStringLiteral("9-8"), QString(), -536870913, QVariant(), 900000000000.0, 0});
    return table;
}

// Enough distinct rows that every format comes to more than 64 KiB.
MemoryTable manyOrders()
{
    // The fixed seed gives the same table on every run, so the file sizes that the disk and size
    // limit tests depend on do not vary.
    QRandomGenerator random(42);
    MemoryTable table = orderTable();
    // The values are random rather than repeated because .xlsx is a zip archive and would shrink
    // equal rows to almost nothing. Amounts run from 0 to 99.99.
    for (int i = 0; i < 6000; ++i)
        table.addRow({QStringLiteral("%1-%2").arg(random.bounded(1000)).arg(random.bounded(1000)),
                      QStringLiteral("报刊%1").arg(random.generate()), int(random.bounded(100)),
                      QStringLiteral("2011.%1.01-12.31").arg(random.bounded(12) + 1),
                      random.bounded(10000) / 100.0, 0});
    return table;
}

// The dot is part of the literal, so extensionOf must supply the bare extension. The Chinese name
// makes each test using it cover a path outside ASCII as well.
QString fileName(ExportFormat format)
{
    return QStringLiteral("订单.") + extensionOf(format);
}

MemoryTable threeOrders()
{
    MemoryTable table = orderTable();
    table.addRow({QStringLiteral("1-1"), QStringLiteral("人民日报"), 3,
                  QStringLiteral("2011.03.01-12.31"), 72.5, 0});
    table.addRow({QStringLiteral("2-25"), QStringLiteral("Ĉu ก?"), 1,
                  QStringLiteral("2011.05.01-05.31"), QVariant(), 0});
    // The negative copies and the amount 0.1 make the footer 3 + 1 - 2 = 2 copies and 72.5 + 0.1 =
    // 72.6, sums that many expectations below repeat.
    table.addRow({QStringLiteral("82-1"), QStringLiteral("读者（合订本）"), -2,
                  QStringLiteral("2011.10.01-11.30"), 0.1, 0});
    return table;
}

} // namespace

// QtTest runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name without the suffix, which then runs
// once for each row.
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
    void device_failsAtAnyWrite_streamWriteError_data();
    void device_failsAtAnyWrite_streamWriteError();
    void xlsx_readBack_sameCellsAsXls_data();
    void xlsx_readBack_sameCellsAsXls();
    void csv_orders_bomQuotingCrlfPlainNumbers();
    void csv_emptyOrderList_titleAndZeroFooter();
    void csv_textLikeFormula_apostropheNumbersPlain_data();
    void csv_textLikeFormula_apostropheNumbersPlain();
    void formatForPath_extensionAndFilter_typeAndName_data();
    void formatForPath_extensionAndFilter_typeAndName();
    void file_anyFormat_existingReplacedNoTemporary_data();
    void file_anyFormat_existingReplacedNoTemporary();
    void file_anyFormat_sourceFailsMidway_existingIntact_data();
    void file_anyFormat_sourceFailsMidway_existingIntact();
    void file_fifoTarget_refusedStillFifo_data();
    void file_fifoTarget_refusedStillFifo();
    void file_fileSizeLimit_streamWriteErrorExistingIntact_data();
    void file_fileSizeLimit_streamWriteErrorExistingIntact();
    void file_tinyDisk_streamWriteErrorExistingIntact_data();
    void file_tinyDisk_streamWriteErrorExistingIntact();
};

namespace {
// Shared by the _data slots of the tests that repeat one file scenario for each format. Call it
// only from such a slot, because addColumn and newRow work on the table of the test being
// prepared.
void addFormatRows()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("xls") << ExportFormat::Xls;
    QTest::newRow("xlsx") << ExportFormat::Xlsx;
    QTest::newRow("csv") << ExportFormat::Csv;
}
} // namespace

void TstGridExport::orderGrid_oneOrder_recordsInOrder()
{
    MemoryTable table = orderTable();
    // The sixth value has no column in the order grid and so does not turn up in the records.
    table.addRow({QStringLiteral("1-1"), QStringLiteral("人民日报"), 3,
                  QStringLiteral("2011.03.01-12.31"), 72.5, 0});

    // The title is row 0, the order row 1 and the footer row 2. The copies are an RK record in the
    // order but a NUMBER record in the footer, although 3 would fit either. Footer cells with
    // nothing to show are empty LABEL records, not BLANK ones.
    QCOMPARE(
        exportRecords(orderGridColumns(), table),
        QStringList({"BOF", "LABEL 0,0 s0 报刊代号", "LABEL 0,1 s0 报刊名称", "LABEL 0,2 s0 份数",
                     "LABEL 0,3 s0 订期", "LABEL 0,4 s0 金额", "LABEL 1,0 s0 1-1",
                     "LABEL 1,1 s0 人民日报", "RK 1,2 s0 3", "LABEL 1,3 s0 2011.03.01-12.31",
                     "NUMBER 1,4 s0 72.5", "LABEL 2,0 s0 合计", "LABEL 2,1 s0 ", "NUMBER 2,2 s0 3",
                     "LABEL 2,3 s0 ", "NUMBER 2,4 s0 72.5", "EOF"}));
}

void TstGridExport::cell_fieldKindAndValue_recordByRule_data()
{
    QTest::addColumn<FieldKind>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    // The one record expected for the data cell, at row 1, column 0 under the title.
    QTest::addColumn<QString>("record");

    // The table does hold the value 1, but under another field name. A column whose field is not
    // in the table gives a blank cell and no error.
    QTest::newRow("missing field") << FieldKind::Missing << QVariant(1) << ""
                                   << "BLANK 1,0 s23";
    QTest::newRow("null text") << FieldKind::Text << QVariant() << ""
                               << "BLANK 1,0 s23";
    QTest::newRow("null float") << FieldKind::Float << QVariant() << "0.00"
                                << "BLANK 1,0 s23";
    QTest::newRow("null integer") << FieldKind::Integer << QVariant() << ""
                                  << "BLANK 1,0 s23";
    QTest::newRow("integer") << FieldKind::Integer << QVariant(3) << ""
                             << "RK 1,0 s0 3";
    QTest::newRow("negative integer") << FieldKind::Integer << QVariant(-5) << ""
                                      << "RK 1,0 s0 -5";
    // An RK record holds integers of 30 bits, up to 536870911. 600000000 is above that and needs
    // the 8-byte NUMBER record.
    QTest::newRow("integer beyond RK") << FieldKind::Integer << QVariant(600000000) << ""
                                       << "NUMBER 1,0 s0 600000000";
    // The stored number is not rounded to the display format. 72.456000000000003 is the double
    // 72.456 written with 17 digits.
    QTest::newRow("float ignores format") << FieldKind::Float << QVariant(72.456) << "0.00"
                                          << "NUMBER 1,0 s0 72.456000000000003";
    QTest::newRow("float full value") << FieldKind::Float << QVariant(1.0 / 3) << ""
                                      << "NUMBER 1,0 s0 0.33333333333333331";
    QTest::newRow("text") << FieldKind::Text << QVariant(QStringLiteral("2011.03.01-12.31")) << ""
                          << "LABEL 1,0 s0 2011.03.01-12.31";
    // An empty string is a value and gives a LABEL record with no text. Only null gives BLANK.
    QTest::newRow("empty text is no null") << FieldKind::Text << QVariant(QStringLiteral("")) << ""
                                           << "LABEL 1,0 s0 ";
    QTest::newRow("chinese text") << FieldKind::Text << QVariant(QStringLiteral("读者（合订本）"))
                                  << ""
                                  << "LABEL 1,0 s0 读者（合订本）";
    // One question mark stands for each character that the code page lacks. The second one here
    // takes two UTF-16 units but still becomes a single mark.
    QTest::newRow("text outside 936")
        << FieldKind::Text << QVariant(QString::fromUtf8("a\u0E01\U0001F600b")) << ""
        << "LABEL 1,0 s0 a??b";
    // The field kind, not the type of the value, chooses the record. As text, 5.0 goes through the
    // display format and becomes "5.00".
    QTest::newRow("format on a number shown as text") << FieldKind::Text << QVariant(5.0) << "0.00"
                                                      << "LABEL 1,0 s0 5.00";
}

void TstGridExport::cell_fieldKindAndValue_recordByRule()
{
    QFETCH(FieldKind, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, record);

    // For the missing kind the only field is named "other", so the column's field "f" finds
    // nothing. In all other rows the table has exactly the field that the column asks for.
    MemoryTable table(kind == FieldKind::Missing
                          ? std::vector<MemoryTable::Field>{{"other", FieldKind::Text}}
                          : std::vector<MemoryTable::Field>{{"f", kind}});
    table.addRow({value});
    // The column keeps its default footer, so no footer row follows and the data record stands
    // directly before EOF.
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
    table.addRow(
        {QStringLiteral("1-2"), QStringLiteral("b"), 2, QStringLiteral("q"), QVariant(), 0});

    const QStringList records = exportRecords(orderGridColumns(), table);
    // BOF is record 0, the titles are 1 to 5, the first order 6 to 10 and the second 11 to 15,
    // which leaves 16 onwards for the footer.
    QCOMPARE(records.mid(11, 5), QStringList({"LABEL 2,0 s0 1-2", "LABEL 2,1 s0 b", "RK 2,2 s0 2",
                                              "LABEL 2,3 s0 q", "BLANK 2,4 s23"}));
    // The null amount is left out of the sum, so the total stays 72.5 and does not turn blank. The
    // copies of the same order still count: 3 + 2 = 5.
    QCOMPARE(records.mid(16), QStringList({"LABEL 3,0 s0 合计", "LABEL 3,1 s0 ", "NUMBER 3,2 s0 5",
                                           "LABEL 3,3 s0 ", "NUMBER 3,4 s0 72.5", "EOF"}));
}

void TstGridExport::footer_pointOneAndPointTwo_nearestDoubleToPointThree()
{
    MemoryTable table = orderTable();
    table.addRow({QStringLiteral("1"), QStringLiteral("a"), 1, QStringLiteral("p"), 0.1, 0});
    table.addRow({QStringLiteral("2"), QStringLiteral("b"), 1, QStringLiteral("p"), 0.2, 0});

    const QStringList records = exportRecords(orderGridColumns(), table);
    // The last record but one is the amount total, as EOF comes after it. Summing has to give the
    // double nearest to the decimal result, not what adding the two doubles gives.
    QCOMPARE(records.at(records.size() - 2), QStringLiteral("NUMBER 3,4 s0 0.29999999999999999"));
    QVERIFY(0.1 + 0.2 != 0.3); // the plain floating sum would have been ...04
    // Shows that the digits expected above are those of the literal 0.3.
    QCOMPARE(QString::number(0.3, 'g', 17), QStringLiteral("0.29999999999999999"));
}

void TstGridExport::footer_countAndOtherField_readsFooterField()
{
    MemoryTable table(
        {{"name", FieldKind::Text}, {"n", FieldKind::Integer}, {"x", FieldKind::Float}});
    table.addRow({QStringLiteral("a"), 4, 1.25});
    // Both numbers are null here, so a sum or count over them takes in the first row only.
    table.addRow({QStringLiteral("b"), QVariant(), QVariant()});
    GridColumns columns(4);
    columns[0].field = QStringLiteral("name");
    // No footerField is set here, and two rows with a name give 2.
    columns[0].footer = FooterKind::Count;
    columns[1].field = QStringLiteral("name");
    columns[1].footer = FooterKind::Sum;
    // The column shows names but totals another field: 1.25 plus a null gives 1.25.
    columns[1].footerField = QStringLiteral("x");
    columns[2].field = QStringLiteral("n");
    columns[2].footer = FooterKind::Count;
    // The count is 0 although the column's own field n holds a 4, so a footer field that does not
    // exist is not replaced by the column's field.
    columns[2].footerField = QStringLiteral("nowhere"); // no such field: nothing counted
    columns[3].field = QStringLiteral("x");
    columns[3].footer = FooterKind::StaticText;
    columns[3].footerText = QStringLiteral("小计");

    const QStringList records = exportRecords(columns, table);
    // No titles were set, so the field names stand in for them, twice for the two columns on the
    // same field.
    QCOMPARE(records.mid(0, 5), QStringList({"BOF", "LABEL 0,0 s0 name", "LABEL 0,1 s0 name",
                                             "LABEL 0,2 s0 n", "LABEL 0,3 s0 x"}));
    // After BOF come 4 titles and two rows of 4 cells, so the footer starts at 1 + 4 + 8 = 13.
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
    // Importing the module in a separate run tells a machine without xlrd, where the test is
    // skipped, from a script that fails on the exported file, where it must fail.
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import xlrd")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        QSKIP("/usr/bin/python3 with xlrd (Debian package python3-xlrd) is not available");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The name mixes ASCII and full-width punctuation and has to reach both the export and the
    // Python process unchanged.
    const QString path =
        dir.filePath(QStringLiteral("某单位(地址：北京;电话：123)（邮发报刊）.xls"));
    const MemoryTable table = threeOrders();
    exportGrid(orderGridColumns(), table, path);

    // Prints the sheet as JSON, a list of rows whose cells are [type, value] pairs. The encoding
    // override makes xlrd decode the cell text as code page 936. The script starts with an empty
    // line, which Python ignores.
    const char* script = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], encoding_override='cp936')
sheet = book.sheet_by_index(0)
print(json.dumps([[[sheet.cell(r, c).ctype, sheet.cell(r, c).value] for c in range(sheet.ncols)]
                  for r in range(sheet.nrows)]))
)";
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), path});
    QVERIFY(reader.waitForFinished(60000));
    QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
    const QJsonArray sheet = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();

    // xlrd cell types: 0 empty, 1 text, 2 number.
    const auto text = [](const QString& s) { return QJsonArray{1, s}; };
    const auto number = [](double v) { return QJsonArray{2, v}; };
    const QJsonArray blank{0, QString()}; // xlrd reads BLANK records as empty cells
    // Empty footer cells are text of length 0, while the null amount is an empty cell, so the type
    // number keeps the two apart. The total 72.6 has to match as a double, not just when rounded.
    const QJsonArray expected{
        QJsonArray{text("报刊代号"), text("报刊名称"), text("份数"), text("订期"), text("金额")},
        QJsonArray{text("1-1"), text("人民日报"), number(3), text("2011.03.01-12.31"),
                   number(72.5)},
        QJsonArray{text("2-25"), text("?u ??"), number(1), text("2011.05.01-05.31"), blank},
        QJsonArray{text("82-1"), text("读者（合订本）"), number(-2), text("2011.10.01-11.30"),
                   number(0.1)},
        QJsonArray{text("合计"), text(""), number(2), text(""), number(72.6)},
    };
    // Checked first because the loop below runs over the expected rows and would not notice extra
    // rows in the sheet.
    QCOMPARE(sheet.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r) {
        for (int c = 0; c < 5; ++c)
            QCOMPARE(sheet.at(r).toArray().at(c).toArray(),
                     expected.at(r).toArray().at(c).toArray());
    }
}

void TstGridExport::file_existingTarget_replacedEntirely()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("订单.xls"));
    // Much longer than the export of three orders, so that overwriting without truncation would
    // leave a visible tail of old bytes.
    writeFile(path, QByteArray(100000, 'x'));

    const MemoryTable table = threeOrders();
    exportGrid(orderGridColumns(), table, path);

    // The same table written to a buffer is the reference: the path overload must give exactly the
    // bytes of the device overload.
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    exportGrid(orderGridColumns(), table, expected);
    QCOMPARE(readAll(path), expected.data());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("订单.xls")});
}

void TstGridExport::file_uncreatablePath_errorNamesPathNoFile_data()
{
    QTest::addColumn<QString>("relative");
    // These two paths have no usable folder to create the file in. The third has a folder in the
    // place of the target, and the last is no path at all.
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
    // The text file and the folder are the obstacles named in the data rows. They are made for
    // every row, so the folder listing at the end is the same for all.
    writeFile(dir.filePath(QStringLiteral("plain.txt")), "keep");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xls")));
    // An empty name must stay empty. Passed through filePath it would become the path of the
    // temporary folder, which is a different case.
    const QString path = relative.isEmpty() ? QString() : dir.filePath(relative);

    const MemoryTable table = threeOrders();
    try {
        exportGrid(orderGridColumns(), table, path);
        QFAIL("export to an impossible path succeeded");
    } catch (const AppError& error) {
        // The message names the path as given and is followed by the system's or the export's
        // reason.
        QVERIFY2(
            error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)),
            qPrintable(error.message()));
        // A message ending right after the full stop and blank would have no reason in it.
        QVERIFY2(!error.message().endsWith(QStringLiteral(". ")), qPrintable(error.message()));
    }
    // The listing is sorted by name and includes folders, so it also shows that the missing folder
    // was not created on the way.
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
    // Two of the three orders are delivered before the error, so it comes when part of the export
    // has been produced.
    const FailingTable failing(table, 2);
    QVERIFY_THROWS_EXCEPTION(AppError, exportGrid(orderGridColumns(), failing, path));

    QCOMPARE(readAll(path), QByteArray("previous export"));
    // Hidden entries are listed too, since a temporary file may have a name starting with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("订单.xls")});
}

void TstGridExport::file_tooManyRows_refusedBeforeWriting()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xls"));
    GridColumns columns(1);
    columns[0].field = QStringLiteral("n");
    // The footer is what makes the table too long. The title in row 0 and the data in rows 1 to
    // 65535 just fit, and the footer would need row 65536.
    columns[0].footer = FooterKind::Sum;
    // Title + 65,535 rows + footer is one row more than 16-bit row numbers reach.
    QVERIFY_THROWS_EXCEPTION(AppError, exportGrid(columns, HugeTable(), path));
    // The refusal must come before the target is opened, so no empty file may be left behind.
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TstGridExport::device_writeFails_throwsStreamWriteError()
{
    const MemoryTable table = threeOrders();
    // 100 bytes is less than the export needs, so the device runs out during writing, after some
    // data was taken.
    FailingDevice device(100);
    try {
        exportGrid(orderGridColumns(), table, device);
        QFAIL("no error from a failing device");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), QStringLiteral("Stream write error"));
    }
    QVERIFY(device.written() <= 100);
}

void TstGridExport::device_failsAtAnyWrite_streamWriteError_data()
{
    QTest::addColumn<bool>("csv");
    QTest::addColumn<int>("shortBy"); // bytes the device lacks; -1: takes nothing
    QTest::newRow("xls, first write") << false << -1;
    QTest::newRow("xls, middle") << false << 100;
    // Short of a single byte, so that all writes but the last succeed. An export that did not
    // check its final write would report success here.
    QTest::newRow("xls, last record") << false << 1;
    QTest::newRow("csv, byte-order mark") << true << -1;
    QTest::newRow("csv, middle") << true << 40;
    QTest::newRow("csv, last row") << true << 1;
}

void TstGridExport::device_failsAtAnyWrite_streamWriteError()
{
    QFETCH(bool, csv);
    QFETCH(int, shortBy);
    const MemoryTable table = threeOrders();
    // The same call measures the full size and then runs into the failure, so both passes write
    // the same bytes.
    const auto run = [&](QIODevice& device) {
        csv ? exportGridCsv(orderGridColumns(), table, device)
            : exportGrid(orderGridColumns(), table, device);
    };
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    run(whole);
    // The limit is taken from the measured size instead of a fixed number, so it stays right when
    // the tables or the format change. A shortBy of 1 leaves out the last byte, and -1 gives a
    // capacity of 0.
    const qint64 capacity = shortBy < 0 ? 0 : whole.size() - shortBy;

    FailingDevice device(capacity);
    try {
        run(device);
        QFAIL("no error from a failing device");
    } catch (const AppError& error) {
        QCOMPARE(error.message(), QStringLiteral("Stream write error"));
    }
    QVERIFY(device.written() <= capacity);
}

void TstGridExport::xlsx_readBack_sameCellsAsXls_data()
{
    QTest::addColumn<int>("fixture");
    QTest::addColumn<QList<QStringList>>("expected");
    const QStringList title{"s:报刊代号", "s:报刊名称", "s:份数", "s:订期", "s:金额"};
    // The number selects the table in the test function. Text that .xls has to replace by question
    // marks is kept here. The footer amount carries no number format, so it reads "n:72.6" without
    // "@0.00".
    QTest::newRow("chinese text, null amount, text outside 936")
        << 0
        << QList<QStringList>{
               title,
               {"s:1-1", "s:人民日报", "n:3", "s:2011.03.01-12.31", "n:72.5@0.00"},
               {"s:2-25", "s:Ĉu ก?", "n:1", "s:2011.05.01-05.31", ""},
               {"s:82-1", "s:读者（合订本）", "n:-2", "s:2011.10.01-11.30", "n:0.1@0.00"},
               {"s:合计", "", "n:2", "", "n:72.6"}};
    // The copies add up to 600000000 - 536870913 = 63129087 and the amounts to 12345678901.25 +
    // 900000000000 = 912345678901.25, which a double still holds exactly. Null text leaves no
    // cell.
    QTest::newRow("big numbers, markup and null text")
        << 1
        << QList<QStringList>{
               title,
               {"s:9-9", "s:a, \"b\"\n<&>", "n:600000000", "s:p", "n:12345678901.25@0.00"},
               {"s:9-8", "", "n:-536870913", "", "n:900000000000@0.00"},
               {"s:合计", "", "n:63129087", "", "n:912345678901.25"}};
    // With no orders there is still a title row and a footer, whose sums are 0 and not blank.
    QTest::newRow("empty order list")
        << 2 << QList<QStringList>{title, {"s:合计", "", "n:0", "", "n:0"}};
}

void TstGridExport::xlsx_readBack_sameCellsAsXls()
{
    QFETCH(int, fixture);
    QFETCH(QList<QStringList>, expected);
    const MemoryTable table = fixture == 0   ? threeOrders()
                              : fixture == 1 ? bigNumberOrders()
                                             : orderTable();
    // Without the program unzipMember would return nothing and the comparison would fail for a
    // reason that has nothing to do with the export.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("订单.xlsx"));
    exportGrid(orderGridColumns(), table, path, ExportFormat::Xlsx);
    // 5 is the number of columns in the order grid, to which short rows are padded.
    QCOMPARE(readXlsx(path, 5), expected);
}

void TstGridExport::csv_orders_bomQuotingCrlfPlainNumbers()
{
    MemoryTable table = threeOrders();
    // The first two fields need quotes, for a comma and for quotes with a line break. The blanks
    // around the period do not, and they must be kept. 1e10 has to come out as 10000000000.
    table.addRow({QStringLiteral("1,2"), QStringLiteral("他说\"好\"\r\n第二行"), 600000000,
                  QStringLiteral(" 空格 "), 1e10, 0});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exportGridCsv(orderGridColumns(), table, buffer);

    // Quotes inside a field are doubled and its own line break stays as it is. A null amount
    // leaves nothing after the last comma. The totals are 3 + 1 - 2 + 600000000 = 600000002 and
    // 72.5 + 0.1 + 10000000000 = 10000000072.6.
    const QByteArray expected =
        QByteArrayLiteral("\xEF\xBB\xBF") +
        QStringLiteral("报刊代号,报刊名称,份数,订期,金额\r\n"
                       "1-1,人民日报,3,2011.03.01-12.31,72.5\r\n"
                       "2-25,Ĉu ก?,1,2011.05.01-05.31,\r\n"
                       "82-1,读者（合订本）,-2,2011.10.01-11.30,0.1\r\n"
                       "\"1,2\",\"他说\"\"好\"\"\r\n第二行\",600000000, 空格 ,"
                       "10000000000\r\n"
                       "合计,,600000002,,10000000072.6\r\n")
            .toUtf8();
    QCOMPARE(buffer.data(), expected);
}

void TstGridExport::csv_emptyOrderList_titleAndZeroFooter()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exportGridCsv(orderGridColumns(), orderTable(), buffer);
    // U+FEFF becomes the three bytes EF BB BF in UTF-8, the same mark the other CSV tests write
    // out as bytes.
    QCOMPARE(buffer.data(),
             QStringLiteral("\uFEFF报刊代号,报刊名称,份数,订期,金额\r\n合计,,0,,0\r\n").toUtf8());
}

void TstGridExport::csv_textLikeFormula_apostropheNumbersPlain_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("row"); // the data row as written
    // A spreadsheet would take text starting with an equals sign as a formula, and the apostrophe
    // in front prevents that. It is added before quoting, so in the title it stands inside the
    // quotes.
    QTest::newRow("equals") << "=1+1"
                            << "=HYPERLINK(\"http://x\",\"a\")"
                            << QByteArray("'=1+1,\"'=HYPERLINK(\"\"http://x\"\",\"\"a\"\")\"");
    QTest::newRow("plus") << "+5"
                          << "+86 电话" << QByteArray("'+5,'+86 电话");
    QTest::newRow("minus") << "-3"
                           << "-cmd|' /C calc'!A0" << QByteArray("'-3,'-cmd|' /C calc'!A0");
    QTest::newRow("at") << "@SUM(A1)"
                        << "@某刊" << QByteArray("'@SUM(A1),'@某刊");
    // A leading tab gets the apostrophe but no quotes, as a tab does not separate fields here.
    QTest::newRow("tab") << "\t=1"
                         << "\t读者" << QByteArray("'\t=1,'\t读者");
    // A carriage return calls for both: the apostrophe because it comes first in the text, the
    // quotes because it is a line break character.
    QTest::newRow("carriage return") << "\r=1"
                                     << "\r读者" << QByteArray("\"'\r=1\",\"'\r读者\"");
    // Only the first character decides. Signs further on change nothing.
    QTest::newRow("sign inside, untouched") << "1-1"
                                            << "读者 = 好" << QByteArray("1-1,读者 = 好");
    QTest::newRow("apostrophe kept as it is") << "'=1"
                                              << "'读者" << QByteArray("'=1,'读者");
    // The first character is the blank, so the sign behind it is not looked at.
    QTest::newRow("leading blank, untouched") << " =1"
                                              << " -读者" << QByteArray(" =1, -读者");
}

void TstGridExport::csv_textLikeFormula_apostropheNumbersPlain()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QByteArray, row);
    MemoryTable table = orderTable();
    // Negative copies and amount: numbers stay numbers, never escaped.
    table.addRow({code, title, -1, QStringLiteral("-2011"), -72.5, 0});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exportGridCsv(orderGridColumns(), table, buffer);
    // The period "-2011" is text and gets the apostrophe, while -1 and -72.5 come from number
    // fields and do not. The footer sums are numbers too and stay plain when negative.
    const QByteArray expected = QByteArrayLiteral("\xEF\xBB\xBF") +
                                QStringLiteral("报刊代号,报刊名称,份数,订期,金额\r\n").toUtf8() +
                                row + QByteArray(",-1,'-2011,-72.5\r\n") +
                                QStringLiteral("合计,,-1,,-72.5\r\n").toUtf8();
    QCOMPARE(buffer.data(), expected);
}

void TstGridExport::formatForPath_extensionAndFilter_typeAndName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<ExportFormat>("format");
    // The path that the file is written to, after an extension has been added where one is needed.
    QTest::addColumn<QString>("written");
    const QString xls = ExportFilters::xls, xlsx = ExportFilters::xlsx, csv = ExportFilters::csv;
    QTest::newRow("xls as chosen") << "/d/a.xls" << xls << ExportFormat::Xls << "/d/a.xls";
    // A known extension decides the format over the chosen filter, in any letter case, and the
    // path keeps the letters as typed.
    QTest::newRow("typed xlsx wins over xls filter")
        << "/d/a.XLSX" << xls << ExportFormat::Xlsx << "/d/a.XLSX";
    QTest::newRow("typed csv wins over xlsx filter")
        << "/d/a.Csv" << xlsx << ExportFormat::Csv << "/d/a.Csv";
    QTest::newRow("typed xls wins over csv filter")
        << "/d/a.xls" << csv << ExportFormat::Xls << "/d/a.xls";
    QTest::newRow("no extension, csv")
        << "/d/orders" << csv << ExportFormat::Csv << "/d/orders.csv";
    QTest::newRow("no extension, xlsx")
        << "/d/orders" << xlsx << ExportFormat::Xlsx << "/d/orders.xlsx";
    // An extension that is not one of the three counts as part of the name. The filter decides,
    // and its extension is appended to give a.txt.csv.
    QTest::newRow("unknown extension kept")
        << "/d/a.txt" << csv << ExportFormat::Csv << "/d/a.txt.csv";
    // The dot already there is used, so the result is a.xlsx and not a..xlsx.
    QTest::newRow("trailing dot") << "/d/a." << xlsx << ExportFormat::Xlsx << "/d/a.xlsx";
    // Only the file name is searched for an extension. The folder's ".csv" must neither choose the
    // format nor stop ".xls" from being added.
    QTest::newRow("extension of the folder only")
        << "/d.csv/orders" << xls << ExportFormat::Xls << "/d.csv/orders.xls";
    // Only the last extension counts, and ".bak" is unknown, so the filter decides even though
    // ".xls" stands before it.
    QTest::newRow("xls before another extension")
        << "a.xls.bak" << csv << ExportFormat::Csv << "a.xls.bak.csv";
    QTest::newRow("unknown filter is xls") << "orders"
                                           << "" << ExportFormat::Xls << "orders.xls";
    QTest::newRow("proposed name")
        << "某单位(地址：北京;电话：123)（邮发报刊）" << xlsx << ExportFormat::Xlsx
        << "某单位(地址：北京;电话：123)（邮发报刊）.xlsx";
}

void TstGridExport::formatForPath_extensionAndFilter_typeAndName()
{
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(ExportFormat, format);
    QFETCH(QString, written);
    QCOMPARE(formatForPath(path, filter), format);
    // The format is settled first and then passed on, because pathForFormat adds an extension
    // according to it and does not look at the filter.
    QCOMPARE(pathForFormat(path, formatForPath(path, filter)), written);
    // The position and wording of the filters are fixed here, including the pattern in brackets
    // that a file dialog reads.
    QCOMPARE(ExportFilters::all(),
             QStringList({"xls (*.xls)", "Excel 工作簿 (*.xlsx)", "CSV UTF-8 (*.csv)"}));
}

void TstGridExport::file_anyFormat_existingReplacedNoTemporary_data()
{
    addFormatRows();
}

void TstGridExport::file_anyFormat_existingReplacedNoTemporary()
{
    QFETCH(ExportFormat, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(format));
    QVERIFY(FileTargets::write(path, QByteArray(100000, 'x')));
    exportGrid(orderGridColumns(), threeOrders(), path, format);

    const QByteArray written = FileTargets::bytes(path);
    // The opening bytes tell the formats apart: the BOF record of .xls, the zip signature of .xlsx
    // and the UTF-8 byte-order mark of CSV. They also show that the old content is gone from the
    // start of the file.
    const QByteArray start = format == ExportFormat::Xls ? QByteArray::fromHex("0908080000001000")
                             : format == ExportFormat::Xlsx ? QByteArray("PK\x03\x04")
                                                            : QByteArray("\xEF\xBB\xBF");
    QVERIFY2(written.startsWith(start), written.left(16).toHex().constData());
    // Each export is shorter than the old file, so a size of 100000 or more would mean that old
    // bytes were left at the end.
    QVERIFY(written.size() < 100000);
    QCOMPARE(FileTargets::entries(dir.path()), QStringList{fileName(format)});
}

void TstGridExport::file_anyFormat_sourceFailsMidway_existingIntact_data()
{
    addFormatRows();
}

void TstGridExport::file_anyFormat_sourceFailsMidway_existingIntact()
{
    QFETCH(ExportFormat, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(format));
    QVERIFY(FileTargets::write(path, "previous export"));
    const MemoryTable table = threeOrders();
    const FailingTable failing(table, 2);
    try {
        exportGrid(orderGridColumns(), failing, path, format);
        QFAIL("export of a failing source succeeded");
    } catch (const AppError& error) {
        // The source's own error must arrive unchanged and not be turned into a file or stream
        // error.
        QCOMPARE(error.message(), QStringLiteral("read failed"));
    }
    QCOMPARE(FileTargets::bytes(path), QByteArray("previous export"));
    QCOMPARE(FileTargets::entries(dir.path()), QStringList{fileName(format)});
}

void TstGridExport::file_fifoTarget_refusedStillFifo_data()
{
    addFormatRows();
}

void TstGridExport::file_fifoTarget_refusedStillFifo()
{
    QFETCH(ExportFormat, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(format));
    // Opening a FIFO for writing waits until someone reads from it, so an export that merely tried
    // to open the path could hang here.
    QVERIFY(FileTargets::makeFifo(path));
    try {
        exportGrid(orderGridColumns(), threeOrders(), path, format);
        QFAIL("export into a FIFO succeeded");
    } catch (const AppError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Cannot create file \"%1\". Not a regular file").arg(path));
    }
    // Renaming a finished temporary file over the target would have replaced the FIFO by a regular
    // file.
    QVERIFY(FileTargets::isFifo(path));
    QCOMPARE(FileTargets::entries(dir.path()), QStringList{fileName(format)});
}

void TstGridExport::file_fileSizeLimit_streamWriteErrorExistingIntact_data()
{
    addFormatRows();
}

void TstGridExport::file_fileSizeLimit_streamWriteErrorExistingIntact()
{
    QFETCH(ExportFormat, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(format));
    // Small enough to be written under the limit set later, and of a known content for the
    // comparison at the end.
    const QByteArray old(3000, 'o');
    QVERIFY(FileTargets::write(path, old));
    const MemoryTable table = manyOrders();
    {
        // Every format needs more than 64 KiB for this table, so 20000 bytes are exceeded in the
        // middle of writing. The block ends the object's life before the target and the folder are
        // examined.
        FileTargets::FileSizeLimit limit(20000);
        QVERIFY(limit.active());
        try {
            exportGrid(orderGridColumns(), table, path, format);
            QFAIL("export beyond the file size limit succeeded");
        } catch (const FileError& error) {
            QCOMPARE(error.message(), QStringLiteral("Stream write error"));
            // The error must name the file the user asked for, even if the write that failed went
            // to a temporary one.
            QCOMPARE(error.path(), path);
            // libxlsxwriter's own temporary files fail unnoticed by it; the
            // read-back finds the worksheet cut short.
            const QStringList reasons{QStringLiteral("File too large"),
                                      QStringLiteral("The file was not written completely")};
            QVERIFY2(reasons.contains(error.reason()), qPrintable(error.reason()));
        }
    }
    QCOMPARE(FileTargets::bytes(path), old);
    QCOMPARE(FileTargets::entries(dir.path()), QStringList{fileName(format)});
}

void TstGridExport::file_tinyDisk_streamWriteErrorExistingIntact_data()
{
    addFormatRows();
}

void TstGridExport::file_tinyDisk_streamWriteErrorExistingIntact()
{
    QFETCH(ExportFormat, format);
    const MemoryTable table = manyOrders();
    QTemporaryDir roomy;
    exportGrid(orderGridColumns(), table, roomy.filePath(fileName(format)), format);
    // Proves on a disk with enough room that the export succeeds and is larger than the small disk
    // as a whole, so the failure below can only come from lack of space.
    QVERIFY(QFileInfo(roomy.filePath(fileName(format))).size() > qint64(64) * 1024);

    QTemporaryDir dir;
    // Has to be mounted before the old file is written, as a mount hides what the folder held
    // before. Declared after dir, it is destroyed first, before the temporary folder is removed.
    FileTargets::TinyDisk disk(dir.path(), QStringLiteral("64k"));
    if (!disk.mounted())
        QSKIP("needs root and permission to mount a tmpfs");
    const QString path = dir.filePath(fileName(format));
    // The old file takes 16 of the 64 KiB and must survive, so at most 48 KiB are left for the new
    // one.
    const QByteArray old(qsizetype(16) * 1024, 'o');
    QVERIFY(FileTargets::write(path, old));
    try {
        exportGrid(orderGridColumns(), table, path, format);
        QFAIL("export onto a full disk succeeded");
    } catch (const FileError& error) {
        QCOMPARE(error.message(), QStringLiteral("Stream write error"));
        QCOMPARE(error.reason(), QStringLiteral("No space left on device"));
    }
    QCOMPARE(FileTargets::bytes(path), old);
    // A partly written temporary file left behind would go on filling the disk, so only the old
    // export may remain.
    QCOMPARE(FileTargets::entries(dir.path()), QStringList{fileName(format)});
}

// Starts a core application without a GUI, so the tests run on a machine with no display.
QTEST_GUILESS_MAIN(TstGridExport)
#include "tst_grid_export.moc"
