// vedosys-cli unit, run as a clerk would: departments' lists added to the
// clerk's vedosys.gdb, the views written and read back.
#include "MemoryTable.h"
#include "orders/OrderGrid.h"
#include "output/GridExport.h"
#include "output/SheetCells.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/CliSite.h"

#include <QDir>
#include <QtTest>

namespace {

QString cli()
{
    // QStringLiteral takes only a literal, so the macro must expand to a quoted string.
    return QStringLiteral(VEDOSYS_CLI);
}

// Brings rows read from any of the three formats to one comparable form: numbers with two
// decimals, cells joined by '|', trailing blanks dropped. Blanks inside a row stay, so a subtotal
// keeps its columns in place: "期刊 小计|||||4.00|150.00".
QStringList rowTexts(const SheetCells::Rows& rows)
{
    QStringList texts;
    for (const SheetCells::Row& r : rows) {
        QStringList cells;
        for (const QVariant& v : r) {
            // CSV cells are text: a number reads as one when it is one.
            bool number = v.typeId() == QMetaType::Double;
            const double d = number ? v.toDouble() : v.toString().toDouble(&number);
            cells << (number ? QString::number(d, 'f', 2) : v.toString());
        }
        while (!cells.isEmpty() && cells.last().isEmpty()) // .xlsx leaves blank cells out
            cells.removeLast();
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

} // namespace

class TestCliUnit : public QObject {
    Q_OBJECT

    CliSite clerk;
    // Holds the input files and the exports, apart from the clerk's database folder. Both members
    // live as long as the test object, so files and departments from one test are still there in
    // the next.
    QTemporaryDir sources;

    // A desk of its own: the clerk's catalogue, customer `name`, the orders.
    QString desk(const QString& folder, const QString& name, int copies)
    {
        // The catalogue and orders are made in a throw-away TestDatabase; only the copied file
        // outlives this call.
        TestDatabase d;
        d.build({QStringLiteral(
                    "82-1,读者,兰州,文学艺术,单月1日,5.00,5.00,60,,半月刊,期刊,CN 62-1118")},
                {QStringLiteral(
                    "Z-1,英语周报,太原,教育,周,1.00,4.00,48,,周刊,报纸,1005-0001,CN 14-0700")});
        {
            // The inner block destroys the statements and then the connection before QFile::copy()
            // reads the database file.
            Connection c;
            c.open(d.dbPath(), TestDatabase::password());
            Statement kh(c.handle(), QStringLiteral("INSERT INTO KH VALUES (?, '', '')"));
            kh.bind(1, name);
            kh.run();
            Statement s(c.handle(),
                        QStringLiteral("INSERT INTO tOrder VALUES ('Z-1', '英语周报', ?, 1, "
                                       "'2027.01.01-12.31', 48, 4, ?)"));
            // The amount follows from the copies at 48 each: 2 copies give 96.00, 1 copy gives
            // 48.00.
            s.bindAll({qint64(copies), 48.0 * copies});
            s.run();
        }
        QDir(sources.path()).mkpath(folder);
        QString path = sources.filePath(folder + QStringLiteral("/vedosys.gdb"));
        // QFile::copy() does not replace an existing file, so each call needs a folder name of its
        // own. The file name is the same for every desk, so the department can only be told from
        // the customer row.
        QFile::copy(d.dbPath(), path);
        return path;
    }

    // Runs one `unit` action on the clerk's folder. `args` is a copy that is extended at both
    // ends, so an empty list still becomes "unit --folder <path>".
    CliSite::Run unit(QStringList args) const
    {
        args.prepend(QStringLiteral("unit"));
        args << QStringLiteral("--folder") << clerk.db.dir.path();
        return clerk.run(cli(), args);
    }

private Q_SLOTS:
    void unitCommands_deskAndExportedList_viewsReadBack();
    void unitAdd_refusedFile_databaseUnchanged();
    void unit_wrongCommandLine_exitsWithUsage_data();
    void unit_wrongCommandLine_exitsWithUsage();
};

// Each step works on the database the step before left: add, add again, budget, list, summaries,
// remove. Moving a step changes the figures that later ones expect.
void TestCliUnit::unitCommands_deskAndExportedList_viewsReadBack()
{
    const QString deskPath = desk(QStringLiteral("a"), QStringLiteral("财务处"), 2);
    MemoryTable t = orderTable();
    // The later period goes in first, while the summary below expects the January row before the
    // July one. Together the rows make 3 + 1 = 4 copies and 90 + 60 = 150.00.
    t.addRow({QStringLiteral("82-1"), QStringLiteral("读者"), qint64(3),
              QStringLiteral("2027.07.01-12.31"), 90.0});
    t.addRow({QStringLiteral("82-1"), QStringLiteral("读者"), qint64(1),
              QStringLiteral("2027.01.01-12.31"), 60.0});
    // The department is expected to be the part of the file name before the bracket, 教务处.
    const QString listPath =
        sources.filePath(QStringLiteral("教务处(地址：一楼;电话：1)（邮发报刊）.xlsx"));
    exportGrid(OrderGrid::columns(), t, listPath, ExportFormat::Xlsx);

    CliSite::Run r = unit({QStringLiteral("add"), deskPath, listPath});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(QString::fromUtf8(r.out).contains(QStringLiteral("部门“财务处”收取 1 行")));
    QVERIFY(QString::fromUtf8(r.out).contains(QStringLiteral("部门“教务处”收取 2 行")));

    // The same desk again: nothing changes, and it says so.
    r = unit({QStringLiteral("add"), deskPath});
    QCOMPARE(r.code, 0);
    QVERIFY(QString::fromUtf8(r.out).contains(QStringLiteral("未作改动")));

    // A budget of 100 against orders of 150.00 leaves -50.00, which the list must mark as over
    // budget.
    r = unit({QStringLiteral("budget"), QStringLiteral("教务处"), QStringLiteral("100")});
    QCOMPARE(r.code, 0);
    r = unit({QStringLiteral("list")});
    QCOMPARE(r.code, 0);
    // mid(1, 2) passes over the first line and takes the two department rows. 财务处 was given no
    // budget, so its budget and difference cells are empty.
    QCOMPARE(QString::fromUtf8(r.out).split(QLatin1Char('\n')).mid(1, 2),
             (QStringList{QStringLiteral("教务处\t2\t4\t150.00\t100.00\t-50.00 超出预算\t"
                                         "教务处(地址：一楼;电话：1)（邮发报刊）.xlsx"),
                          QStringLiteral("财务处\t1\t2\t96.00\t\t\tvedosys.gdb")}));

    // The consolidated order reads back the same from each format.
    const QStringList expected = {
        QStringLiteral("报刊种类|报刊代号|报刊类型|报刊名称|订期|份数|金额|备注"),
        QStringLiteral("报纸|Z-1|自办发行报刊|英语周报|2027.01.01-12.31|2.00|96.00"),
        QStringLiteral("报纸 小计|||||2.00|96.00"),
        QStringLiteral("期刊|82-1|邮发报刊|读者|2027.01.01-12.31|1.00|60.00"),
        QStringLiteral("期刊|82-1|邮发报刊|读者|2027.07.01-12.31|3.00|90.00"),
        QStringLiteral("期刊 小计|||||4.00|150.00"),
        QStringLiteral("总计|||||6.00|246.00")};
    // The totals join both departments: 2 copies at 96.00 and 4 at 150.00 make 6 and 246.00. 82-1
    // keeps two rows because its periods differ.
    for (const QString& ext :
         {QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("csv")}) {
        const QString out = sources.filePath(QStringLiteral("汇总.") + ext);
        r = unit({QStringLiteral("summary"), QStringLiteral("--view"), QStringLiteral("order"),
                  QStringLiteral("--out"), out});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const SheetCells::Rows rows = ext == QLatin1String("csv") ? SheetCells::readCsv(out)
                                      : ext == QLatin1String("xls")
                                          ? SheetCells::readXls(out, f.readAll())
                                          : SheetCells::readXlsx(out, f.readAll());
        QCOMPARE(rowTexts(rows), expected);
    }

    const QString pdf = sources.filePath(QStringLiteral("分送表.pdf"));
    r = unit({QStringLiteral("summary"), QStringLiteral("--view"), QStringLiteral("distribution"),
              QStringLiteral("--pdf"), pdf});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Only the PDF signature is checked, not the pages.
    QVERIFY(f.read(5) == "%PDF-");

    r = unit({QStringLiteral("remove"), QStringLiteral("教务处")});
    QCOMPARE(r.code, 0);
    // Without --out or --pdf the view is read from standard output, with cells parted by tabs.
    r = unit({QStringLiteral("summary"), QStringLiteral("--view"), QStringLiteral("departments")});
    QCOMPARE(r.code, 0);
    QVERIFY(!QString::fromUtf8(r.out).contains(QStringLiteral("教务处")));
    QVERIFY(QString::fromUtf8(r.out).contains(QStringLiteral("财务处 小计\t\t\t\t2\t96.00")));
}

void TestCliUnit::unitAdd_refusedFile_databaseUnchanged()
{
    const QString good = desk(QStringLiteral("b"), QStringLiteral("财务处"), 1);
    const QString bad = sources.filePath(QStringLiteral("坏（邮发报刊）.csv"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("报刊代号,报刊名称,份数,订期,金额\n82-1,读者,-1,2027.01.01-12.31,60\n");
    // Closing flushes the text to disk before the child process reads it.
    f.close();
    // The bad file comes first, to show that a refusal does not stop the files after it; the exit
    // code is still 1.
    const CliSite::Run r = unit({QStringLiteral("add"), bad, good});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(bad + QStringLiteral(":2: 份数“-1”")), qPrintable(r.err));
    // The good file was still taken; the bad one left nothing behind.
    const CliSite::Run list = unit({QStringLiteral("list")});
    // The first test left 财务处 with 2 copies at 96.00. One row with 1 copy at 48.00 means the new
    // desk replaced those orders instead of adding to them.
    QVERIFY(QString::fromUtf8(list.out).contains(QStringLiteral("财务处\t1\t1\t48.00")));
    QVERIFY(!QString::fromUtf8(list.out).contains(QStringLiteral("坏")));
}

void TestCliUnit::unit_wrongCommandLine_exitsWithUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no action") << QStringList{};
    QTest::newRow("unknown action") << QStringList{QStringLiteral("merge")};
    QTest::newRow("unknown view") << QStringList{QStringLiteral("summary"),
                                                 QStringLiteral("--view"), QStringLiteral("all")};
    QTest::newRow("budget not a number")
        << QStringList{QStringLiteral("budget"), QStringLiteral("财务处"), QStringLiteral("多")};
    QTest::newRow("add without files") << QStringList{QStringLiteral("add")};
}

void TestCliUnit::unit_wrongCommandLine_exitsWithUsage()
{
    QFETCH(QStringList, args);
    // Code 2 marks a wrong command line, apart from the 1 that a refused file gives.
    QCOMPARE(unit(args).code, 2);
}

QTEST_GUILESS_MAIN(TestCliUnit)
#include "tst_cli_unit.moc"
