// The schedule and the check-in on a catalogue written as real ones are: few
// estimates from the prices, no issue late before it could have come, one
// schedule per edition of a shared code, copies shared by the orders of a
// code, a year of check-ins whose withheld issues are exactly the claims,
// and the clerk's corrections (patterns, 增刊, 合刊, 不再催缺).
#include "catalogue/CatalogueUpdate.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "serials/CheckIn.h"
#include "serials/ClaimSlip.h"
#include "serials/IssueCorrections.h"
#include "store/Connection.h"
#include "support/RealCatalogueFixture.h"

#include <QtTest>
#include <memory>

namespace {

QStringList keysOf(const std::vector<CheckIn::DueIssue>& issues)
{
    QStringList keys;
    for (const auto& d : issues)
        keys << d.key().text();
    keys.sort();
    return keys;
}

std::vector<CheckIn::DueIssue> ofTitle(const std::vector<CheckIn::DueIssue>& issues,
                                       const QString& title)
{
    std::vector<CheckIn::DueIssue> mine;
    for (const auto& d : issues) {
        if (d.issue.title == title && !d.isSupplement())
            mine.push_back(d);
    }
    return mine;
}

} // namespace

class TestRealCalendar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void expected_realSpellings_atMostFivePercentFromPrices();
    void late_17thJanuary_nothingThatCouldNotYetHaveCome();
    void expected_tooShortOrders_listedWithReason();
    void sharedCode_eachEditionItsOwnScheduleAndLine();
    void checkIn_copiesSharedByTheOrdersOfACode();
    void yearOfCheckIns_withheldIssuesExactlyOnTheSlip();
    void late_asOf_countsOnlyCheckInsByThatDay();
    void claimSlip_remark_kindAndNotesApart();
    void pattern_correctsDatesAndOutlivesCatalogueUpdate();
    void supplementAndCombined_checkedInAndTakenBack();
    void notComing_neverOnASlipAgain();
    void issueLog_earlierTables_upgradedWithTitles();

private:
    std::unique_ptr<RealCatalogueFixture> m_fixture; // built once
    std::unique_ptr<QTemporaryDir> m_dir;            // each test's copy of its file
    QString m_path;
    std::unique_ptr<Connection> m_db;
    std::unique_ptr<CheckIn> m_checkIn;
};

void TestRealCalendar::initTestCase()
{
    // A year of check-ins has come by then; no day asked for is after it.
    Clock::setFixed(QDateTime(QDate(2028, 6, 30), QTime(12, 0)));
    m_fixture = std::make_unique<RealCatalogueFixture>();
}

void TestRealCalendar::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = QDir(m_dir->path()).filePath(QStringLiteral("vedosys.gdb"));
    QVERIFY(QFile::copy(m_fixture->dbPath(), m_path));
    m_db = std::make_unique<Connection>();
    m_db->open(m_path, TestDatabase::password());
    m_checkIn = std::make_unique<CheckIn>(*m_db, CheckIn::Grace{7, 15, 30});
    m_checkIn->reload();
}

void TestRealCalendar::cleanup()
{
    m_checkIn.reset();
    m_db.reset();
    m_dir.reset();
}

void TestRealCalendar::expected_realSpellings_atMostFivePercentFromPrices()
{
    const auto all = ExpectedIssues::forOrders(m_checkIn->orders(), QDate());
    QVERIFY(all.size() > 3000);
    size_t fromPrice = 0;
    size_t exact = 0;
    for (const auto& i : all) {
        fromPrice += i.basis == ExpectedIssues::Basis::Price;
        exact += i.basis == ExpectedIssues::Basis::Exact;
    }
    QVERIFY2(fromPrice * 20 <= all.size(),
             qPrintable(QStringLiteral("%1 of %2 from the prices").arg(fromPrice).arg(all.size())));
    QVERIFY(exact > 0);
    // Every order of a 刊期 the rules read brings what its 刊期 says, not what the prices say.
    for (const SerialOrderRow& o : m_checkIn->orders()) {
        if (o.frequency != QStringLiteral("周刊") || o.period != QStringLiteral("2027.01.01-12.31"))
            continue;
        // 52 slices of a week without a day; every Friday of 2027 (53) with 周五.
        QCOMPARE(int(ExpectedIssues::forOrder(o).size()), o.publishDay.isEmpty() ? 52 : 53);
    }
}

void TestRealCalendar::late_17thJanuary_nothingThatCouldNotYetHaveCome()
{
    const QDate asOf(2027, 1, 17);
    const auto late = m_checkIn->late(asOf);
    QVERIFY(!late.empty()); // the exact dates of early January are late
    for (const auto& d : late) {
        const QString what =
            d.issue.code + QLatin1Char(' ') + d.issue.expected.toString(Qt::ISODate);
        QVERIFY2(!d.issue.estimated, qPrintable(what));
        QVERIFY2(m_checkIn->lateAfter(d.issue) < asOf, qPrintable(what));
        // A quarterly, half-yearly or yearly issue cannot have come by mid-January
        // unless the catalogue names a day in it.
        QVERIFY2(d.issue.expected <= QDate(2027, 1, 2) || d.issue.frequent, qPrintable(what));
    }
    // Nothing estimated is even due before the end of its first slice.
    for (const auto& d : m_checkIn->due(asOf)) {
        if (d.issue.estimated && !d.issue.frequent)
            QVERIFY2(d.issue.expected >= QDate(2027, 1, 10), qPrintable(d.issue.code));
    }
}

void TestRealCalendar::expected_tooShortOrders_listedWithReason()
{
    QStringList tooShort;
    for (const auto& u : ExpectedIssues::unknownValues(m_checkIn->orders())) {
        if (u.effect == ExpectedIssues::UnknownValue::Effect::TooShort)
            tooShort << u.code + QLatin1Char(' ') + u.value;
    }
    // Every order that brings nothing is listed, and only those.
    QStringList empty;
    QStringList shortPeriods;
    for (const SerialOrderRow& o : m_checkIn->orders()) {
        if (ExpectedIssues::forOrder(o).empty())
            empty << o.code + QLatin1Char(' ') + o.period;
        if (o.period == QStringLiteral("2027.12.01-12.31") ||
            o.period == QStringLiteral("2027.11.01-12.31"))
            shortPeriods << o.code + QLatin1Char(' ') + o.period;
    }
    tooShort.sort();
    empty.sort();
    QCOMPARE(tooShort, empty);
    QCOMPARE(shortPeriods.size(), 2); // a 季刊 for December, a 年刊 for November-December
    for (const QString& s : shortPeriods)
        QVERIFY2(tooShort.contains(s), qPrintable(s));
    QCOMPARE(ExpectedIssues::effectText(ExpectedIssues::UnknownValue::Effect::TooShort),
             QStringLiteral("订期不足一期，没有应到期次"));
}

void TestRealCalendar::sharedCode_eachEditionItsOwnScheduleAndLine()
{
    const auto due = m_checkIn->due(QDate(2027, 12, 31), RealCatalogueFixture::sharedCode());
    const auto monthly = ofTitle(due, RealCatalogueFixture::monthlyEdition());
    const auto bimonthly = ofTitle(due, RealCatalogueFixture::bimonthlyEdition());
    QCOMPARE(int(monthly.size()), 12);
    QCOMPARE(int(bimonthly.size()), 6);
    QCOMPARE(monthly.front().issue.expected, QDate(2027, 1, 10));
    QCOMPARE(bimonthly.front().issue.expected, QDate(2027, 1, 15));
    QCOMPARE(monthly.front().issue.copies, 1);
    QCOMPARE(bimonthly.front().issue.copies, 2);
    QVERIFY(!monthly.front().issue.estimated && !bimonthly.front().issue.estimated);
    // Checking in one edition leaves the other missing.
    m_checkIn->markReceived({monthly.front()}, 0, QDate(2027, 1, 11));
    m_checkIn->reload();
    const auto after = m_checkIn->due(QDate(2027, 1, 31), RealCatalogueFixture::sharedCode());
    QCOMPARE(ofTitle(after, RealCatalogueFixture::monthlyEdition()).front().status,
             CheckIn::Status::Received);
    QCOMPARE(ofTitle(after, RealCatalogueFixture::bimonthlyEdition()).front().received.copies, 0);
}

void TestRealCalendar::checkIn_copiesSharedByTheOrdersOfACode()
{
    const QString code = QStringLiteral("56-337");
    auto on = m_checkIn->issuesOn(code, QDate(2027, 1, 5));
    QCOMPARE(int(on.size()), 2); // the whole-year and the half-year order: 2 + 3 copies
    m_checkIn->markReceived(on, 1, QDate(2027, 1, 6));
    m_checkIn->reload();
    on = m_checkIn->issuesOn(code, QDate(2027, 1, 5));
    QCOMPARE(on[0].received.copies + on[1].received.copies, 1);
    try {
        m_checkIn->markReceived(on, 5, QDate(2027, 1, 7));
        QFAIL("more copies than are missing were taken");
    } catch (const AppError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("4 copies are missing, not 5")),
                 qPrintable(e.message()));
    }
    m_checkIn->markReceived(on, 4, QDate(2027, 1, 7));
    m_checkIn->reload();
    for (const auto& d : m_checkIn->issuesOn(code, QDate(2027, 1, 5)))
        QCOMPARE(d.status, CheckIn::Status::Received);
}

void TestRealCalendar::yearOfCheckIns_withheldIssuesExactlyOnTheSlip()
{
    const QDate yearEnd(2027, 12, 31);
    std::vector<CheckIn::DueIssue> arrived;
    std::vector<CheckIn::DueIssue> withheld;
    int n = 0;
    for (const auto& d : m_checkIn->due(yearEnd)) {
        if (d.issue.expected > QDate(2027, 11, 30))
            continue; // not late yet on the slip's day
        (++n % 41 == 0 ? withheld : arrived).push_back(d);
    }
    QVERIFY(withheld.size() >= 5);
    // Each came on its expected day or a few days after.
    std::map<QDate, std::vector<CheckIn::DueIssue>> byDay;
    for (const auto& d : arrived)
        byDay[d.issue.expected.addDays(d.issue.number % 4)].push_back(d);
    for (const auto& [day, issues] : byDay)
        m_checkIn->markReceived(issues, 0, day);
    m_checkIn->reload();
    const QDate slipDay(2028, 3, 1);
    const auto claims = m_checkIn->claims(slipDay, false);
    QStringList december;
    for (const auto& d : claims) {
        if (d.issue.expected <= QDate(2027, 11, 30))
            december << d.key().text();
    }
    december.sort();
    QCOMPARE(december, keysOf(withheld));
    const ClaimSlip slip(claims);
    QCOMPARE(slip.rowCount(), int(claims.size()));
}

void TestRealCalendar::late_asOf_countsOnlyCheckInsByThatDay()
{
    const auto on = m_checkIn->issuesOn(QStringLiteral("56-337"), QDate(2027, 1, 5));
    m_checkIn->markReceived(on, 0, QDate(2027, 2, 10));
    m_checkIn->reload();
    auto lateKeys = [&](const QDate& asOf) { return keysOf(m_checkIn->late(asOf)); };
    // Late on Feb 5: it came only on Feb 10.
    for (const auto& d : on) {
        QVERIFY(lateKeys(QDate(2027, 2, 5)).contains(d.key().text()));
        QVERIFY(!lateKeys(QDate(2027, 2, 20)).contains(d.key().text()));
    }
    // A claim made after the day does not count as of it either: late as of
    // Feb 5, they were not claimed yet.
    m_checkIn->markClaimed(on, QDate(2027, 2, 8));
    m_checkIn->reload();
    for (const auto& d : ofTitle(m_checkIn->late(QDate(2027, 2, 5)), QStringLiteral("语文学习")))
        QVERIFY(!d.claimed.isValid());
    // But a slip made now is not to claim them twice: only --all repeats them.
    QCOMPARE(int(ofTitle(m_checkIn->claims(QDate(2027, 2, 5), false), QStringLiteral("语文学习"))
                     .size()),
             0);
    QCOMPARE(
        int(ofTitle(m_checkIn->claims(QDate(2027, 2, 5), true), QStringLiteral("语文学习")).size()),
        2);
}

void TestRealCalendar::claimSlip_remark_kindAndNotesApart()
{
    auto late = m_checkIn->late(QDate(2028, 3, 1));
    auto estimated =
        std::find_if(late.begin(), late.end(), [](const auto& d) { return d.issue.estimated; });
    QVERIFY(estimated != late.end());
    m_checkIn->markClaimed({*estimated}, QDate(2028, 2, 1));
    m_checkIn->reload();
    const ClaimSlip slip(m_checkIn->claims(QDate(2028, 3, 1), true));
    QString remark;
    for (int r = 0; r < slip.rowCount(); ++r) {
        if (slip.issues()[size_t(r)].key().text() == estimated->key().text())
            remark = slip.value(r, QStringLiteral("备注")).toString();
    }
    QCOMPARE(remark, QStringLiteral("邮发报刊；估计日期；2028-02-01已催"));
}

void TestRealCalendar::pattern_correctsDatesAndOutlivesCatalogueUpdate()
{
    // A 双月 row without 出版日期: estimated at the ends of Feb, Apr, ...
    const auto& o = *std::find_if(
        m_checkIn->orders().begin(), m_checkIn->orders().end(), [](const SerialOrderRow& r) {
            return r.frequency == QStringLiteral("双月") && r.publishDay.isEmpty() &&
                   r.period == QStringLiteral("2027.01.01-12.31");
        });
    const QString code = o.code;
    const QString title = o.title;
    auto datesNow = [&] {
        m_checkIn->reload();
        QList<QDate> dates;
        for (const auto& d : m_checkIn->due(QDate(2027, 12, 31), code))
            dates << d.issue.expected;
        return dates;
    };
    QCOMPARE(datesNow().front(), QDate(2027, 2, 28));
    IssueCorrections corrections(*m_db);
    corrections.setPattern({code, title, QString(), QStringLiteral("双月10日"), 0, 0});
    QCOMPARE(datesNow(),
             (QList<QDate>{QDate(2027, 2, 10), QDate(2027, 4, 10), QDate(2027, 6, 10),
                           QDate(2027, 8, 10), QDate(2027, 10, 10), QDate(2027, 12, 10)}));
    corrections.setPattern({code, title, QString(), QStringLiteral("双月10日"), 0, 3});
    QCOMPARE(datesNow().front(), QDate(2027, 2, 13));
    corrections.setPattern({code, title, QString(), QString(), 10, 0});
    QCOMPARE(datesNow().size(), 10);
    QVERIFY(m_checkIn->due(QDate(2027, 12, 31), code).front().issue.estimated);

    // A catalogue update keeps the clerk's pattern.
    m_checkIn.reset();
    m_db.reset();
    CatalogueUpdate::run(m_path, TestDatabase::password(), m_fixture->t.csvDir(),
                         CatalogueBuilder::importOptions());
    m_db = std::make_unique<Connection>();
    m_db->open(m_path, TestDatabase::password());
    m_checkIn = std::make_unique<CheckIn>(*m_db, CheckIn::Grace{7, 15, 30});
    QCOMPARE(datesNow().size(), 10);
    QVERIFY(IssueCorrections(*m_db).clearPattern(code, title));
    QCOMPARE(datesNow().front(), QDate(2027, 2, 28));
}

void TestRealCalendar::supplementAndCombined_checkedInAndTakenBack()
{
    const QString code = RealCatalogueFixture::sharedCode();
    const auto added = m_checkIn->addSupplement(code, -1, RealCatalogueFixture::monthlyEdition(), 0,
                                                QDate(2027, 3, 20), QStringLiteral("增刊"));
    QCOMPARE(int(added.size()), 1);
    QCOMPARE(added.front().copies, 1);
    m_checkIn->reload();
    auto due = m_checkIn->due(QDate(2027, 3, 31), code);
    auto extra =
        std::find_if(due.begin(), due.end(), [](const auto& d) { return d.isSupplement(); });
    QVERIFY(extra != due.end());
    QCOMPARE(CheckIn::statusText(*extra), QStringLiteral("增刊"));
    QCOMPARE(extra->issue.expected, QDate(2027, 3, 20));
    QCOMPARE(int(m_checkIn->late(QDate(2027, 3, 31)).size()),
             int(m_checkIn->late(QDate(2027, 3, 31)).size())); // stable
    // A date outside every order's period is refused.
    QVERIFY_THROWS_EXCEPTION(
        AppError, m_checkIn->addSupplement(code, -1, QString(), 0, QDate(2028, 1, 5), QString()));

    // 合刊: the issue of Jul 10 came with that of Aug 10 as one.
    auto july = ofTitle(m_checkIn->issuesOn(code, QDate(2027, 7, 10)),
                        RealCatalogueFixture::monthlyEdition());
    QCOMPARE(int(july.size()), 1);
    m_checkIn->markCombined(july, QDate(2027, 7, 12));
    m_checkIn->reload();
    const auto august = ofTitle(m_checkIn->issuesOn(code, QDate(2027, 8, 10)),
                                RealCatalogueFixture::monthlyEdition());
    QCOMPARE(august.front().status, CheckIn::Status::Received);
    QCOMPARE(CheckIn::statusText(august.front()), QStringLiteral("已到（合刊）"));
    QVERIFY(!keysOf(m_checkIn->late(QDate(2027, 12, 1))).contains(august.front().key().text()));

    // Both taken back.
    due = m_checkIn->due(QDate(2027, 3, 31), code);
    extra = std::find_if(due.begin(), due.end(), [](const auto& d) { return d.isSupplement(); });
    m_checkIn->undo({*extra,
                     ofTitle(m_checkIn->issuesOn(code, QDate(2027, 7, 10)),
                             RealCatalogueFixture::monthlyEdition())
                         .front(),
                     august.front()});
    m_checkIn->reload();
    due = m_checkIn->due(QDate(2027, 3, 31), code);
    QVERIFY(std::none_of(due.begin(), due.end(), [](const auto& d) { return d.isSupplement(); }));
    QVERIFY(keysOf(m_checkIn->late(QDate(2027, 12, 1))).contains(august.front().key().text()));
}

void TestRealCalendar::notComing_neverOnASlipAgain()
{
    const QDate asOf(2027, 6, 1);
    const auto slip = m_checkIn->claims(asOf, false);
    QVERIFY(slip.size() >= 2);
    m_checkIn->markClaimed(slip, QDate(2027, 5, 20));
    m_checkIn->markNotComing({slip.front()}, QDate(2027, 5, 25));
    m_checkIn->reload();
    const QString gone = slip.front().key().text();
    QVERIFY(!keysOf(m_checkIn->claims(asOf, true)).contains(gone));
    QVERIFY(!keysOf(m_checkIn->late(QDate(2028, 1, 1))).contains(gone));
    QVERIFY(keysOf(m_checkIn->claims(asOf, true)).contains(slip.back().key().text()));
    const auto due = m_checkIn->due(asOf, slip.front().issue.code);
    const auto it =
        std::find_if(due.begin(), due.end(), [&](const auto& d) { return d.key().text() == gone; });
    QCOMPARE(CheckIn::statusText(*it), QStringLiteral("不再催缺"));
    m_checkIn->takeBackNotComing({*it});
    m_checkIn->reload();
    QVERIFY(keysOf(m_checkIn->claims(asOf, true)).contains(gone));
}

void TestRealCalendar::issueLog_earlierTables_upgradedWithTitles()
{
    // The log as the program wrote it before titles were kept.
    m_db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (\"part\" TEXT PRIMARY "
                              "KEY, \"version\" INTEGER NOT NULL)"));
    m_db->exec(QStringLiteral("INSERT OR REPLACE INTO schema_version VALUES ('serials', 1)"));
    m_db->exec(QStringLiteral(
        "CREATE TABLE IssueReceived (\"code\" TEXT NOT NULL, \"kind\" INTEGER NOT NULL, "
        "\"period\" TEXT NOT NULL, \"expected\" TEXT NOT NULL, \"copies\" INTEGER NOT NULL, "
        "\"received\" TEXT NOT NULL, PRIMARY KEY (\"code\", \"kind\", \"period\", \"expected\"))"));
    m_db->exec(QStringLiteral(
        "CREATE TABLE IssueClaimed (\"code\" TEXT NOT NULL, \"kind\" INTEGER NOT NULL, "
        "\"period\" TEXT NOT NULL, \"expected\" TEXT NOT NULL, \"claimed\" TEXT NOT NULL, "
        "PRIMARY KEY (\"code\", \"kind\", \"period\", \"expected\"))"));
    m_db->exec(QStringLiteral("INSERT INTO IssueReceived VALUES ('56-337', 0, "
                              "'2027.01.01-12.31', '2027-01-05', 2, '2027-01-06')"));
    m_checkIn->reload();
    const auto on = m_checkIn->issuesOn(QStringLiteral("56-337"), QDate(2027, 1, 5));
    const auto whole = std::find_if(on.begin(), on.end(), [](const auto& d) {
        return d.issue.period == QStringLiteral("2027.01.01-12.31");
    });
    QVERIFY(whole != on.end());
    QCOMPARE(whole->received.copies, 2);
    QCOMPARE(whole->status, CheckIn::Status::Received);
}

QTEST_GUILESS_MAIN(TestRealCalendar)
#include "tst_real_calendar.moc"
