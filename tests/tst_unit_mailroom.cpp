// The unit's mail room: what the consolidated order brings is expected,
// checked in, claimed and shared out to the departments like the clerk's own
// orders; two departments that send the same bytes are two lists; the unit
// charges the prices the order list holds.
#include "catalogue/CatalogueLookup.h"
#include "orders/PeriodRules.h"
#include "serials/CheckIn.h"
#include "serials/DistributionSlip.h"
#include "serials/IssueCorrections.h"
#include "serials/UnitOrderRows.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/TestDatabase.h"
#include "unit/UnitCharge.h"
#include "unit/UnitIntake.h"
#include "unit/UnitOrder.h"
#include "unit/UnitStore.h"

#include "common/Clock.h"
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstring>

namespace {

// 2-2 a monthly, 1-1 a daily; 3-3 priced as the catalogues of 32-101 are.
const QStringList postRows = {
    QStringLiteral("1-1,人民日报,北京,综合,每日,1.00,30.00,360.00,,日刊,报纸,CN11-0001"),
    QStringLiteral("2-2,读者,兰州,文学,每月1日,8.00,8.00,96.00,,月刊,期刊,CN62-1001"),
    QStringLiteral("3-3,统计年鉴,北京,统计,每月1日,10231.5714285714,10231.5714285714,"
                   "122778.85714285714,,月刊,期刊,CN11-0003")};

constexpr int year = 2027;

UnitLine line(const QString& code, int copies, int start = 1, int end = 12)
{
    UnitLine l;
    l.kind = 0;
    l.code = code;
    l.name = QStringLiteral("名称") + code;
    l.copies = copies;
    l.period = PeriodRules::periodText(year, start, end);
    l.line = 1;
    return l;
}

UnitList list(const QString& department, std::vector<UnitLine> lines)
{
    UnitList l;
    l.department = department;
    l.kind = 0;
    l.lines = std::move(lines);
    l.fileName = department + QStringLiteral("（邮发报刊）.csv");
    l.size = 1;
    l.checksum = QCryptographicHash::hash(department.toUtf8(), QCryptographicHash::Sha256).toHex();
    return l;
}

class Fixture {
public:
    Fixture()
    {
        clerk.build(postRows);
        db.open(clerk.dbPath(), TestDatabase::password());
    }

    void add(const UnitList& l)
    {
        UnitStore store(db);
        store.add(l);
    }

    // An order as subscribing stores it: the catalogue row's code and title.
    void ownOrder(const QString& code, int copies, int start = 1, int end = 12)
    {
        const QString title = CatalogueLookup(db).find(0, code)->title;
        Statement s(db.handle(), QStringLiteral("INSERT INTO tOrder VALUES (?,?,?,?,?,?,?,?)"));
        s.bindAll({code, title, qint64(copies), qint64(0),
                   PeriodRules::periodText(year, start, end), 96.0, 8.0, 96.0 * copies});
        s.run();
    }

    QString raw(const QString& fileName, const QByteArray& bytes)
    {
        QString path = QDir(clerk.dir.path()).filePath(fileName);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    TestDatabase clerk;
    Connection db;
};

std::vector<CheckIn::DueIssue> ofCode(const std::vector<CheckIn::DueIssue>& all,
                                      const QString& code)
{
    std::vector<CheckIn::DueIssue> of;
    for (const CheckIn::DueIssue& d : all)
        if (d.issue.code == code)
            of.push_back(d);
    return of;
}

// "department copies note" per slip row.
QStringList slipRows(const DistributionSlip& slip)
{
    QStringList rows;
    for (const DistributionSlip::Row& r : slip.rows())
        rows << QStringLiteral("%1 %2 %3/%4 %5%6")
                    .arg(r.department, r.code)
                    .arg(r.number)
                    .arg(r.count)
                    .arg(r.copies)
                    .arg(r.note.contains(QStringLiteral("缺")) ? QStringLiteral(" short")
                                                               : QString());
    return rows;
}

// Two doubles equal bit for bit, as the order list's and the unit's amounts must be.
bool sameBits(double a, double b)
{
    quint64 x = 0;
    quint64 y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

} // namespace

class TestUnitMailRoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The year's issues are checked in on their days, never after today.
    void initTestCase() { Clock::setFixed(QDateTime(QDate(2028, 3, 31), QTime(12, 0))); }
    void cleanupTestCase() { Clock::reset(); }
    void expected_unitLinesOnly_issuesOfTheConsolidatedOrder();
    void expected_ownAndUnitLines_oneSubscriptionCopiesAdded();
    void lateAndClaims_unitLinesWithheldIssues_exactlyThose();
    void slip_dayOfCheckIn_departmentsCopies_data();
    void slip_dayOfCheckIn_departmentsCopies();
    void add_sameBytesForTwoDepartments_twoLists();
    void charge_catalogueRawPrice_chargedAtListedPrice_data();
    void charge_catalogueRawPrice_chargedAtListedPrice();
};

// A clerk's file with departments' lines and no orders of its own: the
// consolidated order's lines are what the mail room expects.
void TestUnitMailRoom::expected_unitLinesOnly_issuesOfTheConsolidatedOrder()
{
    Fixture f;
    f.add(list(QStringLiteral("教务处"), {line(QStringLiteral("2-2"), 2)}));
    f.add(list(QStringLiteral("财务处"),
               {line(QStringLiteral("2-2"), 1), line(QStringLiteral("1-1"), 1, 1, 3)}));

    const std::vector<SerialOrderRow> rows = UnitOrderRows::read(f.db);
    QCOMPARE(rows.size(), size_t(2));

    CheckIn checkIn(f.db, {});
    checkIn.reload();
    const std::vector<CheckIn::DueIssue> all = checkIn.due(QDate(year, 12, 31));
    const std::vector<CheckIn::DueIssue> monthly = ofCode(all, QStringLiteral("2-2"));
    QCOMPARE(monthly.size(), size_t(12));
    for (const CheckIn::DueIssue& d : monthly) {
        QCOMPARE(d.issue.copies, 3); // 2 + 1, one subscription
        QCOMPARE(d.issue.count, 12);
        QCOMPARE(d.issue.expected.day(), 1);
        QVERIFY(!d.issue.estimated);
    }
    QCOMPARE(monthly.front().issue.expected, QDate(year, 1, 1));
    // The daily for January to March: every day of the quarter, one copy.
    const std::vector<CheckIn::DueIssue> daily = ofCode(all, QStringLiteral("1-1"));
    QCOMPARE(daily.size(), size_t(QDate(year, 1, 1).daysTo(QDate(year, 3, 31)) + 1));
    QCOMPARE(daily.front().issue.copies, 1);

    // A file without any department's list adds nothing.
    Fixture plain;
    QVERIFY(UnitOrderRows::read(plain.db).empty());

    // The clerk's correction of a periodical's pattern holds for the unit's
    // lines as for the clerk's own orders: 读者 comes two days late.
    IssueCorrections::Pattern late;
    late.code = QStringLiteral("2-2");
    late.title = QStringLiteral("读者");
    late.offsetDays = 2;
    IssueCorrections(f.db).setPattern(late);
    checkIn.reload();
    const std::vector<CheckIn::DueIssue> moved =
        ofCode(checkIn.due(QDate(year, 12, 31)), QStringLiteral("2-2"));
    QCOMPARE(moved.size(), size_t(12));
    QCOMPARE(moved.front().issue.expected, QDate(year, 1, 3));
    QCOMPARE(moved.front().issue.copies, 3);
}

void TestUnitMailRoom::expected_ownAndUnitLines_oneSubscriptionCopiesAdded()
{
    Fixture f;
    f.ownOrder(QStringLiteral("2-2"), 1);
    f.add(list(QStringLiteral("教务处"), {line(QStringLiteral("2-2"), 2)}));
    // Another period of the same code is a subscription of its own.
    f.add(list(QStringLiteral("财务处"), {line(QStringLiteral("2-2"), 5, 7, 12)}));
    CheckIn checkIn(f.db, {});
    checkIn.reload();
    const std::vector<CheckIn::DueIssue> due =
        ofCode(checkIn.due(QDate(year, 12, 31)), QStringLiteral("2-2"));
    QCOMPARE(due.size(), size_t(12 + 6));
    int whole = 0;
    int secondHalf = 0;
    for (const CheckIn::DueIssue& d : due) {
        if (d.issue.period == PeriodRules::periodText(year, 1, 12)) {
            QCOMPARE(d.issue.copies, 3);
            ++whole;
        } else {
            QCOMPARE(d.issue.period, PeriodRules::periodText(year, 7, 12));
            QCOMPARE(d.issue.copies, 5);
            ++secondHalf;
        }
    }
    QCOMPARE(whole, 12);
    QCOMPARE(secondHalf, 6);
}

// A year of check-ins through the unit's lines with three issues withheld:
// exactly those are late and on the claim slip.
void TestUnitMailRoom::lateAndClaims_unitLinesWithheldIssues_exactlyThose()
{
    Fixture f;
    f.add(list(QStringLiteral("教务处"), {line(QStringLiteral("2-2"), 2)}));
    f.add(list(QStringLiteral("财务处"), {line(QStringLiteral("2-2"), 1)}));
    CheckIn checkIn(f.db, {});
    checkIn.reload();
    const QList<int> withheld = {3, 7, 11}; // months whose issue never came
    for (const CheckIn::DueIssue& d : checkIn.due(QDate(year, 12, 31))) {
        if (withheld.contains(d.issue.expected.month()))
            continue;
        const int copies = d.issue.expected.month() == 5 ? 2 : 0; // May: one copy short
        checkIn.markReceived({d}, copies, d.issue.expected.addDays(2));
    }
    checkIn.reload();
    QStringList late;
    for (const CheckIn::DueIssue& d : checkIn.late(QDate(year + 1, 1, 31)))
        late << QStringLiteral("%1 %2 %3")
                    .arg(d.issue.code)
                    .arg(d.issue.expected.month())
                    .arg(d.missingCopies());
    QCOMPARE(late, (QStringList{"2-2 3 3", "2-2 5 1", "2-2 7 3", "2-2 11 3"}));
    const std::vector<CheckIn::DueIssue> slip = checkIn.claims(QDate(year + 1, 1, 31), false);
    QCOMPARE(slip.size(), size_t(4));
    checkIn.markClaimed(slip, QDate(year + 1, 2, 1));
    QVERIFY(checkIn.claims(QDate(year + 1, 2, 28), false).empty());
}

void TestUnitMailRoom::slip_dayOfCheckIn_departmentsCopies_data()
{
    QTest::addColumn<int>("own");     // the clerk's own copies of 2-2
    QTest::addColumn<int>("copies");  // checked in (0: all)
    QTest::addColumn<int>("slipDay"); // day of March the slip is asked for
    QTest::addColumn<QStringList>("rows");
    // Checked in on 5 March.
    QTest::newRow("all copies came")
        << 0 << 0 << 5 << QStringList{"教务处 2-2 3/12 2", "财务处 2-2 3/12 1"};
    QTest::newRow("with the clerk's own order")
        << 1 << 0 << 5
        << QStringList{"教务处 2-2 3/12 2", "财务处 2-2 3/12 1", "本单位 2-2 3/12 1"};
    QTest::newRow("part came: departments by name first")
        << 1 << 2 << 5
        << QStringList{"教务处 2-2 3/12 2", "财务处 2-2 3/12 0 short", "本单位 2-2 3/12 0 short"};
    QTest::newRow("another day: nothing") << 0 << 0 << 6 << QStringList{};
}

void TestUnitMailRoom::slip_dayOfCheckIn_departmentsCopies()
{
    QFETCH(int, own);
    QFETCH(int, copies);
    QFETCH(int, slipDay);
    QFETCH(QStringList, rows);
    Fixture f;
    if (own > 0)
        f.ownOrder(QStringLiteral("2-2"), own);
    f.add(list(QStringLiteral("教务处"), {line(QStringLiteral("2-2"), 2)}));
    f.add(list(QStringLiteral("财务处"), {line(QStringLiteral("2-2"), 1)}));
    CheckIn checkIn(f.db, {});
    checkIn.reload();
    const std::vector<CheckIn::DueIssue> march =
        checkIn.issuesOn(QStringLiteral("2-2"), QDate(year, 3, 1));
    QCOMPARE(march.size(), size_t(1));
    checkIn.markReceived(march, copies, QDate(year, 3, 5));
    checkIn.reload();
    const DistributionSlip slip = DistributionSlip::of(f.db, checkIn, QDate(year, 3, slipDay));
    QCOMPARE(slipRows(slip), rows);
    if (!rows.isEmpty()) {
        // As the writers read it.
        QCOMPARE(slip.value(0, QStringLiteral("部门")).toString(), QStringLiteral("教务处"));
        QCOMPARE(slip.value(0, QStringLiteral("应到日期")).toString(),
                 QStringLiteral("2027-03-01"));
        QCOMPARE(slip.value(0, QStringLiteral("份数")).toLongLong(), 2);
        QCOMPARE(slip.fieldKind(QStringLiteral("份数")), FieldKind::Integer);
    }
}

// Two departments with the same lines export the same bytes: each file is its
// department's list, and the post office is sent both departments' copies.
void TestUnitMailRoom::add_sameBytesForTwoDepartments_twoLists()
{
    Fixture f;
    const QByteArray bytes = QStringLiteral("报刊代号,报刊名称,份数,订期,金额\n"
                                            "2-2,读者,1,2027.01.01-12.31,96\n")
                                 .toUtf8();
    const QString a = f.raw(QStringLiteral("教务处（邮发报刊）.csv"), bytes);
    const QString b = f.raw(QStringLiteral("财务处（邮发报刊）.csv"), bytes);
    const std::vector<UnitIntake::Report> first =
        UnitIntake::addFiles(f.db, {a, b}, TestDatabase::password());
    QCOMPARE(first.size(), size_t(2));
    QVERIFY2(first[0].ok && first[1].ok, qPrintable(first[1].message));
    QCOMPARE(first[1].message, QStringLiteral("部门“财务处”收取 1 行"));
    // The same file for the same department again changes nothing.
    const std::vector<UnitIntake::Report> again =
        UnitIntake::addFiles(f.db, {a}, TestDatabase::password());
    QCOMPARE(again[0].message, QStringLiteral("与部门“教务处”已收取的文件相同，未作改动"));
    // The same bytes under --name for a third department are its list too.
    const std::vector<UnitIntake::Report> named =
        UnitIntake::addFiles(f.db, {a}, TestDatabase::password(), QStringLiteral("团委"));
    QCOMPARE(named[0].message, QStringLiteral("部门“团委”收取 1 行"));

    const UnitStore store(f.db);
    QCOMPARE(store.departments().size(), size_t(3));
    const UnitOrder order = UnitOrder::of(store, CatalogueLookup(f.db));
    QCOMPARE(order.totalCopies(), qint64(3));
}

void TestUnitMailRoom::charge_catalogueRawPrice_chargedAtListedPrice_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("whole year, 1 copy") << 1 << 1 << 12;
    QTest::newRow("whole year, 7 copies") << 7 << 1 << 12;
    QTest::newRow("March to December, 3 copies") << 3 << 3 << 12;
}

// 122778.85714285714 in the catalogue is 122778.857142857 in an order (the
// order dialog's 15 significant digits); the unit charges the latter, bit for
// bit what subscribing and renewal charge.
void TestUnitMailRoom::charge_catalogueRawPrice_chargedAtListedPrice()
{
    QFETCH(int, copies);
    QFETCH(int, start);
    QFETCH(int, end);
    Fixture f;
    const CatalogueLookup catalogue(f.db);
    const CatalogueLookup::Entry* e = catalogue.find(0, QStringLiteral("3-3"));
    QVERIFY(e);
    QCOMPARE(e->annualPrice, 122778.85714285714);
    const QChar sep(QLatin1Char('.'));
    const double listedAnnual =
        PeriodRules::priceValue(PeriodRules::priceText(e->annualPrice, sep), sep);
    const double listedMonthly =
        PeriodRules::priceValue(PeriodRules::priceText(e->monthlyPrice, sep), sep);
    QCOMPARE(listedAnnual, 122778.857142857);
    const double expected = PeriodRules::amount(copies, start, end, listedAnnual, listedMonthly);
    const std::optional<double> charged =
        UnitCharge::catalogueAmount(copies, PeriodRules::periodText(year, start, end), *e);
    QVERIFY(charged);
    QVERIFY2(sameBits(*charged, expected),
             qPrintable(QString::number(*charged, 'g', 17) + QStringLiteral(" != ") +
                        QString::number(expected, 'g', 17)));
    // The consolidated order prices the line the same way.
    f.add(list(QStringLiteral("教务处"), {line(QStringLiteral("3-3"), copies, start, end)}));
    const UnitOrder order = UnitOrder::of(UnitStore(f.db), catalogue);
    QCOMPARE(order.sections().size(), size_t(1));
    const double amount = order.sections().front().lines.front().amount;
    QVERIFY(sameBits(amount, expected));
}

QTEST_GUILESS_MAIN(TestUnitMailRoom)
#include "tst_unit_mailroom.moc"
