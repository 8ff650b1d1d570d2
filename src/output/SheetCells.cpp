#include "output/SheetCells.h"

#include "common/AppError.h"
#include "common/CsvReader.h"
#include "common/TextDecoding.h"
#include "output/ZipReader.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <vector>

namespace SheetCells {

namespace {

[[noreturn]] void refuse(const QString& path, const QString& reason)
{
    throw AppError(QStringLiteral("%1: %2").arg(path, reason));
}

// The row counts from 1, as a user sees it: callers holding a zero-based row add 1, while readCsv
// passes the line number it was given.
[[noreturn]] void refuseAt(const QString& path, qint64 row, const QString& reason)
{
    throw AppError(QStringLiteral("%1:%2: %3").arg(path).arg(row).arg(reason));
}

// Rows and columns far beyond what an order list holds are refused rather
// than allocated.
constexpr int maxRows = 1'100'000;
constexpr int maxColumns = 64;

// The cells read so far, counted against maxCells.
struct Sheet {
    Rows rows;
    qint64 cells = 0;
};

void checkText(const QString& path, qint64 row, const QString& text)
{
    if (text.size() > maxCellText)
        refuseAt(path, row + 1,
                 QStringLiteral("单元格的文字超过 %1 个字符，不是订单的内容").arg(maxCellText));
}

void put(Sheet& sheet, const QString& path, qint64 row, qint64 column, const QVariant& value)
{
    if (row < 0 || row >= maxRows || column < 0 || column >= maxColumns)
        refuseAt(path, row + 1, QStringLiteral("单元格位置超出订单的范围"));
    if (value.typeId() == QMetaType::QString)
        checkText(path, row, value.toString());
    if (++sheet.cells > maxCells)
        refuseAt(path, row + 1,
                 QStringLiteral("单元格超过 %1 个，不是一个部门的订单").arg(maxCells));
    Rows& rows = sheet.rows;
    if (rows.size() <= size_t(row))
        rows.resize(size_t(row) + 1);
    Row& r = rows[size_t(row)];
    if (r.size() <= size_t(column))
        r.resize(size_t(column) + 1);
    r[size_t(column)] = value;
}

// The low byte comes first whatever the host's byte order: bytes 09 08 give 0x0809. The caller
// must already know that both bytes are there.
quint16 get16(const unsigned char* p)
{
    return quint16(p[0] | (p[1] << 8));
}

quint32 get32(const unsigned char* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Bit 1 chooses between a signed integer in the upper 30 bits and the top 30 bits of a double
// whose other bits are zero; bit 0 then divides by 100. So 0x1E gives 7 and 0x1F gives 0.07.
double rkValue(quint32 rk)
{
    double v;
    if (rk & 2) {
        v = double(qint32(rk) >> 2); // arithmetic shift keeps the sign
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 1) ? v / 100 : v;
}

bool isAscii(const char* text, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

// The text cells that are not plain ASCII, decoded from GBK together: one
// converter for the file instead of one per cell. A line feed never occurs
// inside a GBK or GB18030 character, so it parts the texts; a text that holds
// one, or a batch that does not decode, is decoded alone.
class GbkLabels {
public:
    void add(quint16 row, quint16 column, const char* text, qsizetype length)
    {
        const QByteArray bytes(text, length);
        if (bytes.contains('\n')) {
            m_alone.push_back({row, column, bytes});
            return;
        }
        if (!m_cells.empty())
            m_joined += '\n';
        m_joined += bytes;
        m_cells.push_back({row, column, {}});
    }

    void decodeInto(Sheet& rows, const QString& path)
    {
        if (!m_cells.empty()) {
            const TextDecoding::Decoded all =
                TextDecoding::decode(m_joined, TextDecoding::Encoding::Gb18030);
            QStringList texts = all.ok ? all.text.split(QLatin1Char('\n')) : QStringList();
            if (texts.size() == qsizetype(m_cells.size())) {
                for (size_t i = 0; i < m_cells.size(); ++i) {
                    QString& text = texts[qsizetype(i)];
                    if (text.startsWith(QChar(0xFEFF))) // as a text decoded alone
                        text.remove(0, 1);
                    put(rows, path, m_cells[i].row, m_cells[i].column, text);
                }
            } else { // one of them is bad: decoded alone to name its row
                const QList<QByteArray> parts = m_joined.split('\n');
                for (size_t i = 0; i < m_cells.size(); ++i) {
                    m_cells[i].bytes = parts.value(qsizetype(i));
                    m_alone.push_back(m_cells[i]);
                }
            }
        }
        // The first bad text in the file's order is the one named.
        std::stable_sort(m_alone.begin(), m_alone.end(), [](const Cell& a, const Cell& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const Cell& c : m_alone) {
            const TextDecoding::Decoded text =
                TextDecoding::decode(c.bytes, TextDecoding::Encoding::Gb18030);
            if (!text.ok)
                refuseAt(path, c.row + 1, QStringLiteral("文字不是有效的 GBK 编码"));
            put(rows, path, c.row, c.column, text.text);
        }
    }

private:
    struct Cell {
        quint16 row = 0;
        quint16 column = 0;
        QByteArray bytes;
    };
    QByteArray m_joined;
    std::vector<Cell> m_cells;
    std::vector<Cell> m_alone;
};

} // namespace

Rows readXls(const QString& path, const QByteArray& bytes)
{
    const QString notOurs = QStringLiteral("不是本程序导出的 .xls 文件");
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    Sheet rows;
    GbkLabels labels;
    qsizetype at = 0;
    bool begun = false;
    while (true) {
        if (at + 4 > n)
            refuse(path, begun ? QStringLiteral("文件不完整（没有结束记录）") : notOurs);
        const quint16 type = get16(p + at);
        const quint16 length = get16(p + at + 2);
        const unsigned char* body = p + at + 4;
        if (!begun && (type != 0x0809 || length != 8))
            refuse(path, notOurs);
        if (at + 4 + length > n)
            refuse(path, QStringLiteral("文件不完整（第 %1 字节处的记录被截断）").arg(at));
        if (!begun) {
            if (type != 0x0809 || length != 8 || get16(body + 2) != 0x0010)
                refuse(path, notOurs);
            begun = true;
        } else if (type == 0x000A) {
            if (at + 4 + length != n)
                refuse(path, QStringLiteral("%1（结束记录后还有数据）").arg(notOurs));
            labels.decodeInto(rows, path);
            return std::move(rows.rows);
        } else {
            if (length < 6)
                refuse(path, QStringLiteral("%1（第 %2 字节处的记录过短）").arg(notOurs).arg(at));
            const quint16 row = get16(body);
            const quint16 column = get16(body + 2);
            switch (type) {
            case 0x0204: { // LABEL
                if (length < 8 || get16(body + 6) != length - 8)
                    refuseAt(path, row + 1, QStringLiteral("文字单元格的长度不对"));
                const auto* text = reinterpret_cast<const char*>(body + 8);
                if (isAscii(text, length - 8)) // the same in GBK
                    put(rows, path, row, column, QString::fromLatin1(text, length - 8));
                else
                    labels.add(row, column, text, length - 8);
                break;
            }
            case 0x0203: { // NUMBER
                if (length != 14)
                    refuseAt(path, row + 1, QStringLiteral("数字单元格的长度不对"));
                quint64 bits = 0;
                for (int i = 7; i >= 0; --i)
                    bits = (bits << 8) | body[6 + i];
                double v;
                std::memcpy(&v, &bits, sizeof v);
                put(rows, path, row, column, v);
                break;
            }
            case 0x027E: // RK
                if (length != 10)
                    refuseAt(path, row + 1, QStringLiteral("数字单元格的长度不对"));
                put(rows, path, row, column, rkValue(get32(body + 6)));
                break;
            case 0x0201: // BLANK
                if (length != 6)
                    refuseAt(path, row + 1, QStringLiteral("空单元格的长度不对"));
                put(rows, path, row, column, QVariant());
                break;
            default:
                refuse(path, QStringLiteral("%1（第 %2 字节处有本程序不写的记录 0x%3）")
                                 .arg(notOurs)
                                 .arg(at)
                                 .arg(type, 4, 16, QLatin1Char('0')));
            }
        }
        at += 4 + length;
    }
}

namespace {

// "C12" -> column 2, row 11; false when it is no cell reference.
bool cellReference(QStringView ref, qint64* row, qint64* column)
{
    // Letters count from A = 1, so "AB" is 1 * 26 + 2 = 28, which is column 27 from zero. A fourth
    // letter is left to the number and makes its conversion fail. The outputs are written only on
    // success.
    qsizetype i = 0;
    qint64 c = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z' && i < 3)
        c = c * 26 + (ref[i++].unicode() - u'A' + 1);
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

} // namespace

Rows readXlsx(const QString& path, const QByteArray& bytes)
{
    const QString notOurs = QStringLiteral("不是本程序导出的 .xlsx 文件");
    ZipReader zip;
    QByteArray sheet;
    if (!zip.open(bytes))
        refuse(path, QStringLiteral("%1（不是完好的 zip 压缩文件）").arg(notOurs));
    const QString sheetName = QStringLiteral("xl/worksheets/sheet1.xml");
    if (zip.declaredSize(sheetName) > qint64(maxSheetBytes))
        refuse(
            path,
            QStringLiteral("%1（工作表解压后超过 %2 MiB）").arg(notOurs).arg(maxSheetBytes >> 20));
    if (!zip.read(sheetName, sheet, maxSheetBytes))
        refuse(path, QStringLiteral("%1（没有完好的第一张工作表）").arg(notOurs));
    Sheet rows;
    QXmlStreamReader xml(sheet);
    qint64 row = -1;
    qint64 column = -1;
    QString type;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == u"c")
                inCell = false;
            continue;
        }
        const QStringView name = xml.name();
        if (name == u"c") {
            if (!cellReference(xml.attributes().value(QStringLiteral("r")), &row, &column))
                refuse(path, QStringLiteral("%1（单元格没有位置）").arg(notOurs));
            type = xml.attributes().value(QStringLiteral("t")).toString();
            if (!type.isEmpty() && type != u"inlineStr" && type != u"n" && type != u"str")
                refuseAt(path, row + 1, QStringLiteral("%1（单元格类型“%2”）").arg(notOurs, type));
            inCell = true;
        } else if (inCell && name == u"v") {
            const QString text = xml.readElementText();
            checkText(path, row, text);
            if (type == u"str") {
                put(rows, path, row, column, text);
            } else {
                bool ok = false;
                const double v = text.toDouble(&ok);
                if (!ok)
                    refuseAt(path, row + 1, QStringLiteral("数字单元格的值“%1”不是数").arg(text));
                put(rows, path, row, column, v);
            }
        } else if (inCell && name == u"t") {
            put(rows, path, row, column, xml.readElementText());
        }
    }
    if (xml.hasError())
        refuse(path, QStringLiteral("%1（工作表的 XML 在第 %2 行第 %3 列有误）")
                         .arg(notOurs)
                         .arg(xml.lineNumber())
                         .arg(xml.columnNumber()));
    return std::move(rows.rows);
}

namespace {

// Our own refusals, told apart from the reader's below.
class CsvRefusal : public AppError {
public:
    using AppError::AppError;
};

// The CSV reader's English (made for the catalogue's import, which has an
// --encoding option) in the unit's Chinese: "<file>:<line>: <reason>".
[[noreturn]] void refuseInChinese(const QString& path, const AppError& e)
{
    const QString m = e.message();
    QString where = path;
    if (m.startsWith(path + QLatin1Char(':'))) {
        const QString rest = m.mid(path.size() + 1);
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int line = colon > 0 ? rest.left(colon).toInt(&ok) : 0;
        if (ok)
            where = QStringLiteral("%1:%2").arg(path).arg(line);
    }
    QString reason = QStringLiteral("不是本程序导出的 CSV 订单（格式有误）");
    if (m.contains(QLatin1String("UTF-8")))
        reason = QStringLiteral("文字不是有效的 UTF-8 编码（本程序导出的 CSV 订单是 UTF-8 的）");
    else if (m.contains(QLatin1String("U+FEFF")))
        reason = QStringLiteral("文件中间有字节顺序标记（U+FEFF），像是几个文件拼在了一起");
    else if (m.contains(QLatin1String("quote inside")))
        reason = QStringLiteral("没有引号的字段中有引号");
    else if (m.contains(QLatin1String("after a closing quote")))
        reason = QStringLiteral("引号结束后还有文字");
    else if (m.contains(QLatin1String("unterminated")))
        reason = QStringLiteral("引号没有结束");
    else if (m.contains(QLatin1String("cannot open")) || m.contains(QLatin1String("cannot read")))
        reason = QStringLiteral("不能读取文件");
    throw AppError(QStringLiteral("%1: %2").arg(where, reason));
}

} // namespace

Rows readCsv(const QString& path)
{
    Rows rows;
    qint64 cells = 0;
    try {
        CsvReader::read(
            path, TextDecoding::Encoding::Utf8, [&](const QStringList& record, int line) {
                if (record.size() > maxColumns)
                    throw CsvRefusal(QStringLiteral("%1:%2: 列数过多").arg(path).arg(line));
                Row r;
                for (QString field : record) {
                    if (field.size() > maxCellText)
                        throw CsvRefusal(QStringLiteral("%1:%2: 单元格的文字超过 %3 个字符，"
                                                        "不是订单的内容")
                                             .arg(path)
                                             .arg(line)
                                             .arg(maxCellText));
                    if (!field.isEmpty() && ++cells > maxCells)
                        throw CsvRefusal(
                            QStringLiteral("%1:%2: 单元格超过 %3 个，不是一个部门的订单")
                                .arg(path)
                                .arg(line)
                                .arg(maxCells));
                    // CsvSheet's guard against formulas.
                    if (field.size() > 1 && field[0] == u'\'' &&
                        QStringView(u"=+-@\t\r").contains(field[1]))
                        field.remove(0, 1);
                    r.push_back(field.isEmpty() ? QVariant() : QVariant(field));
                }
                rows.push_back(std::move(r));
            });
    } catch (const CsvRefusal&) {
        throw;
    } catch (const AppError& e) {
        refuseInChinese(path, e);
    }
    return rows;
}

} // namespace SheetCells
