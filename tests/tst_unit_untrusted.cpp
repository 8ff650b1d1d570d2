// Departments' files as a hostile desk could make them: crafted schemas,
// missing columns, bad fields, control characters and hostile sizes. Each is
// refused (naming the file) or taken in cleaned, never crashing, hanging or
// taking in something wrong. Crafted desks go through vedosys-cli as a child
// with a time limit, so a crash or a hang fails the test instead of it.
#include "catalogue/CatalogueLookup.h"
#include "common/AppError.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/CliSite.h"
#include "unit/UnitCharge.h"
#include "unit/UnitLineCheck.h"
#include "unit/UnitListFile.h"
#include "unit/UnitStore.h"
#include "unit/UnitSummary.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>
#include <zlib.h>

namespace {

const QByteArray header = QByteArrayLiteral("报刊代号,报刊名称,份数,订期,金额\n");

// A zip archive holding one deflated member, as an .xlsx holds its sheet.
QByteArray zipOf(const QString& name, const QByteArray& content)
{
    QByteArray packed(int(compressBound(uLong(content.size()))) + 64, '\0');
    z_stream z = {};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
    z.avail_in = uInt(content.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(int(z.total_out));
    deflateEnd(&z);
    const quint32 crc = quint32(
        crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    const QByteArray n = name.toUtf8();
    auto le = [](QByteArray& b, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b += char((v >> (8 * i)) & 0xFF);
    };
    QByteArray zip;
    le(zip, 0x04034b50, 4);
    le(zip, 20, 2);
    le(zip, 0, 2);
    le(zip, 8, 2);
    le(zip, 0, 4);
    le(zip, crc, 4);
    le(zip, quint32(packed.size()), 4);
    le(zip, quint32(content.size()), 4);
    le(zip, quint32(n.size()), 2);
    le(zip, 0, 2);
    zip += n + packed;
    const quint32 central = quint32(zip.size());
    le(zip, 0x02014b50, 4);
    le(zip, 20, 2);
    le(zip, 20, 2);
    le(zip, 0, 2);
    le(zip, 8, 2);
    le(zip, 0, 4);
    le(zip, crc, 4);
    le(zip, quint32(packed.size()), 4);
    le(zip, quint32(content.size()), 4);
    le(zip, quint32(n.size()), 2);
    le(zip, 0, 2);
    le(zip, 0, 2);
    le(zip, 0, 2);
    le(zip, 0, 2);
    le(zip, 0, 4);
    le(zip, 0, 4);
    zip += n;
    const quint32 centralSize = quint32(zip.size()) - central;
    le(zip, 0x06054b50, 4);
    le(zip, 0, 2);
    le(zip, 0, 2);
    le(zip, 1, 2);
    le(zip, 1, 2);
    le(zip, centralSize, 4);
    le(zip, central, 4);
    le(zip, 0, 2);
    return zip;
}

} // namespace

class TestUnitUntrusted : public QObject {
    Q_OBJECT
    CliSite clerk;
    QTemporaryDir sources;

    // A desk file of this program with one order and its customer record,
    // then `sql` run on it (with the schema writable), as a hostile desk would.
    QString desk(const QString& folder, const QString& customer, const QString& sql = {})
    {
        TestDatabase d;
        d.build({QStringLiteral(
            "82-1,读者,兰州,文学艺术,单月1日,5.00,5.00,60,,半月刊,期刊,CN 62-1118")});
        {
            Connection c;
            c.open(d.dbPath(), TestDatabase::password());
            Statement kh(c.handle(), QStringLiteral("INSERT INTO KH VALUES (?, '', '')"));
            kh.bind(1, customer);
            kh.run();
            c.exec(QStringLiteral("INSERT INTO tOrder VALUES ('82-1', '读者', 2, 2, "
                                  "'2027.01.01-12.31', 60, 5, 120)"));
            if (!sql.isEmpty())
                c.exec(sql);
        }
        QDir(sources.path()).mkpath(folder);
        QString path = sources.filePath(folder + QStringLiteral("/vedosys.gdb"));
        QFile::remove(path);
        QFile::copy(d.dbPath(), path);
        return path;
    }

    QString file(const QString& name, const QByteArray& bytes)
    {
        QString path = sources.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }

    CliSite::Run unit(QStringList args) const
    {
        args.prepend(QStringLiteral("unit"));
        args << QStringLiteral("--folder") << clerk.db.dir.path();
        return clerk.run(QStringLiteral(VEDOSYS_CLI), args);
    }

    // What the clerk's file holds, as `unit list` prints it.
    QString listed() const { return QString::fromUtf8(unit({QStringLiteral("list")}).out); }

    static UnitList readIn(const QString& path)
    {
        return UnitListFile::read(path, TestDatabase::password(), CatalogueLookup());
    }

private Q_SLOTS:
    void craftedDesk_refusedAsChild_noCrashNoHang_data();
    void craftedDesk_refusedAsChild_noCrashNoHang();
    void goodDesk_stillTaken();
    void lineField_checkedAtTheDoor_data();
    void lineField_checkedAtTheDoor();
    void names_controlAndBidiShownNotObeyed_data();
    void names_controlAndBidiShownNotObeyed();
    void deskNames_cleaned();
    void budget_boundedAsPrices_data();
    void budget_boundedAsPrices();
    void hostileSizes_refusedWithTheBound_data();
    void hostileSizes_refusedWithTheBound();
    void messages_chineseNamingTheFile_data();
    void messages_chineseNamingTheFile();
    void overlaps_sameAsPairwise_randomLists();
    void overlaps_fortyThousandOfOneCode_linear();
};

void TestUnitUntrusted::craftedDesk_refusedAsChild_noCrashNoHang_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("refusal");
    const QString endless = QStringLiteral(
        "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT x AS rowid, "
        "'1-1' AS \"报刊代号\", 'a' AS \"报刊名称\", 1 AS \"份数\", 0 AS \"报刊类型\", "
        "'2027.01.01-12.31' AS \"订期\", 1 AS \"全年价\", 1 AS \"月价\", 1 AS \"金额\", "
        "'x' AS \"客户名称\" FROM r");
    auto asTable = [&](const QString& table) {
        return QStringLiteral("DROP TABLE %1; CREATE VIEW %1 AS %2; PRAGMA writable_schema = 1; "
                              "UPDATE sqlite_master SET type = 'table' WHERE name = '%1';")
            .arg(table, endless);
    };
    // Keeps every column but one: a table made anew without it.
    auto without = [](const QString& table, const QString& column, const QStringList& keep) {
        QStringList quoted;
        for (const QString& c : keep)
            if (c != column)
                quoted << QLatin1Char('"') + c + QLatin1Char('"');
        return QStringLiteral("CREATE TABLE t2 AS SELECT %1 FROM %2; DROP TABLE %2; "
                              "ALTER TABLE t2 RENAME TO %2;")
            .arg(quoted.join(QLatin1Char(',')), table);
    };
    const QStringList orderColumns = {QStringLiteral("报刊代号"), QStringLiteral("报刊名称"),
                                      QStringLiteral("份数"),     QStringLiteral("报刊类型"),
                                      QStringLiteral("订期"),     QStringLiteral("全年价"),
                                      QStringLiteral("月价"),     QStringLiteral("金额")};
    QTest::newRow("CREATE TABLE ... AS in the schema (the engine crashed parsing it)")
        << QStringLiteral("PRAGMA writable_schema = 1; INSERT INTO sqlite_master VALUES "
                          "('table', 'evil', 'evil', 0, 'CREATE TABLE evil AS SELECT 1');")
        << QStringLiteral("不是本程序的数据库文件");
    QTest::newRow("tOrder an endless view marked as a table")
        << asTable(QStringLiteral("tOrder")) << QStringLiteral("不是本程序的订单文件");
    QTest::newRow("KH an endless view marked as a table")
        << QStringLiteral("DROP TABLE KH; CREATE VIEW KH AS %1; PRAGMA writable_schema = 1; "
                          "UPDATE sqlite_master SET type = 'table' WHERE name = 'KH';")
               .arg(endless)
        << QStringLiteral("不是本程序的订单文件");
    QTest::newRow("tOrder a plain view of another table")
        << QStringLiteral("CREATE TABLE other AS SELECT * FROM tOrder; DROP TABLE tOrder; "
                          "CREATE VIEW tOrder AS SELECT * FROM other;")
        << QStringLiteral("“tOrder”不是数据表");
    QTest::newRow("tOrder's entry a view's SQL with a root page")
        << QStringLiteral("CREATE TABLE other AS SELECT * FROM tOrder; PRAGMA writable_schema = "
                          "1; UPDATE sqlite_master SET sql = 'CREATE VIEW tOrder AS SELECT * "
                          "FROM other' WHERE name = 'tOrder';")
        << QStringLiteral("不是本程序的订单文件");
    QTest::newRow("tOrder without 报刊代号")
        << without(QStringLiteral("tOrder"), QStringLiteral("报刊代号"), orderColumns)
        << QStringLiteral("“tOrder”表没有“报刊代号”列");
    QTest::newRow("tOrder without 订期")
        << without(QStringLiteral("tOrder"), QStringLiteral("订期"), orderColumns)
        << QStringLiteral("“tOrder”表没有“订期”列");
    QTest::newRow("tOrder without 全年价")
        << without(QStringLiteral("tOrder"), QStringLiteral("全年价"), orderColumns)
        << QStringLiteral("“tOrder”表没有“全年价”列");
    QTest::newRow("KH without 客户名称")
        << QStringLiteral("DROP TABLE KH; CREATE TABLE KH(\"地址\" TEXT); INSERT INTO KH VALUES "
                          "('x');")
        << QStringLiteral("“KH”表没有“客户名称”列");
    QTest::newRow("no KH") << QStringLiteral("DROP TABLE KH;") << QStringLiteral("没有客户资料");
    QTest::newRow("an order's code a blob")
        << QStringLiteral("UPDATE tOrder SET \"报刊代号\" = x'00ff';")
        << QStringLiteral("“报刊代号”不是文字");
    QTest::newRow("a damaged page: a table's root page pointing at another's")
        << QStringLiteral("PRAGMA writable_schema = 1; UPDATE sqlite_master SET rootpage = "
                          "(SELECT rootpage FROM sqlite_master WHERE name = 'KH') WHERE name = "
                          "'tOrder';")
        << QStringLiteral("vedosys.gdb: ");
}

void TestUnitUntrusted::craftedDesk_refusedAsChild_noCrashNoHang()
{
    QFETCH(QString, sql);
    QFETCH(QString, refusal);
    const QString before = listed();
    const QString path = desk(QStringLiteral("crafted"), QStringLiteral("团委"), sql);
    const CliSite::Run r = unit({QStringLiteral("add"), path});
    QVERIFY2(r.code != -1, "the command crashed or hung");
    QCOMPARE(r.code, 1);
    const QString out = QString::fromUtf8(r.out) + r.err;
    QVERIFY2(out.contains(path + QStringLiteral(": ")) || out.contains(path + QLatin1Char(':')),
             qPrintable(out));
    QVERIFY2(out.contains(refusal), qPrintable(out));
    QCOMPARE(listed(), before);
}

void TestUnitUntrusted::goodDesk_stillTaken()
{
    const QString path = desk(QStringLiteral("good"), QStringLiteral("财务处"),
                              QStringLiteral("CREATE VIEW v AS SELECT 1; CREATE TRIGGER tr AFTER "
                                             "INSERT ON tOrder BEGIN DELETE FROM KH; END;"));
    const CliSite::Run r = unit({QStringLiteral("add"), path});
    QVERIFY2(r.code == 0, qPrintable(QString::fromUtf8(r.out) + r.err));
    QVERIFY2(listed().contains(QStringLiteral("财务处\t1\t2\t")), qPrintable(listed()));
}

void TestUnitUntrusted::lineField_checkedAtTheDoor_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("refusal"); // empty: taken in
    QTest::newRow("good") << QByteArray("84-542,时代财经论坛,2,2027.01.01-12.31,240") << QString();
    QTest::newRow("good, half a year")
        << QByteArray("84-542,时代财经论坛,2,2027.07.01-12.31,120") << QString();
    QTest::newRow("period a word")
        << QByteArray("84-542,时代财经论坛,2,hello,0.01") << QStringLiteral("订期“hello”不是");
    QTest::newRow("period month 13") << QByteArray("84-542,时代财经论坛,2,2027.13.01-02.30,1")
                                     << QStringLiteral("月份不在 1 到 12 之间");
    QTest::newRow("period not to the month's end")
        << QByteArray("84-542,a,2,2027.01.01-12.30,1") << QStringLiteral("日期不对");
    QTest::newRow("period not from the 1st")
        << QByteArray("84-542,a,2,2027.01.02-12.31,1") << QStringLiteral("日期不对");
    QTest::newRow("period start after end")
        << QByteArray("84-542,a,2,2027.05.01-03.31,1") << QStringLiteral("起月在止月之后");
    QTest::newRow("period February 29")
        << QByteArray("84-542,a,2,2028.02.01-02.29,1") << QStringLiteral("日期不对");
    QTest::newRow("amount 1e308") << QByteArray("84-542,a,2,2027.01.01-12.31,1e308")
                                  << QStringLiteral("不是 0 到 1000000000 之间的数");
    QTest::newRow("amount just over the bound")
        << QByteArray("84-542,a,2,2027.01.01-12.31,1000000000.01")
        << QStringLiteral("不是 0 到 1000000000 之间的数");
    QTest::newRow("amount the bound")
        << QByteArray("84-542,a,2,2027.01.01-12.31,1000000000") << QString();
    QTest::newRow("amount inf") << QByteArray("84-542,a,2,2027.01.01-12.31,inf")
                                << QStringLiteral("金额");
    QTest::newRow("amount negative")
        << QByteArray("84-542,a,2,2027.01.01-12.31,-1") << QStringLiteral("金额");
    QTest::newRow("copies 0") << QByteArray("84-542,a,0,2027.01.01-12.31,1")
                              << QStringLiteral("份数");
    QTest::newRow("copies a fraction")
        << QByteArray("84-542,a,1.5,2027.01.01-12.31,1") << QStringLiteral("份数");
    QTest::newRow("copies over a million")
        << QByteArray("84-542,a,1000001,2027.01.01-12.31,1") << QStringLiteral("份数");
    QTest::newRow("code too long") << QByteArray(QByteArray(33, '7') + ",a,1,2027.01.01-12.31,1")
                                   << QStringLiteral("报刊代号超过 32 个字符");
    QTest::newRow("code with an escape")
        << QByteArray("84\x1b[2J,a,1,2027.01.01-12.31,1") << QStringLiteral("含有控制字符");
    QTest::newRow("code with a right-to-left override")
        << QByteArray("84\xe2\x80\xae-1,a,1,2027.01.01-12.31,1") << QStringLiteral("含有控制字符");
    QTest::newRow("title too long")
        << QByteArray("84-542," + QByteArray(1001, 'a') + ",1,2027.01.01-12.31,1")
        << QStringLiteral("超过 1000 个字符");
}

void TestUnitUntrusted::lineField_checkedAtTheDoor()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, refusal);
    const QString path = file(QStringLiteral("教务处（邮发报刊）.csv"), header + line + '\n');
    try {
        const UnitList list = readIn(path);
        QVERIFY2(refusal.isEmpty(), "taken in");
        QCOMPARE(list.lines.size(), size_t(1));
    } catch (const AppError& e) {
        QVERIFY2(!refusal.isEmpty(), qPrintable(e.message()));
        QVERIFY2(e.message().startsWith(path + QStringLiteral(":2: ")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
    }
}

void TestUnitUntrusted::names_controlAndBidiShownNotObeyed_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("财务处") << QStringLiteral("财务处");
    QTest::newRow("escape sequence")
        << QStringLiteral("财务\x1b[31m处") << QStringLiteral("财务\u241b[31m处");
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                         << QStringLiteral("a\u2400b");
    QTest::newRow("DEL and C1") << QStringLiteral("a\x7f\u0085b")
                                << QStringLiteral("a\u2421\ufffdb");
    QTest::newRow("right-to-left override")
        << QStringLiteral("处\u202e务财") << QStringLiteral("处\ufffd务财");
    QTest::newRow("isolates and marks") << QStringLiteral("\u2066a\u2069\u200f\u061c")
                                        << QStringLiteral("\ufffda\ufffd\ufffd\ufffd");
    QTest::newRow("line separator, tab, newline")
        << QStringLiteral("a\u2028b\tc\n") << QStringLiteral("a\ufffdb\u2409c\u240a");
    QTest::newRow("lone surrogate")
        << QString(QStringLiteral("a") + QChar(0xD800)) << QStringLiteral("a\ufffd");
    QTest::newRow("a pair kept") << QStringLiteral("𠀀") << QStringLiteral("𠀀");
}

void TestUnitUntrusted::names_controlAndBidiShownNotObeyed()
{
    QFETCH(QString, raw);
    QFETCH(QString, shown);
    QCOMPARE(UnitLineCheck::cleanedName(raw), shown);
}

void TestUnitUntrusted::deskNames_cleaned()
{
    const QString path =
        desk(QStringLiteral("names"), QStringLiteral("财务\x1b[2J处\u202e"),
             QStringLiteral("UPDATE tOrder SET \"报刊名称\" = '读' || char(0) || '者' || "
                            "char(8238);"));
    const UnitList list = readIn(path);
    QCOMPARE(list.department, QStringLiteral("财务\u241b[2J处\ufffd"));
    QCOMPARE(list.lines.size(), size_t(1));
    QCOMPARE(list.lines[0].name, QStringLiteral("读\u2400者\ufffd"));
}

void TestUnitUntrusted::budget_boundedAsPrices_data()
{
    QTest::addColumn<double>("budget");
    QTest::addColumn<bool>("taken");
    QTest::newRow("1e308") << 1e308 << false;
    QTest::newRow("just over the bound") << 1e9 + 1 << false;
    QTest::newRow("the bound") << 1e9 << true;
    QTest::newRow("negative") << -1.0 << false;
    QTest::newRow("a plain sum") << 1200.5 << true;
}

void TestUnitUntrusted::budget_boundedAsPrices()
{
    QFETCH(double, budget);
    QFETCH(bool, taken);
    const QString path = desk(QStringLiteral("budget"), QStringLiteral("预算处"));
    QCOMPARE(unit({QStringLiteral("add"), path}).code, 0);
    const CliSite::Run r = unit(
        {QStringLiteral("budget"), QStringLiteral("预算处"), QString::number(budget, 'g', 17)});
    QCOMPARE(r.code == 0, taken);
    if (!taken)
        QVERIFY2((QString::fromUtf8(r.out) + r.err).contains(QStringLiteral("1000000000")) ||
                     budget < 0,
                 qPrintable(r.err));
}

void TestUnitUntrusted::hostileSizes_refusedWithTheBound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");
    QTest::newRow(".xlsx whose sheet unpacks past 64 MiB")
        << QStringLiteral("炸弹.xlsx")
        << zipOf(QStringLiteral("xl/worksheets/sheet1.xml"), QByteArray((65 << 20), ' '))
        << QStringLiteral("超过 64 MiB");
    QTest::newRow("a cell of 20 million characters")
        << QStringLiteral("长名（邮发报刊）.csv")
        << QByteArray(header + "84-542," + QByteArray(20'000'000, 'a') + ",1,2027.01.01-12.31,1\n")
        << QStringLiteral("超过 1000 个字符");
    QByteArray many = header;
    for (int i = 0; i < 200'001; ++i)
        many += "1,2,3,4,5\n";
    QTest::newRow("more than a million cells")
        << QStringLiteral("多（邮发报刊）.csv") << many << QStringLiteral("单元格超过 1000000 个");
}

void TestUnitUntrusted::hostileSizes_refusedWithTheBound()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    const QString path = file(name, bytes);
    try {
        readIn(path);
        QFAIL("taken in");
    } catch (const AppError& e) {
        QVERIFY2(e.message().startsWith(path), qPrintable(e.message()));
        QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
    }
}

void TestUnitUntrusted::messages_chineseNamingTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("CSV not UTF-8") << QStringLiteral("旧（邮发报刊）.csv")
                                   << QByteArray(header + "84-542,\xb1\xa8,1,2027.01.01-12.31,1\n")
                                   << QStringLiteral("UTF-8 编码");
    QTest::newRow("CSV unterminated quote")
        << QStringLiteral("引号（邮发报刊）.csv") << QByteArray(header + "\"84-542,a\n")
        << QStringLiteral("引号没有结束");
    QTest::newRow(".xlsx with broken XML")
        << QStringLiteral("坏.xlsx")
        << zipOf(QStringLiteral("xl/worksheets/sheet1.xml"), QByteArray("<worksheet><row>"))
        << QStringLiteral("工作表的 XML 在第");
    QTest::newRow("a damaged desk file")
        << QStringLiteral("vedosys.gdb") << QByteArray(8192, 'x') << QStringLiteral("文件已损坏");
}

void TestUnitUntrusted::messages_chineseNamingTheFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    const QString path = file(name, bytes);
    try {
        readIn(path);
        QFAIL("taken in");
    } catch (const AppError& e) {
        const QString m = e.message();
        QVERIFY2(m.startsWith(path), qPrintable(m));
        QVERIFY2(m.contains(refusal), qPrintable(m));
        QVERIFY2(!m.contains(QStringLiteral("--encoding")), qPrintable(m));
        // Beyond the file's name: no English sentence.
        QVERIFY2(
            !m.mid(path.size()).contains(QRegularExpression(QStringLiteral("[a-z]{4,} [a-z]{2,}"))),
            qPrintable(m));
    }
}

void TestUnitUntrusted::overlaps_sameAsPairwise_randomLists()
{
    QRandomGenerator random(20270101);
    for (int round = 0; round < 200; ++round) {
        UnitList list;
        list.department = QStringLiteral("x");
        const int n = 1 + int(random.bounded(12));
        for (int i = 0; i < n; ++i) {
            UnitLine l;
            l.code = QStringLiteral("C%1").arg(random.bounded(3));
            l.kind = int(random.bounded(2));
            const int start = 1 + int(random.bounded(12));
            const int end = start + int(random.bounded(13 - start));
            l.period = random.bounded(8) == 0 ? QStringLiteral("unread%1").arg(random.bounded(2))
                                              : QStringLiteral("%1.%2.01-%3.31")
                                                    .arg(2026 + random.bounded(2))
                                                    .arg(start, 2, 10, QLatin1Char('0'))
                                                    .arg(end, 2, 10, QLatin1Char('0'));
            l.copies = 1;
            l.line = i;
            list.lines.push_back(l);
        }
        const UnitSummary::DepartmentTotal t = UnitSummary::checkedList(list, CatalogueLookup());
        for (const UnitSummary::DepartmentLine& a : t.lines) {
            bool expected = false;
            for (const UnitSummary::DepartmentLine& b : t.lines) {
                if (&a == &b || a.line.code != b.line.code || a.line.kind != b.line.kind)
                    continue;
                const UnitCharge::Months ma = UnitCharge::monthsOf(a.line.period);
                const UnitCharge::Months mb = UnitCharge::monthsOf(b.line.period);
                expected = expected ||
                           (!ma.valid || !mb.valid
                                ? a.line.period == b.line.period
                                : ma.year == mb.year && ma.start <= mb.end && mb.start <= ma.end);
            }
            QCOMPARE(a.duplicate, expected);
        }
    }
}

void TestUnitUntrusted::overlaps_fortyThousandOfOneCode_linear()
{
    // Quadratic, this took minutes; bench_unit times it.
    QByteArray csv = header;
    for (int i = 0; i < 40'000; ++i)
        csv += i % 2 ? "1-1,a,1,2027.01.01-06.30,1\n" : "1-1,a,1,2027.07.01-12.31,1\n";
    const QString path = file(QStringLiteral("同号（邮发报刊）.csv"), csv);
    const UnitList list = readIn(path);
    QCOMPARE(list.lines.size(), size_t(40'000));
    const UnitSummary::DepartmentTotal t = UnitSummary::checkedList(list, CatalogueLookup());
    for (const UnitSummary::DepartmentLine& l : t.lines)
        QVERIFY(l.duplicate);
}

QTEST_GUILESS_MAIN(TestUnitUntrusted)
#include "tst_unit_untrusted.moc"
