/*
 * Feeds typed digits to the completion functions and compares the validity flag, the composed text
 * and the numeric value that come back. The larger tests read their cases from tables. Today and
 * now are passed in as arguments, so the machine's clock has no influence. Expected dates and
 * times are converted with dateValue and timeValue, and the last test pins those two conversions
 * to known numbers.
 */
#include "editing/DateTimeCompletion.h"

#include <QtTest>

#include <limits>

// Completion of the digits typed into date and time fields, with a fixed
// "now": 9 March 2026, 10:20:30.
class TestDateTimeCompletion : public QObject {
    Q_OBJECT

    const QDate today{2026, 3, 9};
    // The extra 500 milliseconds show whether a fraction of a second slips into a result: rows
    // that give back the current time expect the value of 10:20:30.
    const QTime now{10, 20, 30, 500};

private Q_SLOTS:
    // QtTest calls the slot named like the test plus _data first, then runs the test once for each
    // row, so the two names have to change together.
    void completeDate_digits_composedOrRefused_data();
    void completeDate_digits_composedOrRefused();
    void completeDate_otherSeparator_usesIt();
    void completeDate_yearOutsideField_refused_data();
    void completeDate_yearOutsideField_refused();
    void wholeDays_outside32Bits_zero();
    void completeTime_digits_composedOrRefused_data();
    void completeTime_digits_composedOrRefused();
    void dateValue_knownDays_countFrom1899();
};

void TestDateTimeCompletion::completeDate_digits_composedOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    QTest::newRow("empty is today") << "" << true << "09/03/2026" << QDate(2026, 3, 9);
    QTest::newRow("1 digit: day of this month") << "5" << true << "05/03/2026" << QDate(2026, 3, 5);
    QTest::newRow("2 digits") << "28" << true << "28/03/2026" << QDate(2026, 3, 28);
    QTest::newRow("3 digits: one-digit month")
        << "157" << true << "15/07/2026" << QDate(2026, 7, 15);
    QTest::newRow("4 digits: day and month")
        << "1506" << true << "15/06/2026" << QDate(2026, 6, 15);
    // Typed year digits replace the end of the current year: with 2026, a 7 gives 2027, 08 gives
    // 2008 and 789 gives 2789.
    QTest::newRow("5 digits: last year digit")
        << "15067" << true << "15/06/2027" << QDate(2027, 6, 15);
    QTest::newRow("6 digits: year of this century")
        << "150608" << true << "15/06/2008" << QDate(2008, 6, 15);
    QTest::newRow("7 digits") << "1506789" << true << "15/06/2789" << QDate(2789, 6, 15);
    QTest::newRow("8 digits") << "15061999" << true << "15/06/1999" << QDate(1999, 6, 15);
    QTest::newRow("9 digits: the last is dropped")
        << "150620301" << true << "15/06/2030" << QDate(2030, 6, 15);
    QTest::newRow("other characters ignored")
        << "15.06" << true << "15/06/2026" << QDate(2026, 6, 15);
    // A refused row expects the typed text back unchanged and today as the value.
    QTest::newRow("31 February refused") << "3102" << false << "3102" << QDate(2026, 3, 9);
    QTest::newRow("29 February of a common year") << "2902" << false << "2902" << QDate(2026, 3, 9);
    QTest::newRow("29 February of a leap year")
        << "290228" << true << "29/02/2028" << QDate(2028, 2, 29);
    QTest::newRow("day 0 refused") << "00" << false << "00" << QDate(2026, 3, 9);
    QTest::newRow("year 0 refused") << "01010000" << false << "01010000" << QDate(2026, 3, 9);
    // Nine digits pass with the surplus dropped, but eleven are refused although the first eight,
    // 01012020, would make a valid date.
    QTest::newRow("more than 10 digits never a date")
        << "01012020123" << false << "01012020123" << QDate(2026, 3, 9);
}

void TestDateTimeCompletion::completeDate_digits_composedOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    QFETCH(QDate, date);

    const DateCompletion r = DateTimeCompletion::completeDate(typed, QLatin1Char('/'), today);
    QCOMPARE(r.valid, valid);
    QCOMPARE(r.text, text);
    QCOMPARE(r.value, DateTimeCompletion::dateValue(date));
}

void TestDateTimeCompletion::completeDate_otherSeparator_usesIt()
{
    const DateCompletion r = DateTimeCompletion::completeDate("1506", QLatin1Char('.'), today);
    QVERIFY(r.valid);
    QCOMPARE(r.text, QStringLiteral("15.06.2026"));
}

void TestDateTimeCompletion::completeDate_yearOutsideField_refused_data()
{
    // A separator that is a digit splits a long run of digits into a day, a
    // month and a year of any length; only the field's four-digit years count.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("year");
    // With 0 as separator, 1506012345678 falls apart into 15, 6 and 12345678; in the next row
    // 15012012345 gives 15, 12 and 12345.
    QTest::newRow("eight-digit year") << "1506012345678" << QChar('0') << false << 0;
    QTest::newRow("five-digit year") << "15012012345" << QChar('0') << false << 0;
    QTest::newRow("year 9999 taken") << "28129999" << QChar('/') << true << 9999;
}

void TestDateTimeCompletion::completeDate_yearOutsideField_refused()
{
    QFETCH(QString, typed);
    QFETCH(QChar, separator);
    QFETCH(bool, valid);
    QFETCH(int, year);

    const DateCompletion r = DateTimeCompletion::completeDate(typed, separator, today);
    QCOMPARE(r.valid, valid);
    if (valid) {
        QCOMPARE(r.value, DateTimeCompletion::dateValue(QDate(year, 12, 28)));
    } else {
        QCOMPARE(r.text, typed);
        QCOMPARE(r.value, DateTimeCompletion::dateValue(today));
    }
}

void TestDateTimeCompletion::wholeDays_outside32Bits_zero()
{
    QCOMPARE(DateTimeCompletion::wholeDays(2958465.0), 2958465); // 31 December 9999
    QCOMPARE(DateTimeCompletion::wholeDays(-693593.0), -693593); // 1 January 1
    // 3.64848e9 is above 2147483647, the largest 32-bit int. Converting such a double, or
    // infinity, to int is undefined behaviour in C++, so the range has to be checked before the
    // cast.
    QCOMPARE(DateTimeCompletion::wholeDays(3.64848e9), 0);
    QCOMPARE(DateTimeCompletion::wholeDays(-3.64848e9), 0);
    QCOMPARE(DateTimeCompletion::wholeDays(std::numeric_limits<double>::infinity()), 0);
}

void TestDateTimeCompletion::completeTime_digits_composedOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");

    const QTime nowShown(10, 20, 30);
    QTest::newRow("s: empty is now") << "" << true << true << "10:20:30" << nowShown;
    // Parts that were not typed become zero here, where a date takes them from today: 9 is
    // 09:00:00. An empty text, in contrast, gives the current time.
    QTest::newRow("s: 9") << "9" << true << true << "09:00:00" << QTime(9, 0);
    QTest::newRow("s: 12") << "12" << true << true << "12:00:00" << QTime(12, 0);
    QTest::newRow("s: 123") << "123" << true << true << "12:03:00" << QTime(12, 3);
    QTest::newRow("s: 1234") << "1234" << true << true << "12:34:00" << QTime(12, 34);
    QTest::newRow("s: 12345") << "12345" << true << true << "12:34:05" << QTime(12, 34, 5);
    QTest::newRow("s: 8 digits, two dropped")
        << "12345678" << true << true << "12:34:56" << QTime(12, 34, 56);
    QTest::newRow("s: 235959") << "235959" << true << true << "23:59:59" << QTime(23, 59, 59);
    // Unlike a refused date, a refused time also gives the current time as its text, not the typed
    // digits. Here 25 hours and 61 minutes are both out of range.
    QTest::newRow("s: 2561 refused") << "2561" << true << false << "10:20:30" << nowShown;
    QTest::newRow("s: hour 24 refused") << "240000" << true << false << "10:20:30" << nowShown;
    QTest::newRow("s: 9 digits never a time")
        << "123456789" << true << false << "10:20:30" << nowShown;
    QTest::newRow("m: empty is now") << "" << false << true << "10:20" << QTime(10, 20);
    QTest::newRow("m: 9") << "9" << false << true << "09:00" << QTime(9, 0);
    QTest::newRow("m: 123") << "123" << false << true << "12:03" << QTime(12, 3);
    // The surplus allowed depends on the form: without seconds a fifth digit is dropped and six
    // are refused, with seconds eight digits pass and nine are refused.
    QTest::newRow("m: 12345, the fifth dropped")
        << "12345" << false << true << "12:34" << QTime(12, 34);
    // The text shows 10:20 but the refused value keeps the seconds, 10:20:30, whereas the valid
    // empty row has the value of 10:20:00.
    QTest::newRow("m: 2360 refused") << "2360" << false << false << "10:20" << nowShown;
    QTest::newRow("m: 6 digits never a time") << "123456" << false << false << "10:20" << nowShown;
}

void TestDateTimeCompletion::completeTime_digits_composedOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, seconds);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    QFETCH(QTime, time);

    const TimeCompletion r =
        DateTimeCompletion::completeTime(typed, QLatin1Char(':'), seconds, now);
    QCOMPARE(r.valid, valid);
    QCOMPARE(r.text, text);
    // The valid "now" case for minutes only reads back the composed text.
    QCOMPARE(r.value, DateTimeCompletion::timeValue(time));
}

void TestDateTimeCompletion::dateValue_knownDays_countFrom1899()
{
    // Day 0 is 30 December 1899, so 1 January 1900 is 2. A time is the fraction of a day that has
    // passed, which makes noon 0.5.
    QCOMPARE(DateTimeCompletion::dateValue(QDate(1899, 12, 30)), 0.0);
    QCOMPARE(DateTimeCompletion::dateValue(QDate(1900, 1, 1)), 2.0);
    QCOMPARE(DateTimeCompletion::dateValue(QDate(2000, 1, 1)), 36526.0);
    QCOMPARE(DateTimeCompletion::timeValue(QTime(12, 0)), 0.5);
}

QTEST_GUILESS_MAIN(TestDateTimeCompletion)
#include "tst_datetimecompletion.moc"
