// The issue schedule: dates from 刊期 and 出版日期, estimates from the prices,
// the period's span, subscriptions of several orders, the unknown values.
#include "serials/ExpectedIssues.h"
#include "serials/IssueRules.h"

#include <QtTest>

namespace {

// Builds a row from just the fields a case is about. A price left out stays an invalid QVariant,
// which is how the cases express an unknown price; a price of 0.0 is a different input. Two calls
// with the same code stand for two orders of one subscription.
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
    // Only the year is put in front, so entries must have two-digit months and days: "01-08" with
    // 2027 becomes "2027-01-08", the same form that datesOf() gets from Qt::ISODate.
    QStringList full;
    for (const QString& md : monthDays)
        full << QString::number(year) + QLatin1Char('-') + md;
    return full;
}

// Both ends are included, so February 2028 gives 29 texts; a start after the end gives an empty
// list.
QStringList everyDay(const QDate& from, const QDate& to)
{
    QStringList all;
    for (QDate d = from; d <= to; d = d.addDays(1))
        all << d.toString(Qt::ISODate);
    return all;
}

// Keeps the order in which the issues came, so comparing the result also catches a wrong sequence
// or a doubled date, not just a missing one.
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
    void forOrder_realSpellings_datesOrSliceEnds_data();
    void forOrder_realSpellings_datesOrSliceEnds();
    void forOrder_knownFrequency_countFromFrequencyNotPrices();
    void unknownValues_periodShorterThanOneIssue_listedWithReason();
    void forOrder_estimate_unknownDaily_countScaledToMonths();
    void forOrder_issues_numberedWithinPeriod();
    void span_periodTexts_firstAndLastDay_data();
    void span_periodTexts_firstAndLastDay();
    void forOrders_sameSubscription_copiesAddedAndCutAtUntil();
    void unknownValues_unreadableAndDisagreeing_listedWithCodes();
    void unknownValues_ordersSharingValues_eachListedAndPricesTold();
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
    // The flag is compared on each issue, as it is stored per issue and not per schedule. Rows
    // that expect no dates don't reach the comparison, so their estimated column has no effect.
    for (const auto& i : issues)
        QCOMPARE(i.estimated, estimated);
}

// 刊期 as real catalogues spell them, each with a 出版日期 that fits (exact
// dates), none, and one that does not (the count of 刊期, each issue on the
// last day of its slice); the prices say another count throughout.
void TestExpectedIssues::forOrder_realSpellings_datesOrSliceEnds_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("publishDay");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<int>("basis");
    QTest::addColumn<bool>("estimated");
    const int exact = int(ExpectedIssues::Basis::Exact);
    const int freq = int(ExpectedIssues::Basis::Frequency);
    const int price = int(ExpectedIssues::Basis::Price);
    const QString q1 = QStringLiteral("2027.01.01-03.31");
    const QString year = QStringLiteral("2027.01.01-12.31");
    const QString h1 = QStringLiteral("2027.01.01-06.30");
    const QString feb = QStringLiteral("2027.02.01-02.28");
    const QString jan = QStringLiteral("2027.01.01-01.31");
    const QStringList monthEnds = days(2027, {"01-31", "02-28", "03-31"});
    const QStringList quarterEnds = days(2027, {"03-31", "06-30", "09-30", "12-31"});
    const QStringList halfEnds = days(2027, {"06-30", "12-31"});
    const QStringList weekEnds = days(2027, {"01-07", "01-14", "01-21", "01-28"});

    QTest::newRow("月刊_fits") << "月刊"
                               << "每月10日" << q1 << days(2027, {"01-10", "02-10", "03-10"})
                               << exact << false;
    QTest::newRow("月刊_fullWidth")
        << "月刊"
        << "每月１０号" << q1 << days(2027, {"01-10", "02-10", "03-10"}) << exact << false;
    QTest::newRow("月_none") << "月"
                             << "" << q1 << monthEnds << freq << true;
    QTest::newRow("月刊_misfit") << "月刊"
                                 << "周三" << q1 << monthEnds << freq << true;
    QTest::newRow("月刊_下旬") << "月刊"
                               << "每月下旬" << q1 << monthEnds << exact << true;
    QTest::newRow("月刊_中旬") << "月刊"
                               << "中旬" << q1 << days(2027, {"01-20", "02-20", "03-20"}) << exact
                               << true;
    QTest::newRow("双月_fits") << "双月"
                               << "单月15日" << h1 << days(2027, {"01-15", "03-15", "05-15"})
                               << exact << false;
    QTest::newRow("双月刊_even") << "双月刊"
                                 << "逢双月1日" << h1 << days(2027, {"02-01", "04-01", "06-01"})
                                 << exact << false;
    QTest::newRow("双月_none") << "双月"
                               << "" << h1 << days(2027, {"02-28", "04-30", "06-30"}) << freq
                               << true;
    QTest::newRow("双月_misfit") << "双月"
                                 << "每月上旬" << h1 << days(2027, {"02-28", "04-30", "06-30"})
                                 << freq << true;
    QTest::newRow("双月_fromMarch")
        << "双月"
        << ""
        << "2027.03.01-12.31" << days(2027, {"04-30", "06-30", "08-31", "10-31", "12-31"}) << freq
        << true;
    QTest::newRow("季刊_fits") << "季刊"
                               << "季末" << year << quarterEnds << exact << false;
    QTest::newRow("季_none") << "季"
                             << "" << year << quarterEnds << freq << true;
    QTest::newRow("季刊_months") << "季刊"
                                 << "3、6、9、12月" << year << quarterEnds << exact << true;
    QTest::newRow("季刊_misfit") << "季刊"
                                 << "周五" << year << quarterEnds << freq << true;
    QTest::newRow("半月_fits") << "半月"
                               << "每月1日、16日" << feb << days(2027, {"02-01", "02-16"}) << exact
                               << false;
    QTest::newRow("半月刊_none") << "半月刊"
                                 << "" << feb << days(2027, {"02-15", "02-28"}) << freq << true;
    QTest::newRow("半月_misfit") << "半月"
                                 << "季末" << feb << days(2027, {"02-15", "02-28"}) << freq << true;
    QTest::newRow("半年_fits") << "半年"
                               << "6月、12月" << year << halfEnds << exact << true;
    QTest::newRow("半年刊_none") << "半年刊"
                                 << "" << year << halfEnds << freq << true;
    QTest::newRow("半年_misfit") << "半年"
                                 << "每月1日" << year << halfEnds << freq << true;
    QTest::newRow("年刊_fits") << "年刊"
                               << "12月" << year << days(2027, {"12-31"}) << exact << true;
    QTest::newRow("年_none") << "年"
                             << "" << year << days(2027, {"12-31"}) << freq << true;
    QTest::newRow("年刊_misfit") << "年刊"
                                 << "周一" << year << days(2027, {"12-31"}) << freq << true;
    QTest::newRow("年刊_halfYear_none") << "年刊"
                                        << "" << h1 << QStringList() << freq << true;
    QTest::newRow("旬刊_fits") << "旬刊"
                               << "每月5日" << feb << days(2027, {"02-05", "02-15", "02-25"})
                               << exact << false;
    QTest::newRow("旬_threeDays") << "旬"
                                  << "每月1日、11日、21日" << feb
                                  << days(2027, {"02-01", "02-11", "02-21"}) << exact << false;
    QTest::newRow("旬刊_none") << "旬刊"
                               << "" << feb << days(2027, {"02-10", "02-20", "02-28"}) << freq
                               << true;
    QTest::newRow("周刊_fits") << "周刊"
                               << "周四" << jan << weekEnds << exact << false;
    QTest::newRow("周_none") << "周"
                             << "" << jan << weekEnds << freq << true;
    QTest::newRow("周刊_misfit") << "周刊"
                                 << "每月15日" << jan << weekEnds << freq << true;
    QTest::newRow("周二刊_twoDays") << "周二刊"
                                    << "周二、五" << jan
                                    << days(2027, {"01-01", "01-05", "01-08", "01-12", "01-15",
                                                   "01-19", "01-22", "01-26", "01-29"})
                                    << exact << false;
    QTest::newRow("周二刊_none") << "周二刊"
                                 << "" << jan
                                 << days(2027, {"01-04", "01-07", "01-11", "01-14", "01-18",
                                                "01-21", "01-25", "01-28"})
                                 << freq << true;
    QTest::newRow("双周_fits") << "双周"
                               << "周五" << jan << days(2027, {"01-01", "01-15", "01-29"}) << exact
                               << false;
    QTest::newRow("双周刊_none") << "双周刊"
                                 << "" << jan << days(2027, {"01-14", "01-28"}) << freq << true;
    QTest::newRow("四月一期_none")
        << "四月一期"
        << "" << year << days(2027, {"04-30", "08-31", "12-31"}) << freq << true;
    QTest::newRow("四月一期_fits")
        << "四月一期"
        << "4、8、12月" << year << days(2027, {"04-30", "08-31", "12-31"}) << exact << true;
    QStringList workdays; // Monday to Friday of February 2027
    for (QDate d(2027, 2, 1); d.month() == 2; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5)
            workdays << d.toString(Qt::ISODate);
    }
    const QStringList february = everyDay(QDate(2027, 2, 1), QDate(2027, 2, 28));
    QTest::newRow("日刊_weekdays") << "日刊"
                                   << "周一至周五" << feb << workdays << exact << false;
    QTest::newRow("每日_fits") << "每日"
                               << "每日" << feb << february << exact << false;
    QTest::newRow("日刊_misfit") << "日刊"
                                 << "月末" << feb << february << freq << true;
    QTest::newRow("周五刊_fits") << "周五刊"
                                 << "周一至五" << feb << workdays << exact << false;
    QTest::newRow("empty_daysAlone")
        << ""
        << "每月20日" << q1 << days(2027, {"01-20", "02-20", "03-20"}) << exact << false;
    QTest::newRow("empty_none_price")
        << ""
        << ""
        << "2027.01.01-02.28" << days(2027, {"01-30", "02-28"}) << price << true;
    QTest::newRow("不定期_price") << "不定期"
                                  << "季末"
                                  << "2027.01.01-02.28" << days(2027, {"01-30", "02-28"}) << price
                                  << true;
}

void TestExpectedIssues::forOrder_realSpellings_datesOrSliceEnds()
{
    QFETCH(QString, frequency);
    QFETCH(QString, publishDay);
    QFETCH(QString, period);
    QFETCH(QStringList, dates);
    QFETCH(int, basis);
    QFETCH(bool, estimated);
    // 全年价 ÷ 单价 = 12 a year, whatever the 刊期.
    const auto issues = ExpectedIssues::forOrder(order(frequency, publishDay, period, 2.0, 24.0));
    QCOMPARE(datesOf(issues), dates);
    for (const auto& i : issues) {
        QCOMPARE(int(i.basis), basis);
        QCOMPARE(i.estimated, estimated);
        QCOMPARE(i.count, int(dates.size()));
    }
}

void TestExpectedIssues::forOrder_knownFrequency_countFromFrequencyNotPrices()
{
    // A 周刊 at 1,320 a year and 4 an issue: 52, not 330.
    auto issues = ExpectedIssues::forOrder(order(QStringLiteral("周刊"), QStringLiteral("每月1日"),
                                                 QStringLiteral("2027.01.01-12.31"), 4.0, 1320.0));
    QCOMPARE(int(issues.size()), 52);
    QCOMPARE(issues.front().expected, QDate(2027, 1, 7));
    QVERIFY(issues.front().frequent);
    // A 半月刊 at 144 ÷ 5: 24, not 29.
    issues = ExpectedIssues::forOrder(order(QStringLiteral("半月刊"), QStringLiteral("周五"),
                                            QStringLiteral("2027.01.01-12.31"), 5.0, 144.0));
    QCOMPARE(int(issues.size()), 24);
    QCOMPARE(issues.back().expected, QDate(2027, 12, 31));
}

void TestExpectedIssues::unknownValues_periodShorterThanOneIssue_listedWithReason()
{
    const std::vector<SerialOrderRow> orders{
        order(QStringLiteral("季刊"), QString(), QStringLiteral("2027.12.01-12.31"), 10.0, 40.0,
              QStringLiteral("q")),
        order(QStringLiteral("年刊"), QString(), QStringLiteral("2027.11.01-12.31"), 30.0, 30.0,
              QStringLiteral("y")),
        order(QStringLiteral("月刊"), QStringLiteral("每月1日"), QStringLiteral("2027.12.01-12.31"),
              5.0, 60.0, QStringLiteral("m")),
    };
    QStringList found;
    for (const auto& u : ExpectedIssues::unknownValues(orders)) {
        if (u.effect == ExpectedIssues::UnknownValue::Effect::TooShort)
            found << u.code + QLatin1Char(':') + u.field + QLatin1Char('=') + u.value;
    }
    QCOMPARE(found, (QStringList{QStringLiteral("q:订期=2027.12.01-12.31"),
                                 QStringLiteral("y:订期=2027.11.01-12.31")}));
    QVERIFY(ExpectedIssues::forOrder(orders[0]).empty());
    QCOMPARE(int(ExpectedIssues::forOrder(orders[2]).size()), 1);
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

// Numbers count from the first issue inside the order's period, not from the start of the year:
// with a period from April, the issue of June 30 is number 1 of 3, although it is the second
// quarter's.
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

// A text that can't be read gives a span of two null dates and 0 months. The unreadable rows cover
// one cut short, one with letters for the year and an empty one.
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

// Two orders share code A, with 2 and 3 copies, and must come back as one run of issues with 5
// copies each. The end date itself still counts, so A's issue of March 1 is in.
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
    // The last entry is B's although A has a later date: the result is grouped by subscription and
    // isn't sorted by date across them.
    QCOMPARE(all.back().expected, QDate(2027, 2, 26));
    // The third argument narrows the result to one code.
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

// Orders of the same values are each listed, under their own code and title;
// orders differing only in a price or the clerk's count are told apart.
void TestExpectedIssues::unknownValues_ordersSharingValues_eachListedAndPricesTold()
{
    const QString year = QStringLiteral("2027.01.01-12.31");
    std::vector<SerialOrderRow> orders{
        order(QStringLiteral("不定期"), QString(), year, 5.0, 60.0, QStringLiteral("a")),
        order(QStringLiteral("不定期"), QString(), year, 5.0, 60.0, QStringLiteral("b")),
        order(QStringLiteral("不定期"), QString(), year, QVariant(), 60.0, QStringLiteral("c")),
        order(QStringLiteral("不定期"), QString(), year, 5.0, 60.0, QStringLiteral("d")),
        order(QStringLiteral("不定期"), QString(), year, 5.0, 60.0, QStringLiteral("e")),
    };
    orders[1].title = QStringLiteral("另一报");
    orders[3].offsetDays = 3;
    orders[4].perYear = 6; // the clerk's count: nothing to note
    QStringList found;
    for (const auto& u : ExpectedIssues::unknownValues(orders))
        found << u.code + QLatin1Char(' ') + u.title + QLatin1Char(':') + u.field +
                     QLatin1Char('=') + u.value + QLatin1Char(' ') +
                     ExpectedIssues::effectText(u.effect);
    const QString price =
        ExpectedIssues::effectText(ExpectedIssues::UnknownValue::Effect::FromPrice);
    const QString none = ExpectedIssues::effectText(ExpectedIssues::UnknownValue::Effect::NoIssues);
    QCOMPARE(found, (QStringList{
                        QStringLiteral("a 测试报:刊期=不定期 ") + price,
                        QStringLiteral("a 测试报:出版日期= ") + price,
                        QStringLiteral("b 另一报:刊期=不定期 ") + price,
                        QStringLiteral("b 另一报:出版日期= ") + price,
                        QStringLiteral("c 测试报:刊期=不定期 ") + price,
                        QStringLiteral("c 测试报:出版日期= ") + price,
                        QStringLiteral("c 测试报:单价=/60 ") + none,
                        QStringLiteral("d 测试报:刊期=不定期 ") + price,
                        QStringLiteral("d 测试报:出版日期= ") + price,
                    }));
}

QTEST_GUILESS_MAIN(TestExpectedIssues)
#include "tst_expected_issues.moc"
