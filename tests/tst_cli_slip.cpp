// vedosys-cli over a unit's clerk file holding only departments' lines, end
// to end: two departments' byte-identical lists both taken, their issues
// expected and checked in, and the day's distribution slip as text, a sheet
// and a PDF.
#include "catalogue/CatalogueBuilder.h"
#include "customer/CustomerRecord.h"
#include "store/Database.h"
#include "support/ChildRun.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

ChildRun::Result runCli(const QStringList& args, const QString& workDir)
{
    return ChildRun::run(QStringLiteral(VEDOSYS_CLI), args, workDir);
}

QStringList dataLines(const QString& out)
{
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst(); // the header line
    return lines;
}

} // namespace

class TestCliSlip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Today in the children: the year's issues have come by then.
    void initTestCase() { qputenv("VEDOSYS_TODAY", "2027-12-31"); }
    void init();
    void slip_departmentsLinesOnly_expectedCheckedInSharedOut();
    void slip_bothFileOptions_usageError();

private:
    std::unique_ptr<TestDatabase> m_t;
    QString dir() const { return m_t->dir.path(); }
};

void TestCliSlip::init()
{
    m_t = std::make_unique<TestDatabase>();
    m_t->writeCsv(
        QStringLiteral("POST"),
        TestDatabase::header(0) +
            QStringLiteral("\n2-2,读者,兰州,文学,每月1日,8.00,8.00,96.00,,月刊,期刊,CN62-1001\n"));
    m_t->writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
    m_t->writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
    CatalogueBuilder::build(m_t->csvDir(), m_t->dbPath(), ChildRun::iniPassword(), true);
    const QByteArray bytes = QStringLiteral("报刊代号,报刊名称,份数,订期,金额\n"
                                            "2-2,读者,2,2027.01.01-12.31,192\n")
                                 .toUtf8();
    for (const QString& name :
         {QStringLiteral("教务处（邮发报刊）.csv"), QStringLiteral("财务处（邮发报刊）.csv")}) {
        QFile f(QDir(dir()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
}

void TestCliSlip::slip_departmentsLinesOnly_expectedCheckedInSharedOut()
{
    auto r =
        runCli({QStringLiteral("unit"), QStringLiteral("add"),
                QStringLiteral("教务处（邮发报刊）.csv"), QStringLiteral("财务处（邮发报刊）.csv")},
               dir());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QStringLiteral("部门“财务处”收取 1 行")), qPrintable(r.out));

    // The clerk has no order of its own: the issues are the unit's, 4 copies each.
    r = runCli(
        {QStringLiteral("expected"), QStringLiteral("--until"), QStringLiteral("2027-03-31")},
        dir());
    QCOMPARE(r.code, 0);
    const QStringList expected = dataLines(r.out);
    QCOMPARE(expected.size(), 3);
    QCOMPARE(expected.at(2).split(QLatin1Char('\t')).value(4), QStringLiteral("2027-03-01"));
    QCOMPARE(expected.at(2).split(QLatin1Char('\t')).value(6), QStringLiteral("4"));

    r = runCli({QStringLiteral("checkin"), QStringLiteral("2-2"), QStringLiteral("2027-03-01"),
                QStringLiteral("--on"), QStringLiteral("2027-03-04")},
               dir());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    r = runCli({QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-04-30")},
               dir());
    QCOMPARE(r.code, 0);
    QCOMPARE(dataLines(r.out).size(), 3); // January, February, April

    r = runCli({QStringLiteral("slip"), QStringLiteral("--on"), QStringLiteral("2027-03-04")},
               dir());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QStringList shares;
    for (const QString& l : dataLines(r.out)) {
        const QStringList cells = l.split(QLatin1Char('\t'));
        shares << cells.value(0) + QLatin1Char(' ') + cells.value(1) + QLatin1Char(' ') +
                      cells.value(4) + QLatin1Char(' ') + cells.value(5);
    }
    QCOMPARE(shares, (QStringList{"教务处 2-2 3/12 2", "财务处 2-2 3/12 2"}));

    const QString sheet = QDir(dir()).filePath(QStringLiteral("分送单.csv"));
    r = runCli({QStringLiteral("slip"), QStringLiteral("--on"), QStringLiteral("2027-03-04"),
                QStringLiteral("--out"), sheet},
               dir());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QFile f(sheet);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(f.readAll());
    QVERIFY2(csv.contains(QStringLiteral("教务处")) && csv.contains(QStringLiteral("财务处")),
             qPrintable(csv));

    const QString pdf = QDir(dir()).filePath(QStringLiteral("slip.pdf"));
    r = runCli({QStringLiteral("slip"), QStringLiteral("--on"), QStringLiteral("2027-03-04"),
                QStringLiteral("--pdf"), pdf},
               dir());
    QCOMPARE(r.code, 1); // no customer record yet
    {
        Database db;
        db.open(dir(), ChildRun::iniPassword());
        CustomerRecord::save(db.customer, {QStringLiteral("第一中学"), QStringLiteral("西城区"),
                                           QStringLiteral("66001234")});
    }
    r = runCli({QStringLiteral("slip"), QStringLiteral("--on"), QStringLiteral("2027-03-04"),
                QStringLiteral("--pdf"), pdf},
               dir());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(QFileInfo(pdf).size() > 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(60000) || text.exitCode() != 0)
        QSKIP("pdftotext (poppler-utils) is not available");
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    // Laid out for paper as every report is: whole names, the page's number.
    for (const QString& s :
         {QStringLiteral("报刊分送单"), QStringLiteral("第一中学"), QStringLiteral("教务处"),
          QStringLiteral("财务处"), QStringLiteral("第 1 页 共 1 页")})
        QVERIFY2(page.contains(s), qPrintable(s));

    // A day nothing came: the header line only.
    r = runCli({QStringLiteral("slip"), QStringLiteral("--on"), QStringLiteral("2027-03-05")},
               dir());
    QCOMPARE(r.code, 0);
    QVERIFY(dataLines(r.out).isEmpty());
}

void TestCliSlip::slip_bothFileOptions_usageError()
{
    const auto r = runCli({QStringLiteral("slip"), QStringLiteral("--out"), QStringLiteral("a.csv"),
                           QStringLiteral("--pdf"), QStringLiteral("a.pdf")},
                          dir());
    QCOMPARE(r.code, 2);
}

QTEST_GUILESS_MAIN(TestCliSlip)
#include "tst_cli_slip.moc"
