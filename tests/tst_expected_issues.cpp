// The issue schedule: dates from 刊期 and 出版日期, estimates from the prices,
// the period's span, subscriptions of several orders, the unknown values.
#include "serials/ExpectedIssues.h"
#include "serials/IssueRules.h"

#include <QtTest>

namespace {

SerialOrderRow order(const QString& frequency, const QString& publishDay, const QString& period,
                     const QVariant& unit = QVariant(), const QVariant& annual = QVariant(),
                     const QString& code = QStringLiteral("1-1"), int copies = 1)
{
    SerialOrderRow o;
    o.code = code;
    o.title = QStringLiteral("测试报");
    o.period = period;
    o.copies = copies;
    o.inCatalogue = true;
    o.frequency = frequency;
    o.publishDay = publishDay;
    o.unitPrice = unit;
    o.annualPrice = annual;
    return o;
}

// "MM-dd" texts of the year for compact tables.
QStringList days(int year, const QStringList& monthDays)
{
    QStringList full;
    for (const QString& md : monthDays)
        full << QString::number(year) + QLatin1Char('-') + md;
    return full;
}

QStringList everyDay(const QDate& from, const QDate& to)
{
    QStringList all;
    for (QDate d = from; d <= to; d = d.addDays(1))
        all << d.toString(Qt::ISODate);
    return all;
}

QStringList datesOf(const std::vector<ExpectedIssues::Issue>& issues)
{
    QStringList dates;
    for (const auto& i : issues)
        dates << i.expected.toString(Qt::ISODate);
    return dates;
}

} // namespace

class TestExpectedIssues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void forOrder_calendarCases_exactDates_data();
    void forOrder_calendarCases_exactDates();
    void forOrder_estimate_unknownDaily_countScaledToMonths();
    void forOrder_issues_numberedWithinPeriod();
    void span_periodTexts_firstAndLastDay_data();
    void span_periodTexts_firstAndLastDay();
    void forOrders_sameSubscription_copiesAddedAndCutAtUntil();
    void unknownValues_unreadableAndDisagreeing_listedWithCodes();
};

void TestExpectedIssues::forOrder_calendarCases_exactDates_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("publishDay");
    QTest::addColumn<QString>("period");
    QTest::addColumn<double>("unit");
    QTest::addColumn<double>("annual");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<bool>("estimated");

    QTest::newRow("weekly_friday")
        << "周刊"
        << "周五"
        << "2027.01.01-01.31" << 1.0 << 52.0
        << days(2027, {"01-01", "01-08", "01-15", "01-22", "01-29"}) << false;
    QTest::newRow("weekly_monthDay_estimated")
        << "周刊"
        << "每月15日"
        << "2027.01.01-01.31" << 1.0 << 52.0 << days(2027, {"01-07", "01-14", "01-21", "01-28"})
        << true;
    QTest::newRow("twiceWeekly_monday_monThu")
        << "周二刊"
        << "周一"
        << "2027.03.01-03.31" << 1.0 << 104.0
        << days(2027,
                {"03-01", "03-04", "03-08", "03-11", "03-15", "03-18", "03-22", "03-25", "03-29"})
        << false;
    QTest::newRow("twiceWeekly_everyDay_estimated")
        << "周二刊"
        << "每日"
        << "2027.01.01-01.31" << 1.0 << 104.0
        << days(2027, {"01-04", "01-07", "01-11", "01-14", "01-18", "01-21", "01-25", "01-28"})
        << true;
    QTest::newRow("thriceWeekly_friday_wrapsToTuesday")
        << "周三刊"
        << "周五"
        << "2027.03.01-03.31" << 1.0 << 156.0
        << days(2027, {"03-02", "03-05", "03-07", "03-09", "03-12", "03-14", "03-16", "03-19",
                       "03-21", "03-23", "03-26", "03-28", "03-30"})
        << false;
    QTest::newRow("daily_leapFebruary") << "日刊"
                                        << "每日"
                                        << "2028.02.01-02.29" << 1.0 << 360.0
                                        << everyDay(QDate(2028, 2, 1), QDate(2028, 2, 29)) << false;
    QTest::newRow("tenDaily_first")
        << "旬刊"
        << "每月1日"
        << "2027.02.01-02.28" << 3.0 << 108.0 << days(2027, {"02-01", "02-11", "02-21"}) << false;
    QTest::newRow("tenDaily_15th_estimated")
        << "旬刊"
        << "每月15日"
        << "2027.02.01-02.28" << 3.0 << 108.0 << days(2027, {"02-10", "02-20", "02-28"}) << true;
    QTest::newRow("halfMonthly_first")
        << "半月刊"
        << "每月1日"
        << "2027.02.01-02.28" << 5.0 << 120.0 << days(2027, {"02-01", "02-16"}) << false;
    QTest::newRow("halfMonthly_15th_february")
        << "半月刊"
        << "每月15日"
        << "2027.02.01-02.28" << 5.0 << 120.0 << days(2027, {"02-15", "02-28"}) << false;
    QTest::newRow("halfMonthly_15th_leapFebruary")
        << "半月刊"
        << "每月15日"
        << "2028.02.01-02.28" << 5.0 << 120.0 << days(2028, {"02-15", "02-29"}) << false;
    QTest::newRow("halfMonthly_friday_estimated")
        << "半月刊"
        << "周五"
        << "2027.03.01-04.30" << 5.0 << 120.0 << days(2027, {"03-15", "03-31", "04-15", "04-30"})
        << true;
    QTest::newRow("monthly_15th") << "月刊"
                                  << "每月15日"
                                  << "2027.01.01-03.31" << 5.0 << 60.0
                                  << days(2027, {"01-15", "02-15", "03-15"}) << false;
    QTest::newRow("monthly_31st_shortMonths")
        << "月刊"
        << "每月31日"
        << "2027.01.01-04.30" << 5.0 << 60.0 << days(2027, {"01-31", "02-28", "03-31", "04-30"})
        << false;
    QTest::newRow("monthly_oneMonthOrder")
        << "月刊"
        << "每月1日"
        << "2027.06.01-06.30" << 5.0 << 60.0 << days(2027, {"06-01"}) << false;
    QTest::newRow("monthly_oddMonth_estimated")
        << "月刊"
        << "单月10日"
        << "2027.01.01-03.31" << 5.0 << 60.0 << days(2027, {"01-31", "02-28", "03-31"}) << true;
    QTest::newRow("biMonthly_oddMonth10th")
        << "双月刊"
        << "单月10日"
        << "2027.01.01-12.31" << 6.0 << 36.0
        << days(2027, {"01-10", "03-10", "05-10", "07-10", "09-10", "11-10"}) << false;
    QTest::newRow("biMonthly_periodFromFebruary")
        << "双月刊"
        << "单月10日"
        << "2027.02.01-06.30" << 6.0 << 36.0 << days(2027, {"03-10", "05-10"}) << false;
    QTest::newRow("biMonthly_evenMonth")
        << "双月刊"
        << "双月5日"
        << "2027.01.01-06.30" << 6.0 << 36.0 << days(2027, {"02-05", "04-05", "06-05"}) << false;
    QTest::newRow("quarterly_wholeYear")
        << "季刊"
        << "季末"
        << "2027.01.01-12.31" << 10.0 << 40.0 << days(2027, {"03-31", "06-30", "09-30", "12-31"})
        << false;
    QTest::newRow("quarterly_periodEndingNovember")
        << "季刊"
        << "季末"
        << "2027.01.01-11.30" << 10.0 << 40.0 << days(2027, {"03-31", "06-30", "09-30"}) << false;
    QTest::newRow("quarterly_periodAcrossQuarterEnd")
        << "季刊"
        << "季末"
        << "2027.03.01-04.30" << 10.0 << 40.0 << days(2027, {"03-31"}) << false;
    QTest::newRow("quarterly_monthDay_estimated")
        << "季刊"
        << "每月1日"
        << "2027.05.01-10.31" << 10.0 << 40.0 << days(2027, {"09-30"}) << true;
    QTest::newRow("unknownFrequency_estimated")
        << "不定期"
        << "每月1日"
        << "2027.01.01-02.28" << 2.0 << 24.0 << days(2027, {"01-30", "02-28"}) << true;
    QTest::newRow("unknownFrequency_noPrice_none")
        << "不定期"
        << "每月1日"
        << "2027.01.01-02.28" << 0.0 << 24.0 << QStringList() << true;
    QTest::newRow("badPeriod_none") << "月刊"
                                    << "每月1日"
                                    << "2027.13.01-12.31" << 5.0 << 60.0 << QStringList() << false;
    QTest::newRow("reversedPeriod_none")
        << "月刊"
        << "每月1日"
        << "2027.05.01-03.31" << 5.0 << 60.0 << QStringList() << false;
}

void TestExpectedIssues::forOrder_calendarCases_exactDates()
{
    QFETCH(QString, frequency);
    QFETCH(QString, publishDay);
    QFETCH(QString, period);
    QFETCH(double, unit);
    QFETCH(double, annual);
    QFETCH(QStringList, dates);
    QFETCH(bool, estimated);

    const auto issues =
        ExpectedIssues::forOrder(order(frequency, publishDay, period, unit, annual));
    QCOMPARE(datesOf(issues), dates);
    for (const auto& i : issues)
        QCOMPARE(i.estimated, estimated);
}

void TestExpectedIssues::forOrder_estimate_unknownDaily_countScaledToMonths()
{
    // A 日刊 whose day does not fit: one a day, whatever the prices say (360 a year).
    const auto issues =
        ExpectedIssues::forOrder(order(QStringLiteral("日刊"), QStringLiteral("周一"),
                                       QStringLiteral("2027.01.01-01.31"), 1.0, 360.0));
    QCOMPARE(int(issues.size()), 31);
    QVERIFY(issues.front().estimated);
    for (size_t i = 1; i < issues.size(); ++i)
        QVERIFY(issues[i - 1].expected < issues[i].expected);
    QVERIFY(issues.back().expected <= QDate(2027, 1, 31));
    // A price that says more issues than days gives one a day at most.
    const auto capped =
        ExpectedIssues::forOrder(order(QStringLiteral("日刊"), QStringLiteral("周一"),
                                       QStringLiteral("2027.02.01-02.28"), 0.01, 360.0));
    QCOMPARE(int(capped.size()), 28);
}

void TestExpectedIssues::forOrder_issues_numberedWithinPeriod()
{
    const auto issues = ExpectedIssues::forOrder(
        order(QStringLiteral("季刊"), QStringLiteral("季末"), QStringLiteral("2027.04.01-12.31"),
              10.0, 40.0, QStringLiteral("8-8"), 3));
    QCOMPARE(int(issues.size()), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(issues[size_t(i)].number, i + 1);
        QCOMPARE(issues[size_t(i)].count, 3);
        QCOMPARE(issues[size_t(i)].copies, 3);
        QCOMPARE(issues[size_t(i)].code, QStringLiteral("8-8"));
        QVERIFY(!issues[size_t(i)].frequent);
    }
}

void TestExpectedIssues::span_periodTexts_firstAndLastDay_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("months");
    QTest::newRow("wholeYear") << "2027.01.01-12.31" << QDate(2027, 1, 1) << QDate(2027, 12, 31)
                               << 12;
    // The stored text says 02.28 in every year; a leap year's period still ends on the 29th.
    QTest::newRow("leapFebruary") << "2028.02.01-02.28" << QDate(2028, 2, 1) << QDate(2028, 2, 29)
                                  << 1;
    QTest::newRow("short") << "2027.01.01-0" << QDate() << QDate() << 0;
    QTest::newRow("notANumber") << "abcd.01.01-12.31" << QDate() << QDate() << 0;
    QTest::newRow("empty") << "" << QDate() << QDate() << 0;
}

void TestExpectedIssues::span_periodTexts_firstAndLastDay()
{
    QFETCH(QString, period);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, months);
    const ExpectedIssues::Span s = ExpectedIssues::span(period);
    QCOMPARE(s.first, first);
    QCOMPARE(s.last, last);
    QCOMPARE(s.months, months);
}

void TestExpectedIssues::forOrders_sameSubscription_copiesAddedAndCutAtUntil()
{
    std::vector<SerialOrderRow> orders{
        order(QStringLiteral("月刊"), QStringLiteral("每月1日"), QStringLiteral("2027.01.01-12.31"),
              5.0, 60.0, QStringLiteral("A"), 2),
        order(QStringLiteral("周刊"), QStringLiteral("周五"), QStringLiteral("2027.01.01-12.31"),
              1.0, 52.0, QStringLiteral("B"), 1),
        order(QStringLiteral("月刊"), QStringLiteral("每月1日"), QStringLiteral("2027.01.01-12.31"),
              5.0, 60.0, QStringLiteral("A"), 3),
    };
    const auto all = ExpectedIssues::forOrders(orders, QDate(2027, 3, 1));
    // A: Jan 1, Feb 1, Mar 1 with 5 copies; B: the Fridays up to Feb 26.
    QCOMPARE(int(all.size()), 3 + 9);
    QCOMPARE(all[0].code, QStringLiteral("A"));
    QCOMPARE(all[0].copies, 5);
    QCOMPARE(all[2].expected, QDate(2027, 3, 1));
    QCOMPARE(all.back().expected, QDate(2027, 2, 26));
    const auto onlyB = ExpectedIssues::forOrders(orders, QDate(2027, 1, 31), QStringLiteral("B"));
    QCOMPARE(datesOf(onlyB), days(2027, {"01-01", "01-08", "01-15", "01-22", "01-29"}));
    QVERIFY(onlyB.front().frequent);
}

void TestExpectedIssues::unknownValues_unreadableAndDisagreeing_listedWithCodes()
{
    std::vector<SerialOrderRow> orders{
        order(QStringLiteral("月刊"), QStringLiteral("每月1日"), QStringLiteral("2027.01.01-12.31"),
              5.0, 60.0, QStringLiteral("ok")),
        order(QStringLiteral("不定期"), QStringLiteral("每月1日"),
              QStringLiteral("2027.01.01-12.31"), 5.0, 60.0, QStringLiteral("freq")),
        order(QStringLiteral("月刊"), QStringLiteral("月初"), QStringLiteral("2027.01.01-12.31"),
              5.0, 60.0, QStringLiteral("day")),
        order(QStringLiteral("月刊"), QStringLiteral("周五"), QStringLiteral("2027.01.01-12.31"),
              QVariant(), 60.0, QStringLiteral("mix")),
        order(QStringLiteral("月刊"), QStringLiteral("每月1日"), QStringLiteral("2027.00.01-12.31"),
              5.0, 60.0, QStringLiteral("period")),
    };
    SerialOrderRow gone = order(QString(), QString(), QStringLiteral("2027.01.01-12.31"));
    gone.code = QStringLiteral("gone");
    gone.inCatalogue = false;
    orders.push_back(gone);

    QStringList found;
    for (const auto& u : ExpectedIssues::unknownValues(orders))
        found << u.code + QLatin1Char(':') + u.field + QLatin1Char('=') + u.value;
    QCOMPARE(found, (QStringList{
                        QStringLiteral("freq:刊期=不定期"),
                        QStringLiteral("day:出版日期=月初"),
                        QStringLiteral("mix:刊期/出版日期=月刊/周五"),
                        QStringLiteral("period:订期=2027.00.01-12.31"),
                        QStringLiteral("gone:报刊代号=gone"),
                    }));
}

QTEST_GUILESS_MAIN(TestExpectedIssues)
#include "tst_expected_issues.moc"
