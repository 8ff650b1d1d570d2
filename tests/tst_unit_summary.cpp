// A unit's clerk collects the departments' lists (other desks' databases and
// exported order lists) and sums them: each row of the table adds sources to
// a fresh clerk's database and checks every number of the three views.
#include "MemoryTable.h"
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/CatalogueUpdate.h"
#include "orders/OrderGrid.h"
#include "orders/PeriodRules.h"
#include "output/GridExport.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/TestDatabase.h"
#include "unit/UnitDepartmentTotals.h"
#include "unit/UnitIntake.h"
#include "unit/UnitListFile.h"
#include "unit/UnitOrder.h"
#include "unit/UnitStore.h"
#include "unit/UnitSummary.h"

#include "common/AppError.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

namespace {

// The second and third prices are the monthly and the annual one and must agree with prices()
// below: 30.00 and 360.00 for 1-1. The expected amounts in the table are worked out from them.
const QStringList postRows = {
    QStringLiteral("1-1,人民日报,北京,综合,每日,1.00,30.00,360.00,,日刊,报纸,CN11-0001"),
    QStringLiteral("2-2,读者,兰州,文学,每月,8.00,8.00,96.00,,月刊,期刊,CN62-1001")};
// These rows and the foreign ones have one field more than the rows above: an empty one before the
// last number.
const QStringList nopostRows = {
    QStringLiteral("D1,自办刊,北京,综合,每月,10.00,10.00,120.00,,月刊,期刊,,CN11-0002")};
const QStringList foreignRows = {
    QStringLiteral("F1,外刊,纽约,综合,每月,20.00,20.00,240.00,,月刊,期刊,,0000-0001")};

// The expected rows spell this year out in their periods, so the two must change together.
constexpr int year = 2027;

// One order line of a step. The defaults don't survive parseLine, which sets each field.
struct LineSpec {
    QString code;
    // 0, 1 and 2 go with the three lists above: 1-1 and 2-2 are ordered with 0, D1 with 1 and F1
    // with 2.
    int kind = 0;
    int start = 1;
    int end = 12;
    int copies = 1;
    QString extra; // desk: "annual/monthly"; exported: the amount
};

// Takes the text apart by position. A missing number becomes 0, and a missing sixth field leaves
// `extra` empty, which means the catalogue's prices apply. "2-2,0,1,12,1,90/7.5" is one copy for
// January to December with "90/7.5" as extra.
LineSpec parseLine(const QString& text)
{
    const QStringList f = text.split(QLatin1Char(','));
    LineSpec l;
    l.code = f.value(0);
    l.kind = f.value(1).toInt();
    l.start = f.value(2).toInt();
    l.end = f.value(3).toInt();
    l.copies = f.value(4).toInt();
    l.extra = f.value(5);
    return l;
}

QString period(const LineSpec& l)
{
    // Months 7 to 12 give 2027.07.01-12.31, the form the expected rows use.
    return PeriodRules::periodText(year, l.start, l.end);
}

// The catalogue's prices of the fixture, for lines that state none.
std::pair<double, double> prices(const QString& code)
{
    // The annual price comes first, then the monthly one; callers unpack them in this order.
    if (code == QLatin1String("1-1"))
        return {360, 30};
    if (code == QLatin1String("2-2"))
        return {96, 8};
    if (code == QLatin1String("D1"))
        return {120, 10};
    if (code == QLatin1String("F1"))
        return {240, 20};
    // A code outside the fixture costs nothing here, so a line such as X9 has to bring its own
    // amount.
    return {0, 0};
}

// Amounts are compared as text with two decimals, so tiny differences from adding doubles don't
// matter.
QString money(double v)
{
    return QString::number(v, 'f', 2);
}

// The clerk's side of one table row: a newly built database, the open connection to it, and makers
// for the source files. The makers put their files in the clerk's folder and return the path,
// which the test hands to UnitListFile::read.
class Fixture {
public:
    Fixture()
    {
        // The database has to be built before the connection below can open it.
        clerk.build(postRows, nopostRows, foreignRows);
        db.open(clerk.dbPath(), TestDatabase::password());
    }

    QString folder() const { return clerk.dir.path(); }

    // A desk of its own folder, customer `name`, the given orders.
    QString desk(const QString& folderName, const QString& name, const QStringList& lines,
                 const QString& password = TestDatabase::password())
    {
        // The desk starts as a full database of its own with the same catalogue; only the finished
        // file is copied to the clerk's folder.
        auto d = std::make_unique<TestDatabase>();
        d->build(postRows, nopostRows, foreignRows);
        {
            // The braces end the statements and the connection before the file is copied, so the
            // copy is taken with nothing open on it.
            Connection c;
            c.open(d->dbPath(), TestDatabase::password());
            if (!name.isEmpty()) {
                // The customer's name is what the clerk later sees as the department.
                Statement kh(c.handle(), QStringLiteral("INSERT INTO KH VALUES (?, '', '')"));
                kh.bind(1, name);
                kh.run();
            }
            Statement s(c.handle(), QStringLiteral("INSERT INTO tOrder VALUES (?,?,?,?,?,?,?,?)"));
            for (const QString& text : lines) {
                const LineSpec l = parseLine(text);
                // Not const, because a line with its own prices overwrites both.
                auto [annual, monthly] = prices(l.code);
                if (!l.extra.isEmpty()) {
                    // "90/7.5" gives 90 a year and 7.5 a month, prices that differ from the
                    // catalogue's.
                    annual = l.extra.section(QLatin1Char('/'), 0, 0).toDouble();
                    monthly = l.extra.section(QLatin1Char('/'), 1, 1).toDouble();
                }
                // The one prepared statement serves all lines, and SQLite takes new values only
                // after a reset.
                s.reset();
                s.bindAll({l.code, l.code, qint64(l.copies), qint64(l.kind), period(l), annual,
                           monthly,
                           PeriodRules::amount(l.copies, l.start, l.end, annual, monthly)});
                s.run();
            }
            // Comes last, when the rows are written: it encrypts the finished database under the
            // new password, so reading it with the usual one must fail.
            if (password != TestDatabase::password())
                c.exec(QStringLiteral("PRAGMA rekey = '%1'").arg(password));
        }
        // A desk's file has a fixed name, so two desks in one row need different folders;
        // QFile::copy does not overwrite a file that is there.
        const QString target = QDir(folder()).filePath(folderName);
        QDir().mkpath(target);
        QString path = QDir(target).filePath(QStringLiteral("vedosys.gdb"));
        QFile::copy(d->dbPath(), path);
        return path;
    }

    // An order list exported by this program's writers.
    QString exported(const QString& fileName, const QStringList& lines)
    {
        MemoryTable t = orderTable();
        for (const QString& text : lines) {
            const LineSpec l = parseLine(text);
            const auto [annual, monthly] = prices(l.code);
            // Here the extra is the amount of the whole line, not a pair of prices as for a desk:
            // an exported list carries amounts only.
            const double amount =
                l.extra.isEmpty() ? PeriodRules::amount(l.copies, l.start, l.end, annual, monthly)
                                  : l.extra.toDouble();
            t.addRow(
                {l.code, QStringLiteral("名称") + l.code, qint64(l.copies), period(l), amount});
        }
        QString path = QDir(folder()).filePath(fileName);
        // The format follows from the file name, so a step picks the writer by its ending alone.
        exportGrid(OrderGrid::columns(), t, path, exportFormatOf(path));
        return path;
    }

    // Writes the bytes as given, for files this program's writers would not make. The file is
    // closed on return, before anyone reads it.
    QString raw(const QString& fileName, const QByteArray& bytes)
    {
        QString path = QDir(folder()).filePath(fileName);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    static ExportFormat exportFormatOf(const QString& path)
    {
        if (path.endsWith(QLatin1String(".xlsx")))
            return ExportFormat::Xlsx;
        if (path.endsWith(QLatin1String(".csv")))
            return ExportFormat::Csv;
        // Any other ending counts as .xls.
        return ExportFormat::Xls;
    }

    // Declared before the connection and so destroyed after it: the database outlives whatever is
    // open on it.
    TestDatabase clerk;
    Connection db;
};

// Puts a result into the short form of the table. "replaced 1/1/1" means one line added, one
// removed and one with other copies; an unchanged file shows the department instead of counts.
QString outcomeText(const UnitStore::AddResult& r)
{
    switch (r.outcome) {
    case UnitStore::AddResult::Outcome::SameFile:
        return QStringLiteral("same %1").arg(r.department);
    case UnitStore::AddResult::Outcome::Added:
        return QStringLiteral("added %1/%2/%3")
            .arg(r.linesAdded)
            .arg(r.linesRemoved)
            .arg(r.copiesChanged);
    case UnitStore::AddResult::Outcome::Replaced:
        return QStringLiteral("replaced %1/%2/%3")
            .arg(r.linesAdded)
            .arg(r.linesRemoved)
            .arg(r.copiesChanged);
    }
    return {};
}

} // namespace

class TestUnitSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mergedLists_fromEverySource_viewsExact_data();
    void mergedLists_fromEverySource_viewsExact();
    void keptTotals_afterEachChange_equalLinesSummedAgain_data();
    void keptTotals_afterEachChange_equalLinesSummedAgain();
    void add_olderOrNewerSchema_upgradedOrRefused_data();
    void add_olderOrNewerSchema_upgradedOrRefused();
    void addFiles_list_noticesNameWhatToCheck();
    void addFiles_oneCommand_refusedFileLeavesNothing_data();
    void addFiles_oneCommand_refusedFileLeavesNothing();
};

// Each step: "desk|folder|customer|line;line", "deskpw|folder|customer|line"
// (another password), "damaged|folder", "file|name.ext|line;line",
// "raw|name.ext|bytes", "cut|name.ext|lines" (exported, then cut in half), "again" (the previous
// file once more), "budget|department|sum". A line: "code,kind,start,end,copies[,extra]".
void TestUnitSummary::mergedLists_fromEverySource_viewsExact_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QStringList>("order");       // section|copies|amount, then lines
    QTest::addColumn<QStringList>("departments"); // name|copies|amount|remaining|marks

    QTest::newRow("same code, same months, desk and exported .xls")
        << QStringList{QStringLiteral("desk|a|财务处|1-1,0,1,12,2"),
                       QStringLiteral(
                           "file|教务处(地址：一楼;电话：1)（邮发报刊）.xls|1-1,0,1,12,3")}
        << QStringList{QStringLiteral("added 1/0/0"), QStringLiteral("added 1/0/0")}
        << QStringList{QStringLiteral("报纸|5|1800.00"),
                       QStringLiteral("1-1|0|2027.01.01-12.31|5|1800.00|教务处=3,财务处=2")}
        << QStringList{QStringLiteral("教务处|3|1080.00|-|"), QStringLiteral("财务处|2|720.00|-|")};

    QTest::newRow("same code, different months: one line per period")
        << QStringList{QStringLiteral("desk|a|财务处|1-1,0,1,12,2"),
                       QStringLiteral("file|后勤处（邮发报刊）.csv|1-1,0,7,12,1;2-2,0,7,12,4")}
        << QStringList{QStringLiteral("added 1/0/0"), QStringLiteral("added 2/0/0")}
        << QStringList{QStringLiteral("报纸|3|900.00"),
                       QStringLiteral("1-1|0|2027.01.01-12.31|2|720.00|财务处=2"),
                       QStringLiteral("1-1|0|2027.07.01-12.31|1|180.00|后勤处=1"),
                       QStringLiteral("期刊|4|192.00"),
                       QStringLiteral("2-2|0|2027.07.01-12.31|4|192.00|后勤处=4")}
        << QStringList{QStringLiteral("后勤处|5|372.00|-|"), QStringLiteral("财务处|2|720.00|-|")};

    QTest::newRow("kinds 0, 1 and 2 from one desk; totals priced on the sum")
        << QStringList{QStringLiteral("desk|a|财务处|1-1,0,1,12,1;D1,1,1,12,2;F1,2,3,12,1"),
                       QStringLiteral("file|工会.xlsx|F1,2,3,12,2")}
        << QStringList{QStringLiteral("added 3/0/0"), QStringLiteral("added 1/0/0")}
        << QStringList{QStringLiteral("报纸|1|360.00"),
                       QStringLiteral("1-1|0|2027.01.01-12.31|1|360.00|财务处=1"),
                       QStringLiteral("期刊|5|840.00"),
                       QStringLiteral("D1|1|2027.01.01-12.31|2|240.00|财务处=2"),
                       QStringLiteral("F1|2|2027.03.01-12.31|3|600.00|工会=2,财务处=1")}
        << QStringList{QStringLiteral("工会|2|400.00|-|"), QStringLiteral("财务处|4|800.00|-|")};

    QTest::newRow("a changed list replaces the department's lines")
        << QStringList{QStringLiteral("desk|a|财务处|1-1,0,1,12,2;2-2,0,1,12,1"),
                       QStringLiteral("desk|b|财务处|1-1,0,1,12,3;D1,1,1,12,1")}
        << QStringList{QStringLiteral("added 2/0/0"), QStringLiteral("replaced 1/1/1")}
        << QStringList{QStringLiteral("报纸|3|1080.00"),
                       QStringLiteral("1-1|0|2027.01.01-12.31|3|1080.00|财务处=3"),
                       QStringLiteral("期刊|1|120.00"),
                       QStringLiteral("D1|1|2027.01.01-12.31|1|120.00|财务处=1")}
        << QStringList{QStringLiteral("财务处|4|1200.00|-|")};

    QTest::newRow("the same file twice changes nothing")
        << QStringList{QStringLiteral("file|图书馆（邮发报刊）.xls|2-2,0,1,12,2"),
                       QStringLiteral("again")}
        << QStringList{QStringLiteral("added 1/0/0"), QStringLiteral("same 图书馆")}
        << QStringList{QStringLiteral("期刊|2|192.00"),
                       QStringLiteral("2-2|0|2027.01.01-12.31|2|192.00|图书馆=2")}
        << QStringList{QStringLiteral("图书馆|2|192.00|-|")};

    QTest::newRow("unknown code: listed apart, priced by the list")
        << QStringList{QStringLiteral("file|办公室（邮发报刊）.csv|X9,0,1,12,2,50")}
        << QStringList{QStringLiteral("added 1/0/0")}
        << QStringList{QStringLiteral("（目录中没有）|2|50.00"),
                       QStringLiteral("X9|0|2027.01.01-12.31|2|50.00|办公室=2")}
        << QStringList{QStringLiteral("办公室|2|50.00|-|unknown")};

    QTest::newRow("unknown code in two departments: one line, priced by the lists")
        << QStringList{QStringLiteral("desk|a|财务处|X9,0,1,12,1,24/2"),
                       QStringLiteral("file|办公室（邮发报刊）.csv|X9,0,1,12,2,50")}
        << QStringList{QStringLiteral("added 1/0/0"), QStringLiteral("added 1/0/0")}
        << QStringList{QStringLiteral("（目录中没有）|3|74.00"),
                       QStringLiteral("X9|0|2027.01.01-12.31|3|74.00|办公室=2,财务处=1")}
        << QStringList{QStringLiteral("办公室|2|50.00|-|unknown"),
                       QStringLiteral("财务处|1|24.00|-|unknown")};

    QTest::newRow("changed price: charged at the catalogue's, marked")
        << QStringList{QStringLiteral("desk|a|财务处|2-2,0,1,12,1,90/7.5"),
                       QStringLiteral("file|团委（邮发报刊）.csv|2-2,0,1,12,2,190")}
        << QStringList{QStringLiteral("added 1/0/0"), QStringLiteral("added 1/0/0")}
        << QStringList{QStringLiteral("期刊|3|288.00"),
                       QStringLiteral("2-2|0|2027.01.01-12.31|3|288.00|团委=2,财务处=1")}
        << QStringList{QStringLiteral("团委|2|192.00|-|price"),
                       QStringLiteral("财务处|1|96.00|-|price")};

    QTest::newRow("overlapping months twice in one department, over budget")
        << QStringList{QStringLiteral("desk|a|财务处|1-1,0,1,6,1;1-1,0,4,12,1;2-2,0,1,12,1"),
                       QStringLiteral("budget|财务处|400"),
                       QStringLiteral("file|工会（邮发报刊）.xls|2-2,0,1,12,1"),
                       QStringLiteral("budget|工会|100")}
        << QStringList{QStringLiteral("added 3/0/0"), QStringLiteral("ok"),
                       QStringLiteral("added 1/0/0"), QStringLiteral("ok")}
        << QStringList{QStringLiteral("报纸|2|450.00"),
                       QStringLiteral("1-1|0|2027.01.01-06.30|1|180.00|财务处=1"),
                       QStringLiteral("1-1|0|2027.04.01-12.31|1|270.00|财务处=1"),
                       QStringLiteral("期刊|2|192.00"),
                       QStringLiteral("2-2|0|2027.01.01-12.31|2|192.00|工会=1,财务处=1")}
        << QStringList{QStringLiteral("工会|1|96.00|4.00|"),
                       QStringLiteral("财务处|3|546.00|-146.00|over,duplicate,duplicate")};

    QTest::newRow("damaged desk database is refused, nothing stored")
        << QStringList{QStringLiteral("file|科研处（邮发报刊）.xls|2-2,0,1,12,1"),
                       QStringLiteral("damaged|b")}
        << QStringList{QStringLiteral("added 1/0/0"),
                       QStringLiteral("error:vedosys.gdb: 文件已损坏")}
        << QStringList{QStringLiteral("期刊|1|96.00"),
                       QStringLiteral("2-2|0|2027.01.01-12.31|1|96.00|科研处=1")}
        << QStringList{QStringLiteral("科研处|1|96.00|-|")};

    QTest::newRow("wrong password is refused")
        << QStringList{QStringLiteral("deskpw|a|财务处|1-1,0,1,12,2")}
        << QStringList{QStringLiteral("error:口令不对")} << QStringList{} << QStringList{};

    QTest::newRow("a foreign .xls is refused")
        << QStringList{QStringLiteral(
               "raw|外来（邮发报刊）.xls|\u00d0\u00cf\u0011\u00e0\u00a1\u00b1\u001a\u00e1")}
        << QStringList{QStringLiteral("error:不是本程序导出的 .xls 文件")} << QStringList{}
        << QStringList{};

    QTest::newRow("an .xls cut short is refused")
        << QStringList{QStringLiteral("cut|体育部（邮发报刊）.xls|2-2,0,1,12,1;1-1,0,1,12,1")}
        << QStringList{QStringLiteral("error:文件不完整")} << QStringList{} << QStringList{};

    QTest::newRow("an .xlsx cut short is refused")
        << QStringList{QStringLiteral("cut|体育部（邮发报刊）.xlsx|2-2,0,1,12,1;1-1,0,1,12,1")}
        << QStringList{QStringLiteral("error:不是本程序导出的 .xlsx 文件")} << QStringList{}
        << QStringList{};

    QTest::newRow("a bad number is refused with its line")
        << QStringList{QStringLiteral(
               "raw|保卫处（邮发报刊）.csv|报刊代号,报刊名称,份数,订期,金额\n"
               "1-1,人民日报,2,2027.01.01-12.31,720\n"
               "2-2,读者,两份,2027.01.01-12.31,192\n")}
        << QStringList{QStringLiteral("error:.csv:3: 份数“两份”")} << QStringList{}
        << QStringList{};

    QTest::newRow("a spreadsheet with other columns is refused")
        << QStringList{QStringLiteral("raw|某表.csv|代号,份数\n1-1,2\n")}
        << QStringList{QStringLiteral("error:某表.csv:1: 第 1 列的标题是“代号”")} << QStringList{}
        << QStringList{};
}

void TestUnitSummary::mergedLists_fromEverySource_viewsExact()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, outcomes);
    QFETCH(QStringList, order);
    QFETCH(QStringList, departments);

    Fixture f;
    UnitStore store(f.db);
    const CatalogueLookup catalogue(f.db);
    QString previous;
    QStringList seen;
    for (const QString& step : steps) {
        const QStringList p = step.split(QLatin1Char('|'));
        try {
            if (p[0] == QLatin1String("budget")) {
                store.setBudget(p[1], p[2].toDouble());
                seen << QStringLiteral("ok");
                continue;
            }
            QString path;
            if (p[0] == QLatin1String("desk"))
                path = f.desk(p[1], p[2], p[3].split(QLatin1Char(';')));
            else if (p[0] == QLatin1String("deskpw"))
                path = f.desk(p[1], p[2], p[3].split(QLatin1Char(';')), QStringLiteral("other"));
            else if (p[0] == QLatin1String("damaged")) {
                path = f.desk(p[1], QStringLiteral("某处"), {QStringLiteral("1-1,0,1,12,1")});
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                file.seek(100);
                file.write(QByteArray(4000, 'x'));
            } else if (p[0] == QLatin1String("file"))
                path = f.exported(p[1], p[2].split(QLatin1Char(';')));
            else if (p[0] == QLatin1String("cut")) {
                path = f.exported(p[1], p[2].split(QLatin1Char(';')));
                QFile file(path);
                QVERIFY(file.resize(file.size() / 2));
            } else if (p[0] == QLatin1String("raw"))
                path = f.raw(p[1], p[1].endsWith(QLatin1String(".xls")) ? p[2].toLatin1()
                                                                        : p[2].toUtf8());
            else if (p[0] == QLatin1String("again"))
                path = previous;
            previous = path;
            const UnitList list = UnitListFile::read(path, TestDatabase::password(), catalogue);
            seen << outcomeText(store.add(list));
        } catch (const AppError& e) {
            seen << QStringLiteral("error:") + e.message();
        }
    }
    QCOMPARE(seen.size(), outcomes.size());
    for (int i = 0; i < seen.size(); ++i) {
        if (outcomes[i].startsWith(QLatin1String("error:")))
            QVERIFY2(seen[i].contains(outcomes[i].mid(6)), qPrintable(seen[i]));
        else
            QCOMPARE(seen[i], outcomes[i]);
    }

    const UnitSummary summary = UnitSummary::of(store, catalogue);
    QHash<qint64, QString> names;
    for (const UnitSummary::DepartmentTotal& t : summary.departments())
        names.insert(t.department.id, t.department.name);
    QStringList orderSeen;
    qint64 copies = 0;
    double amount = 0;
    for (const UnitSummary::Section& s : summary.order()) {
        orderSeen << QStringLiteral("%1|%2|%3").arg(s.sort).arg(s.copies).arg(money(s.amount));
        for (const UnitSummary::OrderLine& o : s.lines) {
            QStringList shares;
            for (const UnitSummary::OrderLine::Share& share : o.shares)
                shares << names.value(share.department) + QLatin1Char('=') +
                              QString::number(share.copies);
            orderSeen << QStringLiteral("%1|%2|%3|%4|%5|%6")
                             .arg(o.code)
                             .arg(o.kind)
                             .arg(o.period)
                             .arg(o.copies)
                             .arg(money(o.amount), shares.join(QLatin1Char(',')));
        }
        copies += s.copies;
        amount += s.amount;
    }
    QCOMPARE(orderSeen, order);
    QCOMPARE(summary.totalCopies(), copies);
    QCOMPARE(money(summary.totalAmount()), money(amount));

    QStringList departmentsSeen;
    for (const UnitSummary::DepartmentTotal& t : summary.departments()) {
        QStringList marks;
        if (t.overBudget())
            marks << QStringLiteral("over");
        for (const UnitSummary::DepartmentLine& l : t.lines) {
            if (l.duplicate)
                marks << QStringLiteral("duplicate");
            if (l.unknownCode)
                marks << QStringLiteral("unknown");
            if (l.priceDiffers)
                marks << QStringLiteral("price");
        }
        departmentsSeen << QStringLiteral("%1|%2|%3|%4|%5")
                               .arg(t.department.name)
                               .arg(t.copies)
                               .arg(money(t.amount),
                                    t.remaining ? money(*t.remaining) : QStringLiteral("-"),
                                    marks.join(QLatin1Char(',')));
    }
    QCOMPARE(departmentsSeen, departments);

    // The consolidated order and the departments' totals summed by the
    // engine are the same as those of every line held in memory.
    {
        const UnitOrder grouped = UnitOrder::of(store, catalogue);
        QCOMPARE(grouped.sections().size(), summary.order().size());
        for (size_t i = 0; i < grouped.sections().size(); ++i) {
            const UnitOrderSection& g = grouped.sections()[i];
            const UnitOrderSection& m = summary.order()[i];
            QCOMPARE(g.sort, m.sort);
            QCOMPARE(g.copies, m.copies);
            QCOMPARE(money(g.amount), money(m.amount));
            QCOMPARE(g.lines.size(), m.lines.size());
            for (size_t j = 0; j < g.lines.size(); ++j) {
                const UnitOrderLine& a = g.lines[j];
                const UnitOrderLine& b = m.lines[j];
                QCOMPARE(QStringList({a.code, QString::number(a.kind), a.period, a.name,
                                      QString::number(a.copies), money(a.amount)}),
                         QStringList({b.code, QString::number(b.kind), b.period, b.name,
                                      QString::number(b.copies), money(b.amount)}));
                QCOMPARE(a.unknownCode, b.unknownCode);
            }
        }
        QCOMPARE(money(grouped.totalAmount()), money(summary.totalAmount()));
    }
    const std::vector<UnitDepartmentTotal> totals = unitDepartmentTotals(store, catalogue);
    QCOMPARE(totals.size(), summary.departments().size());
    for (size_t i = 0; i < totals.size(); ++i) {
        const UnitDepartmentTotal& a = totals[i];
        const UnitSummary::DepartmentTotal& b = summary.departments()[i];
        QCOMPARE(a.name, b.department.name);
        QCOMPARE(a.lineCount, int(b.lines.size()));
        QCOMPARE(a.copies, b.copies);
        QCOMPARE(money(a.amount), money(b.amount));
        QCOMPARE(a.overBudget(), b.overBudget());
    }
}

// Each step: "add|name.csv|line;line" (an exported list), "fail|name.csv|line;line"
// (storing it fails after its lines went in), "remove|department",
// "budget|department|sum", "catalogue|annual|monthly" (the catalogue's prices
// of 1-1 replaced by an update). After each step the totals read and the
// totals kept are those every line gives when summed again.
void TestUnitSummary::keptTotals_afterEachChange_equalLinesSummedAgain_data()
{
    QTest::addColumn<QStringList>("steps");
    const QString a = QStringLiteral("add|团委（邮发报刊）.csv|1-1,0,1,12,1;2-2,0,1,12,2");
    const QString b = QStringLiteral("add|工会（邮发报刊）.csv|1-1,0,1,12,3;2-2,0,7,12,1");
    QTest::newRow("two departments added")
        << QStringList{a, b, QStringLiteral("add|后勤（邮发报刊）.csv|X9,0,1,12,1,50")};
    QTest::newRow("a department added again with changed lines")
        << QStringList{a, b, QStringLiteral("add|团委（邮发报刊）.csv|1-1,0,1,12,4;X9,0,1,6,2,30"),
                       QStringLiteral("add|团委（邮发报刊）.csv|2-2,0,1,12,1")};
    QTest::newRow("a department removed, its groups gone")
        << QStringList{a, b, QStringLiteral("remove|团委"), QStringLiteral("remove|工会"), a};
    QTest::newRow("budgets set") << QStringList{a, b, QStringLiteral("budget|团委|100"),
                                                QStringLiteral("budget|工会|5000")};
    QTest::newRow("the catalogue's prices replaced")
        << QStringList{a, b, QStringLiteral("catalogue|480.00|40.00"),
                       QStringLiteral("add|团委（邮发报刊）.csv|1-1,0,4,12,2"),
                       QStringLiteral("catalogue|240.00|20.00")};
    QTest::newRow("a failed add leaves lines and sums as they were") << QStringList{
        a, b, QStringLiteral("fail|团委（邮发报刊）.csv|1-1,0,1,12,9;X9,0,1,12,1,50")};
}

void TestUnitSummary::keptTotals_afterEachChange_equalLinesSummedAgain()
{
    QFETCH(QStringList, steps);
    Fixture f;
    for (const QString& step : steps) {
        const QStringList p = step.split(QLatin1Char('|'));
        UnitStore store(f.db);
        if (p[0] == QLatin1String("add") || p[0] == QLatin1String("fail")) {
            const QString path = f.exported(p[1], p[2].split(QLatin1Char(';')));
            const UnitList list = UnitListFile::read(path, QString(), CatalogueLookup(f.db));
            QFile::remove(path);
            if (p[0] == QLatin1String("add")) {
                store.add(list);
            } else {
                // Marking the kept sums stale fails: the add's last write,
                // after its lines went in.
                f.db.exec(QStringLiteral("CREATE TEMP TRIGGER refuseStale BEFORE DELETE ON "
                                         "main.UnitKept BEGIN SELECT RAISE(ABORT, 'refused'); "
                                         "END"));
                QVERIFY_THROWS_EXCEPTION(AppError, store.add(list));
                f.db.exec(QStringLiteral("DROP TRIGGER refuseStale"));
            }
        } else if (p[0] == QLatin1String("remove")) {
            store.remove(p[1]);
        } else if (p[0] == QLatin1String("budget")) {
            store.setBudget(p[1], p[2].toDouble());
        } else {
            QStringList post = postRows;
            post[0] = QStringLiteral("1-1,人民日报,北京,综合,每日,1.00,%1,%2,,日刊,报纸,CN11-0001")
                          .arg(p[2], p[1]);
            f.clerk.writeCsv(QStringLiteral("POST"), TestDatabase::header(0) + QLatin1Char('\n') +
                                                         post.join(QLatin1Char('\n')) +
                                                         QLatin1Char('\n'));
            CatalogueUpdate::run(f.clerk.dbPath(), TestDatabase::password(), f.clerk.csvDir(),
                                 CatalogueBuilder::importOptions());
        }

        const CatalogueLookup catalogue(f.db);
        const UnitSummary every = UnitSummary::of(store, catalogue);
        QStringList expected;
        for (const UnitSummary::DepartmentTotal& d : every.departments())
            expected << QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(d.department.name)
                            .arg(d.lines.size())
                            .arg(d.copies)
                            .arg(money(d.amount))
                            .arg(d.overBudget());
        const auto text = [](const std::vector<UnitDepartmentTotal>& totals) {
            QStringList t;
            for (const UnitDepartmentTotal& d : totals)
                t << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(d.name)
                         .arg(d.lineCount)
                         .arg(d.copies)
                         .arg(money(d.amount))
                         .arg(d.overBudget());
            return t;
        };
        QCOMPARE(text(unitDepartmentTotals(store, catalogue)), expected);
        // A file that cannot be written now: what the window lists is summed
        // from the lines, not kept.
        f.db.exec(QStringLiteral("PRAGMA query_only = ON"));
        QCOMPARE(text(departmentTotalsToShow(store, catalogue)), expected);
        f.db.exec(QStringLiteral("PRAGMA query_only = OFF"));
        QCOMPARE(text(keepDepartmentTotals(store, catalogue)), expected);
        // Now every department's total is kept, and the reading sums none.
        QCOMPARE(int(store.keptTotals().size()), expected.size());
        for (const UnitStore::KeptTotal& k : store.keptTotals())
            QCOMPARE(k.catalogue, store.catalogueGeneration());
        QCOMPARE(text(unitDepartmentTotals(store, catalogue)), expected);

        // The kept sums by code and period are those of the lines.
        Statement kept(f.db.handle(),
                       QStringLiteral("SELECT \"kind\", \"code\", \"period\", \"copies\", "
                                      "printf('%.2f', \"amount\"), \"lines\" FROM UnitGroupTotal "
                                      "ORDER BY 1, 2, 3"));
        Statement lines(f.db.handle(),
                        QStringLiteral("SELECT \"kind\", \"code\", \"period\", sum(\"copies\"), "
                                       "printf('%.2f', sum(\"amount\")), count(*) FROM UnitLine "
                                       "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"));
        QStringList keptGroups, lineGroups;
        for (auto [s, into] : {std::pair(&kept, &keptGroups), std::pair(&lines, &lineGroups)})
            while (s->step()) {
                QStringList row;
                for (int c = 0; c < 6; ++c)
                    row << s->value(c).toString();
                *into << row.join(QLatin1Char('|'));
            }
        QCOMPARE(keptGroups, lineGroups);
        QCOMPARE(money(UnitOrder::of(store, catalogue).totalAmount()), money(every.totalAmount()));
    }
}

// A file whose unit tables an older program made gets the summary's index at
// its next add; one from a newer program is refused and left as it was.
void TestUnitSummary::add_olderOrNewerSchema_upgradedOrRefused_data()
{
    QTest::addColumn<int>("heldVersion");
    QTest::addColumn<bool>("taken");
    QTest::newRow("version 1: index and kept sums made") << 1 << true;
    QTest::newRow("version 2: kept sums made") << 2 << true;
    QTest::newRow("a newer version: refused") << UnitStore::schemaVersion + 1 << false;
}

void TestUnitSummary::add_olderOrNewerSchema_upgradedOrRefused()
{
    QFETCH(int, heldVersion);
    QFETCH(bool, taken);
    Fixture f;
    const CatalogueLookup catalogue(f.db);
    UnitStore store(f.db);
    store.add(UnitListFile::read(
        f.exported(QStringLiteral("团委（邮发报刊）.csv"), {QStringLiteral("1-1,0,1,12,1")}),
        QString(), catalogue));
    if (heldVersion != 2) // version 2 held the index already
        f.db.exec(QStringLiteral("DROP INDEX UnitLineGroup"));
    if (heldVersion < 3)
        for (const char* table : {"UnitGroupTotal", "UnitDepartmentTotal"})
            f.db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    f.db.exec(QStringLiteral("UPDATE schema_version SET \"version\" = %1 WHERE \"part\" = 'unit'")
                  .arg(heldVersion));
    const UnitList next = UnitListFile::read(
        f.exported(QStringLiteral("工会（邮发报刊）.csv"), {QStringLiteral("2-2,0,1,12,1")}),
        QString(), catalogue);
    bool added = true;
    try {
        UnitStore(f.db).add(next);
    } catch (const AppError& e) {
        added = false;
        QVERIFY2(e.message().contains(QStringLiteral("较新的程序")), qPrintable(e.message()));
    }
    QCOMPARE(added, taken);
    Statement index(f.db.handle(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                                  "type = 'index' AND name = 'UnitLineGroup'"));
    QVERIFY(index.step());
    QCOMPARE(index.int64(0), qint64(taken ? 1 : 0));
    Statement version(f.db.handle(),
                      QStringLiteral("SELECT \"version\" FROM schema_version WHERE \"part\" = "
                                     "'unit'"));
    QVERIFY(version.step());
    QCOMPARE(version.int64(0), qint64(taken ? UnitStore::schemaVersion : heldVersion));
    QCOMPARE(int(UnitStore(f.db).departments().size()), taken ? 2 : 1);
    if (!taken)
        return;
    // The sums by code and period were made from the lines already held, and
    // the departments' totals are kept at the next reading.
    const UnitOrder order = UnitOrder::of(UnitStore(f.db), catalogue);
    QCOMPARE(order.totalCopies(), qint64(2));
    QCOMPARE(money(order.totalAmount()), QStringLiteral("456.00"));
    UnitStore upgraded(f.db);
    QCOMPARE(int(keepDepartmentTotals(upgraded, catalogue).size()), 2);
    QCOMPARE(int(upgraded.keptTotals().size()), 2);
}

// What taking a list in reports besides its count: unknown codes, prices that
// differ from the catalogue and overlapping months, each with its code and
// period.
void TestUnitSummary::addFiles_list_noticesNameWhatToCheck()
{
    Fixture f;
    const QString list =
        f.exported(QStringLiteral("团委（邮发报刊）.csv"),
                   {QStringLiteral("X9,0,1,12,1,50"), QStringLiteral("2-2,0,1,12,1,90"),
                    QStringLiteral("1-1,0,1,6,1"), QStringLiteral("1-1,0,4,12,1"),
                    QStringLiteral("2-2,0,7,12,1")});
    const std::vector<UnitIntake::Report> seen =
        UnitIntake::addFiles(f.db, {list}, TestDatabase::password());
    QCOMPARE(int(seen.size()), 1);
    QVERIFY(seen[0].ok);
    QCOMPARE(seen[0].notices,
             QStringList(
                 {QStringLiteral("团委 1-1 2027.01.01-06.30：同一部门订期重叠"),
                  QStringLiteral("团委 1-1 2027.04.01-12.31：同一部门订期重叠"),
                  QStringLiteral("团委 2-2 2027.01.01-12.31：价格与目录不同，按目录价计算为 96.00"),
                  QStringLiteral("团委 2-2 2027.01.01-12.31：同一部门订期重叠"),
                  QStringLiteral("团委 2-2 2027.07.01-12.31：同一部门订期重叠"),
                  QStringLiteral("团委 X9 2027.01.01-12.31：目录中没有这个代号")}));
}

// Many files in one call: a refused file leaves nothing of its own and the
// others are stored; when storing fails, none is.
void TestUnitSummary::addFiles_oneCommand_refusedFileLeavesNothing_data()
{
    QTest::addColumn<bool>("writesFail");
    QTest::addColumn<QStringList>("reports"); // ok|department or refused|reason part
    QTest::addColumn<QStringList>("stored");  // department|lines

    QTest::newRow("a bad file between two good ones, the first again")
        << false
        << QStringList{QStringLiteral("ok|部门“团委”收取 2 行"),
                       QStringLiteral("refused|:3: 份数“0”不是"),
                       QStringLiteral("ok|部门“工会”收取 1 行"),
                       QStringLiteral("ok|与部门“团委”已收取的文件相同")}
        << QStringList{QStringLiteral("团委|2"), QStringLiteral("工会|1")};
    QTest::newRow("storing fails: none is stored")
        << true
        << QStringList{QStringLiteral("refused|未能保存"), QStringLiteral("refused|未能保存"),
                       QStringLiteral("refused|未能保存"), QStringLiteral("refused|未能保存")}
        << QStringList{};
}

void TestUnitSummary::addFiles_oneCommand_refusedFileLeavesNothing()
{
    QFETCH(bool, writesFail);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, stored);

    Fixture f;
    const QString first =
        f.exported(QStringLiteral("团委（邮发报刊）.csv"),
                   {QStringLiteral("1-1,0,1,12,1"), QStringLiteral("2-2,0,1,12,2")});
    // The bad copies come on the file's third line, after a good one.
    const QString bad = f.raw(QStringLiteral("后勤（邮发报刊）.csv"),
                              QStringLiteral("报刊代号,报刊名称,份数,订期,金额\n"
                                             "1-1,人民日报,1,2027.01.01-12.31,360\n"
                                             "2-2,读者,0,2027.01.01-12.31,0\n")
                                  .toUtf8());
    const QString second =
        f.exported(QStringLiteral("工会（邮发报刊）.xls"), {QStringLiteral("2-2,0,1,12,1")});
    if (writesFail)
        f.db.exec(QStringLiteral("PRAGMA query_only = ON"));
    const std::vector<UnitIntake::Report> seen =
        UnitIntake::addFiles(f.db, {first, bad, second, first}, TestDatabase::password());
    QCOMPARE(int(seen.size()), reports.size());
    for (int i = 0; i < reports.size(); ++i) {
        const QString expected = reports[i].section(QLatin1Char('|'), 1);
        QCOMPARE(seen[size_t(i)].ok, reports[i].startsWith(QLatin1String("ok|")));
        QVERIFY2(seen[size_t(i)].message.contains(expected), qPrintable(seen[size_t(i)].message));
    }
    f.db.exec(QStringLiteral("PRAGMA query_only = OFF"));
    QStringList held;
    for (const UnitStore::Department& d : UnitStore(f.db).departments())
        held << QStringLiteral("%1|%2").arg(d.name).arg(d.lineCount);
    std::sort(held.begin(), held.end());
    std::sort(stored.begin(), stored.end());
    QCOMPARE(held, stored);
}

QTEST_GUILESS_MAIN(TestUnitSummary)
#include "tst_unit_summary.moc"
