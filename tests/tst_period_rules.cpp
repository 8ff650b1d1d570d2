/*
 * Pins down the subscription period and price rules in PeriodRules: which year and months can be
 * ordered, how a period is written and read back, what an order costs, and how prices turn into
 * text and back. Nearly every test is a table of inputs and expected results filled by a _data
 * function, which Qt Test runs before the function of the same name, calling the latter once per
 * row. The functions under test are called directly with plain values, so the tests share no state
 * and can run in any order.
 */
#include "common/AppError.h"
#include "orders/PeriodRules.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace PeriodRules;

// Qt Test pairs slots by name: a table function must be called exactly like its test plus "_data",
// or the test runs without its rows.
class TstPeriodRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startMonths_today_followDeadline_data();
    void startMonths_today_followDeadline();
    void periodText_yearAndMonths_fixedLayout_data();
    void periodText_yearAndMonths_fixedLayout();
    void periodMonths_text_readByFixedPositions_data();
    void periodMonths_text_readByFixedPositions();
    void lastDay_everyMonth_fromTable();
    void amount_pricesAndMonths_exactOrderOfOperations_data();
    void amount_pricesAndMonths_exactOrderOfOperations();
    void amount_notFinite_refused_data();
    void amount_notFinite_refused();
    void wholeYear_kindAndMonths_onlyKindOneRestricted_data();
    void wholeYear_kindAndMonths_onlyKindOneRestricted();
    void priceText_value_roundTrips_data();
    void priceText_value_roundTrips();
    void priceValue_notANumber_throws();
};

void TstPeriodRules::startMonths_today_followDeadline_data()
{
    // Values are streamed in the order of the columns and must have their types. QFETCH later
    // looks them up by name, so a renamed column needs the same change in the test function.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("earliest"); // 0: none

    // Up to the end of August the current year is ordered, starting next month at the earliest: 15
    // March gives 4. From 1 September the year moves on to the next one and no earliest month
    // applies.
    QTest::newRow("31 Aug 2011") << QDate(2011, 8, 31) << 2011 << 9;
    QTest::newRow("1 Sep 2011") << QDate(2011, 9, 1) << 2012 << 0;
    QTest::newRow("1 Jan 2012") << QDate(2012, 1, 1) << 2012 << 2;
    QTest::newRow("15 Mar 2012") << QDate(2012, 3, 15) << 2012 << 4;
    QTest::newRow("31 Dec 2012") << QDate(2012, 12, 31) << 2013 << 0;
}

void TstPeriodRules::startMonths_today_followDeadline()
{
    QFETCH(QDate, today);
    QFETCH(int, year);
    QFETCH(int, earliest);

    QCOMPARE(subscriptionYear(today), year);
    // The table writes "none" as 0, while the functions return an empty optional, so 0 is
    // translated before comparing.
    const std::optional<int> expected = earliest ? std::optional<int>(earliest) : std::nullopt;
    QCOMPARE(earliestStartMonth(today), expected);
    QCOMPARE(defaultStartMonth(today), expected);
}

void TstPeriodRules::periodText_yearAndMonths_fixedLayout_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole year") << 2011 << 3 << 12 << "2011.03.01-12.31";
    // The end day depends on the month alone: February ends on 28 even in 2012, a leap year.
    QTest::newRow("february of a leap year") << 2012 << 1 << 2 << "2012.01.01-02.28";
    QTest::newRow("single month") << 2012 << 5 << 5 << "2012.05.01-05.31";
    QTest::newRow("two digit months") << 2012 << 10 << 11 << "2012.10.01-11.30";
}

void TstPeriodRules::periodText_yearAndMonths_fixedLayout()
{
    QFETCH(int, year);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);

    QCOMPARE(periodText(year, start, end), text);
    // The layout is 16 characters long whatever the months, because single-digit months are padded
    // with a zero. periodMonths() reads by position and relies on this.
    QCOMPARE(text.size(), 16);
}

void TstPeriodRules::periodMonths_text_readByFixedPositions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    // Counting from 0, the start month sits at positions 5 and 6 and the end month at 11 and 12.
    // One leading zero is dropped, so "03" gives "3".
    QTest::newRow("march to december") << "2012.03.01-12.31"
                                       << "3"
                                       << "12";
    QTest::newRow("october to november") << "2012.10.01-11.30"
                                         << "10"
                                         << "11";
    QTest::newRow("january alone") << "2012.01.01-01.31"
                                   << "1"
                                   << "1";
    // Text that stops early gives whatever is left at those positions: "-09" still yields 9, "-1"
    // yields 1, and nothing after the dash yields an empty end.
    QTest::newRow("cut after end month") << "2012.04.01-09"
                                         << "4"
                                         << "9";
    QTest::newRow("cut inside end month") << "2012.04.01-1"
                                          << "4"
                                          << "1";
    QTest::newRow("cut before end month") << "2012.04.01-"
                                          << "4"
                                          << "";
    // A lone "0" is dropped as a leading zero, leaving an empty start month and not "0".
    QTest::newRow("cut after start zero") << "2012.0"
                                          << ""
                                          << "";
    QTest::newRow("cut inside start month") << "2012.1"
                                            << "1"
                                            << "";
    QTest::newRow("year only") << "2012"
                               << ""
                               << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // The characters are not checked for being digits: "ab" comes back unchanged and "0x" loses
    // only its zero. A caller that needs a number has to test for one.
    QTest::newRow("letters at month positions") << "2012.ab.01-0x.31"
                                                << "ab"
                                                << "x";
}

void TstPeriodRules::periodMonths_text_readByFixedPositions()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, end);

    const PeriodMonths months = periodMonths(text);
    QCOMPARE(months.start, start);
    QCOMPARE(months.end, end);
}

void TstPeriodRules::lastDay_everyMonth_fromTable()
{
    const QStringList expected = {"31", "28", "31", "30", "31", "30",
                                  "31", "31", "30", "31", "30", "31"};
    // Months count from 1 and the list from 0, hence month - 1. lastDay() is given no year, so
    // February has a single answer, 28.
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(lastDay(month), expected.at(month - 1));
}

void TstPeriodRules::amount_pricesAndMonths_exactOrderOfOperations_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<double>("annual");
    QTest::addColumn<double>("monthly");
    QTest::addColumn<double>("amount");

    // A period from 1 to 12 costs copies times the annual price, 2 * 180 = 360, even though a
    // monthly price is given.
    QTest::newRow("whole year ignores monthly price") << 2 << 1 << 12 << 180.0 << 15.0 << 360.0;
    // For part of a year a positive monthly price decides: July to December is 12 - 7 + 1 = 6
    // months, and 6 * 16 = 96.
    QTest::newRow("monthly price") << 1 << 7 << 12 << 180.0 << 16.0 << 96.0;
    // Without a monthly price a twelfth of the annual price is charged per month: 180 / 12 * 6 =
    // 90.
    QTest::newRow("no monthly price") << 1 << 7 << 12 << 180.0 << 0.0 << 90.0;
    QTest::newRow("annual over twelve") << 3 << 4 << 6 << 120.0 << 0.0 << 90.0;
    QTest::newRow("both prices zero") << 5 << 2 << 9 << 0.0 << 0.0 << 0.0;
    // Only a price above zero counts as a monthly price. -4 falls back to the annual one and gives
    // 90, not -24.
    QTest::newRow("negative monthly counts as none") << 1 << 7 << 12 << 180.0 << -4.0 << 90.0;
    // (1 * (10 / 12)) * 7 is 5.833333333333334; 10 * 7 / 12 would be ...333.
    QTest::newRow("annual: divide first") << 1 << 6 << 12 << 10.0 << 0.0 << 5.833333333333334;
    // (3 * 0.1) * 5 is 1.5000000000000002; 3 * (0.1 * 5) would be 1.5.
    QTest::newRow("monthly: copies first") << 3 << 4 << 8 << 100.0 << 0.1 << 1.5000000000000002;
    QTest::newRow("unrounded") << 1 << 1 << 12 << 0.1 << 0.0 << 0.1;
}

void TstPeriodRules::amount_pricesAndMonths_exactOrderOfOperations()
{
    QFETCH(int, copies);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(double, annual);
    QFETCH(double, monthly);
    QFETCH(double, amount);

    // Bitwise equality, not fuzzy comparison: the amount is stored as computed.
    const double actual = PeriodRules::amount(copies, start, end, annual, monthly);
    // QCOMPARE treats nearly equal doubles as equal and would hide a changed order of operations.
    // On failure 17 digits are printed, enough to tell any two doubles apart.
    QVERIFY2(actual == amount, qPrintable(QString::number(actual, 'g', 17)));
}

void TstPeriodRules::amount_notFinite_refused_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<double>("annual");
    QTest::addColumn<double>("monthly");

    const double inf = std::numeric_limits<double>::infinity();
    // Finite prices can still overflow: a double ends near 1.8e308, so 2 * 1e308 becomes infinite,
    // as does 1e308 times six months. The result has to be checked, not just the inputs.
    QTest::newRow("1e308 times two copies") << 2 << 1 << 12 << 1e308 << 0.0;
    QTest::newRow("monthly 1e308 times months") << 1 << 1 << 6 << 0.0 << 1e308;
    QTest::newRow("infinite annual") << 1 << 1 << 12 << inf << 0.0;
    // NaN survives the division by 12 and the multiplications, and compares false with everything,
    // so a mere upper limit on the amount would not catch it.
    QTest::newRow("nan annual, part year") << 1 << 3 << 12 << std::nan("") << 0.0;
}

void TstPeriodRules::amount_notFinite_refused()
{
    QFETCH(int, copies);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(double, annual);
    QFETCH(double, monthly);

    // Returning any amount at all is a failure. The refusal must be an AppError with exactly this
    // message.
    try {
        const double a = PeriodRules::amount(copies, start, end, annual, monthly);
        QFAIL(qPrintable(QStringLiteral("amount %1 not refused").arg(a)));
    } catch (const AppError& e) {
        QCOMPARE(e.message(), PeriodRules::AmountNotFiniteMessage);
    }
    // The largest price allowed, by the most copies, is still an amount.
    QVERIFY(std::isfinite(PeriodRules::amount(2147483647, 1, 12, 1e9, 0)));
}

void TstPeriodRules::wholeYear_kindAndMonths_onlyKindOneRestricted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("allowed");

    // Kind 1 is accepted only from month 1 to month 12, and a period short at either end is turned
    // down. Kinds 0 and 2 may cover part of a year.
    QTest::newRow("kind 1 whole year") << 1 << 1 << 12 << true;
    QTest::newRow("kind 1 from february") << 1 << 2 << 12 << false;
    QTest::newRow("kind 1 to november") << 1 << 1 << 11 << false;
    QTest::newRow("kind 0 part year") << 0 << 2 << 3 << true;
    QTest::newRow("kind 2 part year") << 2 << 2 << 3 << true;
}

void TstPeriodRules::wholeYear_kindAndMonths_onlyKindOneRestricted()
{
    QFETCH(int, kind);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, allowed);

    QCOMPARE(wholeYearAllowed(kind, start, end), allowed);
}

void TstPeriodRules::priceText_value_roundTrips_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("back");

    // No trailing zeros or separator are written for whole values, so 180.0 becomes "180".
    QTest::newRow("whole") << 180.0 << QChar('.') << "180" << 180.0;
    QTest::newRow("fraction") << 15.5 << QChar('.') << "15.5" << 15.5;
    QTest::newRow("zero") << 0.0 << QChar('.') << "0" << 0.0;
    QTest::newRow("comma separator") << 15.5 << QChar(',') << "15,5" << 15.5;
    // 15 significant digits: the stored price is the catalogue value rounded.
    QTest::newRow("rounded to 15 digits") << 0.1 + 0.2 << QChar('.') << "0.3" << 0.3;
}

void TstPeriodRules::priceText_value_roundTrips()
{
    QFETCH(double, price);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(double, back);

    QCOMPARE(priceText(price, separator), text);
    // Compared with `back` and not with the original price, since the text keeps only 15 digits:
    // 0.1 + 0.2 is 0.30000000000000004 but returns as exactly 0.3.
    QVERIFY(priceValue(text, separator) == back);
}

void TstPeriodRules::priceValue_notANumber_throws()
{
    QVERIFY_THROWS_EXCEPTION(AppError, priceValue(QStringLiteral("abc"), QChar('.')));
    // With a comma separator a dot-free "1,5" is 1.5, never 15.
    QVERIFY(priceValue(QStringLiteral("1,5"), QChar(',')) == 1.5);
    // The separator passed in is the only one accepted. With a dot expected, the comma is an error
    // and is not skipped as a thousands mark, which would turn 1,5 into 15.
    QVERIFY_THROWS_EXCEPTION(AppError, priceValue(QStringLiteral("1,5"), QChar('.')));
}

QTEST_GUILESS_MAIN(TstPeriodRules)
#include "tst_period_rules.moc"
