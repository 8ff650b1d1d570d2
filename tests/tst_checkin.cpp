// Check-in of the issues of a year of orders on the demo catalogue: late
// issues, the claim slip, undo, and check-ins changed by another program.
#include "common/AppError.h"
#include "common/Clock.h"
#include "serials/CheckIn.h"
#include "serials/ClaimSlip.h"
#include "store/Connection.h"
#include "support/SerialsFixture.h"

#include <QSet>
#include <QtTest>
#include <map>

namespace {

const QString password = QStringLiteral("checkin-pw");

// Reduces issues to their keys, so two lists can be compared whatever their order. The result says
// nothing of copies or dates, which the tests check separately.
QSet<QString> keysOf(const std::vector<CheckIn::DueIssue>& issues)
{
    QSet<QString> keys;
    for (const auto& d : issues)
        keys.insert(d.key().text());
    return keys;
}

// The grace the test expects, from the 刊期 text itself; an estimated date gets the longest.
int graceDays(const QString& frequency, bool estimated)
{
    if (estimated)
        return 30;
    static const QStringList frequent{QStringLiteral("日刊"), QStringLiteral("周刊"),
                                      QStringLiteral("周二刊"), QStringLiteral("周三刊")};
    return frequent.contains(frequency) ? 7 : 15;
}

} // namespace

class TestCheckIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void late_yearWithWithheldIssues_exactlyThoseOnTheirDays();
    void claims_afterClaiming_notRepeatedUnlessAsked();
    void undo_checkedInIssue_lateAgain();
    void markReceived_changedByAnotherProgram_refusedAndNothingWritten();
    void markReceived_moreCopiesThanMissing_refused();
    void markReceived_dayThatCannotBe_refusedNothingWritten_data();
    void markReceived_dayThatCannotBe_refusedNothingWritten();
    void markReceived_monthsBeforeItIsDue_refused();
    void claims_afterToday_refused();
    void cleanupTestCase() { Clock::reset(); }
    void log_freshFile_tablesMadeAtFirstCheckIn();
    void due_marksOnSomeSubscriptions_eachIssueItsOwn();

private:
    // Members are destroyed in reverse order, so the CheckIn goes before the connection it was
    // made on, and both go before the fixture with the file.
    std::unique_ptr<SerialsFixture> m_fixture;
    Connection m_db;
    std::unique_ptr<CheckIn> m_checkIn;
    QHash<QString, QString> m_frequencyOf; // catalogue 刊期 by kind and code
    // The issues expected to be late, collected in initTestCase. The partly received one is added
    // last.
    std::vector<CheckIn::DueIssue> m_withheld;
    CheckIn::DueIssue m_partial; // 1 copy of several checked in
};

void TestCheckIn::initTestCase()
{
    // Check-ins and claim slips are bounded by today: the tests' year is past.
    Clock::setFixed(QDateTime(QDate(2028, 3, 1), QTime(9, 0)));
    m_fixture = std::make_unique<SerialsFixture>(password);
    m_fixture->addOrders(200, 2027);
    m_db.open(m_fixture->dbPath(), password);
    m_checkIn = std::make_unique<CheckIn>(m_db, CheckIn::Grace{7, 15, 30});
    m_checkIn->reload();
    for (const SerialOrderRow& o : m_checkIn->orders())
        m_frequencyOf.insert(QString::number(o.kind) + o.code, o.frequency);

    const auto year = m_checkIn->due(QDate(2027, 12, 31));
    QVERIFY(year.size() > 5000);
    // Withhold a handful spread over the year and over the kinds of schedule:
    // every 2,000th issue, the last one, and the first estimated one.
    std::vector<CheckIn::DueIssue> received;
    for (size_t i = 0; i < year.size(); ++i) {
        const bool pick = i % 2000 == 1000 || i + 1 == year.size();
        if (pick)
            m_withheld.push_back(year[i]);
        else
            received.push_back(year[i]);
    }
    auto estimated = std::find_if(received.begin(), received.end(),
                                  [](const auto& d) { return d.issue.estimated; });
    QVERIFY(estimated != received.end());
    m_withheld.push_back(*estimated);
    received.erase(estimated);
    auto several = std::find_if(received.begin(), received.end(),
                                [](const auto& d) { return d.issue.copies >= 2; });
    QVERIFY(several != received.end());
    m_partial = *several;
    received.erase(several);
    QVERIFY(m_withheld.size() >= 5);

    // Every other issue comes on its expected day, all copies: one check-in a day.
    std::map<QDate, std::vector<CheckIn::DueIssue>> byDay;
    for (const auto& d : received)
        byDay[d.issue.expected].push_back(d);
    for (const auto& [day, issues] : byDay)
        m_checkIn->markReceived(issues, 0, day);
    m_checkIn->markReceived({m_partial}, 1, m_partial.issue.expected);
    m_partial.received = {1, m_partial.issue.expected};
    m_withheld.push_back(m_partial);
    m_checkIn->reload();
}

void TestCheckIn::late_yearWithWithheldIssues_exactlyThoseOnTheirDays()
{
    // Each withheld issue: on time up to its last day of grace, late the day after.
    QSet<QDate> days;
    for (const auto& w : m_withheld) {
        const int grace = graceDays(
            m_frequencyOf.value(QString::number(w.issue.kind) + w.issue.code), w.issue.estimated);
        QCOMPARE(m_checkIn->lateAfter(w.issue), w.issue.expected.addDays(grace));
        days << w.issue.expected.addDays(grace) << w.issue.expected.addDays(grace + 1);
    }
    for (int month = 1; month <= 12; ++month)
        days << QDate(2027, month, 20);
    days << QDate(2028, 2, 1);
    for (const QDate& asOf : days) {
        QSet<QString> expected;
        for (const auto& w : m_withheld) {
            const int grace =
                graceDays(m_frequencyOf.value(QString::number(w.issue.kind) + w.issue.code),
                          w.issue.estimated);
            if (asOf > w.issue.expected.addDays(grace))
                expected.insert(w.key().text());
        }
        const auto late = m_checkIn->late(asOf);
        QCOMPARE(keysOf(late), expected);
        for (const auto& d : late) {
            QCOMPARE(d.status, CheckIn::Status::Late);
            const bool isPartial = d.key().text() == m_partial.key().text();
            QCOMPARE(d.missingCopies(), isPartial ? m_partial.issue.copies - 1 : d.issue.copies);
        }
    }
}

void TestCheckIn::claims_afterClaiming_notRepeatedUnlessAsked()
{
    const QDate asOf(2028, 2, 1);
    // The flag tells whether issues already claimed are included. Nothing has been claimed yet, so
    // every withheld issue must be there.
    const auto slipIssues = m_checkIn->claims(asOf, false);
    QCOMPARE(keysOf(slipIssues), keysOf(m_withheld));
    const ClaimSlip slip(slipIssues);
    QCOMPARE(slip.rowCount(), int(m_withheld.size()));
    int missing = 0;
    for (int r = 0; r < slip.rowCount(); ++r) {
        missing += slip.value(r, QStringLiteral("缺份数")).toInt();
        QVERIFY(!slip.value(r, QStringLiteral("报刊名称")).toString().isEmpty());
        QVERIFY(slip.value(r, QStringLiteral("期次")).toInt() >= 1);
    }
    // Counted from the test's own record. An issue withheld whole adds all its copies; the partial
    // one adds one less, so 2 if 3 were ordered.
    int expectedMissing = 0;
    for (const auto& w : m_withheld)
        expectedMissing += w.issue.copies - w.received.copies;
    QCOMPARE(missing, expectedMissing);

    m_checkIn->markClaimed(slipIssues, QDate(2028, 2, 1));
    m_checkIn->reload(); // read back from the file
    QVERIFY(m_checkIn->claims(asOf, false).empty());
    const auto again = m_checkIn->claims(asOf, true);
    QCOMPARE(keysOf(again), keysOf(m_withheld));
    for (const auto& d : again)
        QCOMPARE(d.claimed, QDate(2028, 2, 1));
}

void TestCheckIn::undo_checkedInIssue_lateAgain()
{
    const QDate asOf(2027, 7, 1);
    auto due = m_checkIn->due(asOf);
    // An issue expected before 1 June is past even the 15 days of grace by 1 July: 31 May gives 15
    // June. Undoing its check-in must therefore make it late at once, not just waiting.
    auto it = std::find_if(due.begin(), due.end(), [](const auto& d) {
        return d.status == CheckIn::Status::Received && d.issue.expected < QDate(2027, 6, 1);
    });
    QVERIFY(it != due.end());
    const CheckIn::DueIssue undone = *it;
    QVERIFY(!keysOf(m_checkIn->late(asOf)).contains(undone.key().text()));
    m_checkIn->undo({undone});
    m_checkIn->reload();
    QVERIFY(keysOf(m_checkIn->late(asOf)).contains(undone.key().text()));
    // Checking it in again takes it off the list.
    auto late = m_checkIn->late(asOf);
    auto again = std::find_if(late.begin(), late.end(),
                              [&](const auto& d) { return d.key().text() == undone.key().text(); });
    // Also puts the shared file back as it was for the tests that follow, apart from the date of
    // receipt.
    m_checkIn->markReceived({*again}, 0, asOf);
    m_checkIn->reload();
    QVERIFY(!keysOf(m_checkIn->late(asOf)).contains(undone.key().text()));
}

void TestCheckIn::markReceived_changedByAnotherProgram_refusedAndNothingWritten()
{
    auto late = m_checkIn->late(QDate(2028, 2, 1));
    QVERIFY(late.size() >= 2);
    // These copies keep the received counts as they were before the other program's change, which
    // is what makes the second one out of date.
    const std::vector<CheckIn::DueIssue> seen{late[0], late[1]};
    // Another program checks in the second issue meanwhile.
    Connection other;
    other.open(m_fixture->dbPath(), password);
    CheckIn elsewhere(other, {});
    elsewhere.markReceived({late[1]}, 1, QDate(2028, 1, 5));

    // The second issue no longer has the received count that was seen, so the whole call is
    // refused, although the first issue on its own would have been accepted.
    QVERIFY_THROWS_EXCEPTION(AppError, m_checkIn->markReceived(seen, 1, QDate(2028, 1, 6)));
    m_checkIn->reload();
    // The first issue was not written either; the other program's mark stands.
    const auto after = m_checkIn->late(QDate(2028, 2, 1));
    auto first = std::find_if(after.begin(), after.end(), [&](const auto& d) {
        return d.key().text() == seen[0].key().text();
    });
    QVERIFY(first != after.end());
    QCOMPARE(first->received.copies, seen[0].received.copies);
    elsewhere.reload();
    const auto there = elsewhere.due(QDate(2028, 2, 1));
    auto second = std::find_if(there.begin(), there.end(), [&](const auto& d) {
        return d.key().text() == seen[1].key().text();
    });
    // One more copy than was seen, whether the issue had none or was the partial one: the refused
    // call has neither added to the other mark nor replaced its date.
    QCOMPARE(second->received.copies, seen[1].received.copies + 1);
    QCOMPARE(second->received.date, QDate(2028, 1, 5));
    // Undoing a check-in another program has taken back meanwhile is refused too.
    elsewhere.undo({*second});
    // The issue passed in still carries the mark of 5 January, but the file no longer has it.
    QVERIFY_THROWS_EXCEPTION(AppError, m_checkIn->undo({*second}));
}

void TestCheckIn::markReceived_moreCopiesThanMissing_refused()
{
    // The test before this one changed the file through its own connection after this CheckIn last
    // read it.
    m_checkIn->reload();
    const auto late = m_checkIn->late(QDate(2028, 2, 1));
    QVERIFY(!late.empty());
    const CheckIn::DueIssue& d = late.front();
    // One copy above what is missing is the smallest number that must be refused. Of the numbers
    // below 1, the test uses -1 because 0 has a meaning of its own, all missing copies.
    QVERIFY_THROWS_EXCEPTION(
        AppError, m_checkIn->markReceived({d}, d.missingCopies() + 1, QDate(2028, 1, 2)));
    QVERIFY_THROWS_EXCEPTION(AppError, m_checkIn->markReceived({d}, -1, QDate(2028, 1, 2)));
    m_checkIn->reload();
    QCOMPARE(keysOf(m_checkIn->late(QDate(2028, 2, 1))), keysOf(late));
}

void TestCheckIn::log_freshFile_tablesMadeAtFirstCheckIn()
{
    SerialsFixture fresh(password);
    fresh.addOrders(3, 2027);
    {
        // The block closes the first connection, so the checks after it can only see what reached
        // the file.
        Connection db;
        db.open(fresh.dbPath(), password);
        CheckIn c(db, {});
        c.reload();
        const auto due = c.due(QDate(2027, 12, 31));
        QVERIFY(!due.empty());
        // Loading the orders and working out the due issues must not create the table; only the
        // check-in that follows does.
        QVERIFY(!db.tables().contains(QStringLiteral("IssueReceived")));
        c.markReceived({due.front()}, 0, QDate(2027, 1, 3));
    }
    Connection db;
    db.open(fresh.dbPath(), password);
    // The first check-in makes the claims table along with the receipts table, and the order,
    // customer and catalogue tables must still be there.
    for (const QString& t : {QStringLiteral("schema_version"), QStringLiteral("IssueReceived"),
                             QStringLiteral("IssueClaimed"), QStringLiteral("tOrder"),
                             QStringLiteral("KH"), QStringLiteral("POST")})
        QVERIFY2(db.tables().contains(t), qPrintable(t));
    CheckIn c(db, {});
    c.reload();
    QCOMPARE(c.due(QDate(2027, 12, 31)).front().status, CheckIn::Status::Received);
}

void TestCheckIn::markReceived_dayThatCannotBe_refusedNothingWritten_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("tomorrow") << QDate(2028, 3, 2) << "is after today (2028-03-01)"
                              << "晚于今天（2028-03-01），不能登记";
    QTest::newRow("last day of 9999") << QDate(9999, 12, 31) << "is after today"
                                      << "晚于今天";
    QTest::newRow("before the period") << QDate(2026, 12, 31) << "is before its order's period"
                                       << "早于订期";
}

void TestCheckIn::markReceived_dayThatCannotBe_refusedNothingWritten()
{
    QFETCH(QDate, day);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    m_checkIn->reload();
    const auto late = m_checkIn->late(QDate(2028, 2, 1));
    QVERIFY(!late.empty());
    try {
        m_checkIn->markReceived({late.front()}, 0, day);
        QFAIL("a check-in on a day that cannot be was taken");
    } catch (const CheckInRefused& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        QVERIFY2(e.shownText().contains(shown), qPrintable(e.shownText()));
    }
    m_checkIn->reload();
    QCOMPARE(keysOf(m_checkIn->late(QDate(2028, 2, 1))), keysOf(late));
    // Today itself is a day an issue may come.
    m_checkIn->markReceived({late.front()}, 0, Clock::today());
    m_checkIn->undo(m_checkIn->issuesOn(late.front().issue.code, late.front().issue.expected,
                                        late.front().issue.kind));
}

// An issue due in December does not come in March; an estimated day (from the
// prices) is bounded by its order's period alone.
void TestCheckIn::markReceived_monthsBeforeItIsDue_refused()
{
    m_checkIn->reload();
    const auto year = m_checkIn->due(QDate(2027, 12, 31));
    const auto found = std::find_if(year.begin(), year.end(), [](const auto& d) {
        return !d.issue.estimated && d.issue.expected.month() == 12;
    });
    QVERIFY(found != year.end());
    const ExpectedIssues::Issue issue = found->issue;
    const IssueLog::Received before = found->received;
    const auto fresh = [&] { return m_checkIn->issuesOn(issue.code, issue.expected, issue.kind); };
    // Missing for the test.
    if (found->received.copies > 0)
        m_checkIn->undo(fresh());
    try {
        m_checkIn->markReceived(fresh(), 0, QDate(2027, 3, 1));
        QFAIL("an issue of December was checked in in March");
    } catch (const CheckInRefused& e) {
        QVERIFY2(e.message().contains(QStringLiteral("more than 31 days before it is due")),
                 qPrintable(e.message()));
        QVERIFY2(e.shownText().contains(QStringLiteral("比应到日期早 31 天以上")),
                 qPrintable(e.shownText()));
    }
    QCOMPARE(fresh().front().received.copies, 0);
    // A month early is still a day it may come.
    m_checkIn->markReceived(fresh(), 0, issue.expected.addDays(-31));
    m_checkIn->undo(fresh());
    // Back as it was for the tests after this one.
    if (before.copies > 0)
        m_checkIn->markReceived(fresh(), before.copies, before.date);
}

void TestCheckIn::claims_afterToday_refused()
{
    QVERIFY_THROWS_EXCEPTION(CheckInRefused, m_checkIn->claims(QDate(9999, 12, 31), true));
    QVERIFY_THROWS_EXCEPTION(CheckInRefused, m_checkIn->claims(QDate(2028, 3, 2), false));
    QVERIFY(!m_checkIn->claims(Clock::today(), true).empty());
}

// A file where most subscriptions have nothing in the log: the marks of the
// few that have land on their own issues and on no other.
void TestCheckIn::due_marksOnSomeSubscriptions_eachIssueItsOwn()
{
    SerialsFixture fixture(password);
    fixture.addOrders(30, 2027);
    Connection db;
    db.open(fixture.dbPath(), password);
    CheckIn checkIn(db, CheckIn::Grace{7, 15, 30});
    checkIn.reload();
    const QDate asOf(2027, 6, 30);
    const auto before = checkIn.due(asOf);
    QVERIFY(before.size() > 100);
    // One issue checked in, one of another subscription 不再催缺, a third's claimed.
    auto subscription = [](const CheckIn::DueIssue& d) {
        return IssueLog::Key{d.issue.code, d.issue.kind, d.issue.title, d.issue.period, {}}
            .subscriptionText();
    };
    std::vector<CheckIn::DueIssue> picked;
    for (const auto& d : before) {
        if (d.status != CheckIn::Status::Late ||
            std::any_of(picked.begin(), picked.end(),
                        [&](const auto& p) { return subscription(p) == subscription(d); }))
            continue;
        picked.push_back(d);
        if (picked.size() == 3)
            break;
    }
    QCOMPARE(picked.size(), size_t(3));
    checkIn.markReceived({picked[0]}, 0, picked[0].issue.expected);
    checkIn.markNotComing({picked[1]}, asOf);
    checkIn.markClaimed({picked[2]}, asOf);
    checkIn.reload();
    const auto after = checkIn.due(asOf);
    QCOMPARE(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        const QString key = after[i].key().text();
        QCOMPARE(key, before[i].key().text());
        if (key == picked[0].key().text()) {
            QCOMPARE(after[i].status, CheckIn::Status::Received);
            QCOMPARE(after[i].received.copies, picked[0].issue.copies);
        } else if (key == picked[1].key().text()) {
            QCOMPARE(after[i].status, CheckIn::Status::NotComing);
        } else if (key == picked[2].key().text()) {
            QCOMPARE(after[i].status, CheckIn::Status::Late);
            QCOMPARE(after[i].claimed, asOf);
        } else {
            QCOMPARE(after[i].status, before[i].status);
            QCOMPARE(after[i].received.copies, 0);
            QVERIFY(!after[i].claimed.isValid());
        }
    }
}

QTEST_GUILESS_MAIN(TestCheckIn)
#include "tst_checkin.moc"
