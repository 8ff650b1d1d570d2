// vedosys-cli's mail-room commands end to end: expected, checkin, late and
// claims, run as child processes on a small database.
#include "catalogue/CatalogueBuilder.h"
#include "customer/CustomerRecord.h"
#include "store/Database.h"
#include "support/ChildRun.h"
#include "support/FileTargets.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// The working folder is the database's folder. The commands here are given no --folder, so that is
// where the program finds vedosys.gdb.
ChildRun::Result runCli(const QStringList& args, const QString& workDir)
{
    return ChildRun::run(QStringLiteral(VEDOSYS_CLI), args, workDir);
}

// A file that is absent gives an empty string, whose line count of 0 fails the comparisons below.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The code and expected date of each data line of the tab-separated output.
QStringList codesAndDates(const QString& out)
{
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList found;
    // Starts at 1 to pass over the column titles. The date is the fifth cell, so a row for 82-1
    // due on February 16 becomes "82-1 2027-02-16". value() gives an empty string for a short line
    // instead of reading out of range.
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        found << cells.value(0) + QLatin1Char(' ') + cells.value(4);
    }
    return found;
}

} // namespace

class TestCliSerials : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The children's today: check-ins and claims are bounded by it.
    void initTestCase() { qputenv("VEDOSYS_TODAY", "2027-12-31"); }
    void init();
    void expected_untilAndCode_listsScheduledDates();
    void expected_unreadablePublishDay_estimatedAndNamed();
    void late_afterCheckIn_exactlyTheMissingIssues();
    void checkin_partialCopies_stillLateWithCopiesReceived();
    void checkin_wrongLine_refused_data();
    void checkin_wrongLine_refused();
    void claims_csvThenAgain_notRepeatedUnlessAll();
    void claims_pdf_customerInHeader();
    void claims_noFileOption_usageError();
    void claims_fileSizeLimit_namesFileAndReasonClaimsNothing();
    void checkin_copies_sharedByTheOrdersOfTheCode();
    void late_asOf_checkInAfterTheDayNotCounted();
    void expected_orderTooShort_namedWithReason();
    void pattern_setListClear_datesFollow();
    void checkin_supplementAndNotComing();

private:
    void addOrder(const QString& code, const QString& title, int copies, const QString& period);
    std::unique_ptr<TestDatabase> m_t;
    QString dir() const { return m_t->dir.path(); }
};

// Qt Test calls this before each test function and each data row. The order matters: the catalogue
// files are written, the database is built from them, and then the orders are added.
void TestCliSerials::init()
{
    m_t = std::make_unique<TestDatabase>();
    // The three titles cover the schedules under test: a daily, a half-monthly with a readable
    // publishing day, and a monthly whose day "月初" cannot be read as a date and must be estimated.
    m_t->writeCsv(
        QStringLiteral("POST"),
        TestDatabase::header(0) +
            QStringLiteral("\n1-1,人民日报,北京,综合,每日,1.00,30,360,,日刊,报纸,CN 11-0065\n"
                           "82-1,读者,兰州,文学,每月1日,5.00,,120,,半月刊,期刊,CN 62-1118\n"
                           "9-9,生活月刊,上海,生活,月初,2.00,,24,,月刊,期刊,CN 31-0001\n"));
    // The other two catalogues have a header and no rows.
    m_t->writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
    m_t->writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
    CatalogueBuilder::build(m_t->csvDir(), m_t->dbPath(), ChildRun::iniPassword(), true);
    // A local object, so it is gone before a test starts the program on the same database.
    Database db;
    db.open(dir(), ChildRun::iniPassword());
    // The periods set the issue counts: 31 dailies in March, 24 half-monthlies in the year and 6
    // monthlies in half a year. Two copies of 1-1 allow a partial check-in, while one copy of 82-1
    // makes a check-in of two an error.
    const struct {
        const char* code;
        const char* title;
        int copies;
        const char* period;
    } orders[] = {{"1-1", "人民日报", 2, "2027.03.01-03.31"},
                  {"82-1", "读者", 1, "2027.01.01-12.31"},
                  {"9-9", "生活月刊", 1, "2027.01.01-06.30"}};
    for (const auto& o : orders) {
        // The fields are set between append() and post(), one record for each order.
        db.orders.append();
        db.orders.setField(QStringLiteral("报刊代号"), QString::fromUtf8(o.code));
        db.orders.setField(QStringLiteral("报刊名称"), QString::fromUtf8(o.title));
        db.orders.setField(QStringLiteral("份数"), o.copies);
        db.orders.setField(QStringLiteral("报刊类型"), 0);
        db.orders.setField(QStringLiteral("订期"), QString::fromUtf8(o.period));
        db.orders.post();
    }
}

void TestCliSerials::expected_untilAndCode_listsScheduledDates()
{
    const auto r =
        runCli({QStringLiteral("expected"), QStringLiteral("--code"), QStringLiteral("82-1"),
                QStringLiteral("--until"), QStringLiteral("2027-02-28")},
               dir());
    QCOMPARE(r.code, 0);
    // 120 / 5.00 = 24 issues a year, two a month, on the 1st and the 16th. The next one, March 1,
    // lies past --until.
    QCOMPARE(codesAndDates(r.out), (QStringList{"82-1 2027-01-01", "82-1 2027-01-16",
                                                "82-1 2027-02-01", "82-1 2027-02-16"}));
    // February 16 is the fourth of 24 issues, for one copy, and 否 says the date is not an
    // estimate.
    QVERIFY(r.out.contains(QStringLiteral("\t2027-02-16\t4/24\t1\t否")));
    QVERIFY(r.err.isEmpty());
}

void TestCliSerials::expected_unreadablePublishDay_estimatedAndNamed()
{
    const auto r = runCli(
        {QStringLiteral("expected"), QStringLiteral("--code"), QStringLiteral("9-9")}, dir());
    QCOMPARE(r.code, 0);
    // A 月刊 whose day is not read: one issue at the end of each month of January-June
    // (not the prices' count).
    QCOMPARE(codesAndDates(r.out),
             (QStringList{"9-9 2027-01-31", "9-9 2027-02-28", "9-9 2027-03-31", "9-9 2027-04-30",
                          "9-9 2027-05-31", "9-9 2027-06-30"}));
    QCOMPARE(r.out.count(QStringLiteral("\t是\n")), 6);
    QVERIFY2(r.err.contains(QStringLiteral("9-9")) &&
                 r.err.contains(QStringLiteral("出版日期 '月初'")),
             qPrintable(r.err));
}

void TestCliSerials::late_afterCheckIn_exactlyTheMissingIssues()
{
    auto r =
        runCli({QStringLiteral("checkin"), QStringLiteral("82-1"), QStringLiteral("2027-01-01"),
                QStringLiteral("--on"), QStringLiteral("2027-01-03")},
               dir());
    QCOMPARE(r.code, 0);
    r = runCli({QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-02-20")},
               dir());
    QCOMPARE(r.code, 0);
    // Grace 15 days: 82-1 of Jan 16 and Feb 1; the estimated 9-9 of Jan 31 has 30 days.
    QCOMPARE(codesAndDates(r.out), (QStringList{"82-1 2027-01-16", "82-1 2027-02-01"}));
    // The last day of grace is not late yet.
    r = runCli({QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-02-16")},
               dir());
    QCOMPARE(codesAndDates(r.out), (QStringList{"82-1 2027-01-16"}));
    r = runCli({QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-03-03")},
               dir());
    QCOMPARE(codesAndDates(r.out),
             (QStringList{"82-1 2027-01-16", "82-1 2027-02-01", "9-9 2027-01-31"}));
}

void TestCliSerials::checkin_partialCopies_stillLateWithCopiesReceived()
{
    // One of the two ordered copies arrives, so the issue counts as received in part and must stay
    // on the late list.
    auto r = runCli({QStringLiteral("checkin"), QStringLiteral("1-1"), QStringLiteral("2027-03-01"),
                     QStringLiteral("--copies"), QStringLiteral("1"), QStringLiteral("--on"),
                     QStringLiteral("2027-03-01")},
                    dir());
    QCOMPARE(r.code, 0);
    r = runCli({QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-03-10")},
               dir());
    QCOMPARE(r.code, 0);
    // Daily, grace 7: only the issues of Mar 1 and Mar 2 are late on Mar 10 (besides 82-1 and 9-9).
    const QStringList late = codesAndDates(r.out).filter(QStringLiteral("1-1 "));
    // March 2 + 7 = March 9 is past on March 10, while March 3 + 7 is that very day. The space in
    // the filter is needed: "82-1 2027-01-16" contains "1-1" inside its date.
    QCOMPARE(late, (QStringList{"1-1 2027-03-01", "1-1 2027-03-02"}));
    // The row keeps the order's two copies, the one received and the day it came, and ends with
    // one of two.
    QVERIFY(r.out.contains(QStringLiteral("\t2027-03-01\t1/31\t2\t否\t1\t2027-03-01\t缺期 1/2\n")));
}

void TestCliSerials::checkin_wrongLine_refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("noIssueThatDay") << QStringList{"checkin", "82-1", "2027-01-02"} << 1;
    QTest::newRow("unknownCode") << QStringList{"checkin", "7-7", "2027-01-01"} << 1;
    QTest::newRow("badDate") << QStringList{"checkin", "82-1", "2027-13-01"} << 2;
    QTest::newRow("missingDate") << QStringList{"checkin", "82-1"} << 2;
    QTest::newRow("zeroCopies") << QStringList{"checkin", "82-1", "2027-01-01", "--copies", "0"}
                                << 2;
    QTest::newRow("tooManyCopies")
        << QStringList{"checkin", "82-1", "2027-01-01", "--copies", "2"} << 1;
    QTest::newRow("lateBadDate") << QStringList{"late", "--as-of", "yesterday"} << 2;
    // Today is VEDOSYS_TODAY, 2027-12-31 (initTestCase).
    QTest::newRow("emptyCode") << QStringList{"checkin", "", "2027-01-01"} << 2;
    QTest::newRow("blankCode") << QStringList{"checkin", "  ", "2027-01-01"} << 2;
    QTest::newRow("onAfterToday") << QStringList{"checkin", "82-1", "2027-01-01", "--on",
                                                 "2028-01-01"}
                                  << 2;
    QTest::newRow("onLastDay") << QStringList{"checkin", "82-1", "2027-01-01", "--on", "9999-12-31"}
                               << 2;
    QTest::newRow("onBeforePeriod")
        << QStringList{"checkin", "82-1", "2027-01-01", "--on", "2026-12-31"} << 1;
    QTest::newRow("lateAfterToday") << QStringList{"late", "--as-of", "2028-01-01"} << 2;
    QTest::newRow("claimsAfterToday")
        << QStringList{"claims", "--out", "never.csv", "--as-of", "9999-12-31"} << 2;
}

void TestCliSerials::checkin_wrongLine_refused()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    const auto r = runCli(args, dir());
    QCOMPARE(r.code, code);
    QVERIFY(!r.err.isEmpty());
    // Nothing was checked in.
    const auto late = runCli(
        {QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-01-20")}, dir());
    // January 1 plus 15 days of grace is January 16, so on January 20 the issue is late unless a
    // refused command had recorded it after all.
    QVERIFY(codesAndDates(late.out).contains(QStringLiteral("82-1 2027-01-01")));
}

void TestCliSerials::claims_csvThenAgain_notRepeatedUnlessAll()
{
    const QString slip = QDir(dir()).filePath(QStringLiteral("slip.csv"));
    auto r = runCli({QStringLiteral("claims"), QStringLiteral("--out"), slip,
                     QStringLiteral("--as-of"), QStringLiteral("2027-03-05")},
                    dir());
    QCOMPARE(r.code, 0);
    const QString text = fileText(slip);
    QVERIFY2(text.contains(QStringLiteral("报刊代号,报刊名称,订期,应到日期,期次,缺份数")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("82-1,读者,2027.01.01-12.31,2027-01-01,1,1")));
    QVERIFY(text.contains(
        QStringLiteral("9-9,生活月刊,2027.01.01-06.30,2027-01-31,1,1,邮发报刊；估计日期")));
    QCOMPARE(text.count(QStringLiteral("\n")), 1 + 5 + 1); // title, 5 issues, footer

    const QString again = QDir(dir()).filePath(QStringLiteral("again.csv"));
    r = runCli({QStringLiteral("claims"), QStringLiteral("--out"), again, QStringLiteral("--as-of"),
                QStringLiteral("2027-03-05")},
               dir());
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("no issues to claim")));
    QVERIFY(!QFile::exists(again));
    r = runCli({QStringLiteral("claims"), QStringLiteral("--out"), again, QStringLiteral("--as-of"),
                QStringLiteral("2027-03-05"), QStringLiteral("--all")},
               dir());
    QCOMPARE(r.code, 0);
    QCOMPARE(fileText(again).count(QStringLiteral("\n")), 1 + 5 + 1);
    QVERIFY(fileText(again).contains(QStringLiteral("已催")));
}

void TestCliSerials::claims_pdf_customerInHeader()
{
    const QString pdf = QDir(dir()).filePath(QStringLiteral("slip.pdf"));
    auto r = runCli({QStringLiteral("claims"), QStringLiteral("--pdf"), pdf,
                     QStringLiteral("--as-of"), QStringLiteral("2027-03-05")},
                    dir());
    QCOMPARE(r.code, 1); // no customer record yet
    QVERIFY(r.err.contains(QStringLiteral("customer")));
    {
        Database db;
        db.open(dir(), ChildRun::iniPassword());
        CustomerRecord::save(db.customer, {QStringLiteral("第一中学"), QStringLiteral("西城区"),
                                           QStringLiteral("66001234")});
    }
    r = runCli({QStringLiteral("claims"), QStringLiteral("--pdf"), pdf, QStringLiteral("--as-of"),
                QStringLiteral("2027-03-05")},
               dir());
    QCOMPARE(r.code, 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(60000) || text.exitCode() != 0)
        QSKIP("pdftotext (poppler-utils) is not available");
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& s :
         {QStringLiteral("报刊催缺单"), QStringLiteral("第一中学"), QStringLiteral("66001234"),
          QStringLiteral("生活月刊"), QStringLiteral("2027-01-31")})
        QVERIFY2(page.contains(s), qPrintable(s));
}

void TestCliSerials::claims_noFileOption_usageError()
{
    const auto r = runCli({QStringLiteral("claims")}, dir());
    // Neither --out nor --pdf is given, which counts as a wrong command line, not as a failed run.
    QCOMPARE(r.code, 2);
}

void TestCliSerials::claims_fileSizeLimit_namesFileAndReasonClaimsNothing()
{
    const QString slip = QDir(dir()).filePath(QStringLiteral("slip.csv"));
    const QStringList args{QStringLiteral("claims"), QStringLiteral("--out"), slip,
                           QStringLiteral("--as-of"), QStringLiteral("2027-03-05")};
    // The slip is longer than 64 bytes.
    ChildRun::Result r = ChildRun::run(QStringLiteral(VEDOSYS_CLI), args, dir(),
                                       QProcessEnvironment::systemEnvironment(),
                                       FileTargets::childFileSizeLimit(64));
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("vedosys-cli: %1: Stream write error (").arg(slip)),
             qPrintable(r.err));
    QVERIFY(!QFile::exists(slip));
    // Nothing was marked claimed: the same slip is made in full without the limit.
    r = runCli(args, dir());
    QCOMPARE(r.code, 0);
    QCOMPARE(fileText(slip).count(QStringLiteral("\n")), 1 + 5 + 1);
}

void TestCliSerials::addOrder(const QString& code, const QString& title, int copies,
                              const QString& period)
{
    Database db;
    db.open(dir(), ChildRun::iniPassword());
    db.orders.append();
    db.orders.setField(QStringLiteral("报刊代号"), code);
    db.orders.setField(QStringLiteral("报刊名称"), title);
    db.orders.setField(QStringLiteral("份数"), copies);
    db.orders.setField(QStringLiteral("报刊类型"), 0);
    db.orders.setField(QStringLiteral("订期"), period);
    db.orders.post();
}

void TestCliSerials::checkin_copies_sharedByTheOrdersOfTheCode()
{
    // 82-1: 1 copy for the year, and 3 more for January-June: 4 due on Jan 1.
    addOrder(QStringLiteral("82-1"), QStringLiteral("读者"), 3, QStringLiteral("2027.01.01-06.30"));
    auto r = runCli({QStringLiteral("checkin"), QStringLiteral("82-1"),
                     QStringLiteral("2027-01-01"), QStringLiteral("--copies"), QStringLiteral("1"),
                     QStringLiteral("--on"), QStringLiteral("2027-01-02")},
                    dir());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.count(QStringLiteral("1 copies checked in")), 1);
    r = runCli({QStringLiteral("checkin"), QStringLiteral("82-1"), QStringLiteral("2027-01-01"),
                QStringLiteral("--copies"), QStringLiteral("4"), QStringLiteral("--on"),
                QStringLiteral("2027-01-02")},
               dir());
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("3 copies are missing, not 4")), qPrintable(r.err));
    r = runCli({QStringLiteral("checkin"), QStringLiteral("82-1"), QStringLiteral("2027-01-01"),
                QStringLiteral("--copies"), QStringLiteral("3"), QStringLiteral("--on"),
                QStringLiteral("2027-01-02")},
               dir());
    QCOMPARE(r.code, 0);
    r = runCli({QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-01-20")},
               dir());
    QVERIFY(!codesAndDates(r.out).contains(QStringLiteral("82-1 2027-01-01")));
}

void TestCliSerials::late_asOf_checkInAfterTheDayNotCounted()
{
    auto r =
        runCli({QStringLiteral("checkin"), QStringLiteral("82-1"), QStringLiteral("2027-01-01"),
                QStringLiteral("--on"), QStringLiteral("2027-02-10")},
               dir());
    QCOMPARE(r.code, 0);
    r = runCli({QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-02-05")},
               dir());
    QVERIFY(codesAndDates(r.out).contains(QStringLiteral("82-1 2027-01-01")));
    r = runCli({QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-02-11")},
               dir());
    QVERIFY(!codesAndDates(r.out).contains(QStringLiteral("82-1 2027-01-01")));
}

void TestCliSerials::expected_orderTooShort_namedWithReason()
{
    m_t->writeCsv(
        QStringLiteral("POST"),
        TestDatabase::header(0) +
            QStringLiteral("\n5-5,季刊学报,北京,学术,,10.00,,40,,季刊,期刊,CN 11-0005\n"));
    CatalogueBuilder::build(m_t->csvDir(), m_t->dbPath(), ChildRun::iniPassword(), true);
    addOrder(QStringLiteral("5-5"), QStringLiteral("季刊学报"), 1,
             QStringLiteral("2027.12.01-12.31"));
    const auto r = runCli({QStringLiteral("expected")}, dir());
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.contains(QStringLiteral("5-5")) &&
                 r.err.contains(QStringLiteral("no issues: the period is shorter than one issue")),
             qPrintable(r.err));
}

void TestCliSerials::pattern_setListClear_datesFollow()
{
    auto r = runCli({QStringLiteral("pattern"), QStringLiteral("9-9"), QStringLiteral("--days"),
                     QStringLiteral("每月8日"), QStringLiteral("--offset"), QStringLiteral("2")},
                    dir());
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(QStringLiteral("9-9\t生活月刊\t\t每月8日\t0\t2")), qPrintable(r.out));
    r = runCli({QStringLiteral("expected"), QStringLiteral("--code"), QStringLiteral("9-9")},
               dir());
    QCOMPARE(codesAndDates(r.out).first(), QStringLiteral("9-9 2027-01-10"));
    QCOMPARE(r.out.count(QStringLiteral("\t否\n")), 6);
    r = runCli({QStringLiteral("pattern")}, dir());
    QCOMPARE(r.out.count(QLatin1Char('\n')), 2);
    // Refused: a 刊期 the rules cannot read, and a code no order has without --title.
    r = runCli({QStringLiteral("pattern"), QStringLiteral("9-9"), QStringLiteral("--frequency"),
                QStringLiteral("偶尔")},
               dir());
    QCOMPARE(r.code, 2);
    r = runCli({QStringLiteral("pattern"), QStringLiteral("7-7"), QStringLiteral("--per-year"),
                QStringLiteral("10")},
               dir());
    QCOMPARE(r.code, 2);
    r = runCli({QStringLiteral("pattern"), QStringLiteral("9-9"), QStringLiteral("--clear")},
               dir());
    QCOMPARE(r.code, 0);
    r = runCli({QStringLiteral("expected"), QStringLiteral("--code"), QStringLiteral("9-9")},
               dir());
    QCOMPARE(codesAndDates(r.out).first(), QStringLiteral("9-9 2027-01-31"));
}

void TestCliSerials::checkin_supplementAndNotComing()
{
    auto r = runCli({QStringLiteral("checkin"), QStringLiteral("82-1"),
                     QStringLiteral("2027-01-20"), QStringLiteral("--supplement"),
                     QStringLiteral("--on"), QStringLiteral("2027-01-20")},
                    dir());
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(QStringLiteral("1 copies of a supplement checked in")),
             qPrintable(r.out));
    r = runCli({QStringLiteral("checkin"), QStringLiteral("82-1"), QStringLiteral("2027-01-01"),
                QStringLiteral("--not-coming"), QStringLiteral("--on"),
                QStringLiteral("2027-01-25")},
               dir());
    QCOMPARE(r.code, 0);
    r = runCli({QStringLiteral("late"), QStringLiteral("--as-of"), QStringLiteral("2027-02-20")},
               dir());
    QCOMPARE(codesAndDates(r.out), (QStringList{"82-1 2027-01-16", "82-1 2027-02-01"}));
    r = runCli({QStringLiteral("checkin"), QStringLiteral("82-1"), QStringLiteral("2027-01-16"),
                QStringLiteral("--combined"), QStringLiteral("--copies"), QStringLiteral("1")},
               dir());
    QCOMPARE(r.code, 2);
}

QTEST_GUILESS_MAIN(TestCliSerials)
#include "tst_cli_serials.moc"
