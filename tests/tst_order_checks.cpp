/*
 * Pins down, row by row, how check() judges the copies, start month, end month and kind of an
 * order on a given day, and which texts integerValue() accepts as a number. The two _data slots
 * fill tables, and their partner slots run once per row and fetch the columns by name. The rows
 * fix the order of the steps as well as their results: the deadline comes before the copies, the
 * copies before the end month, and the deadline before the whole-year rule for kind 1. The day is
 * an argument, so no clock has to be set.
 */
#include "orders/OrderChecks.h"

#include <QtTest>

using namespace OrderChecks;
using Outcome = CheckResult::Outcome;

// addColumn and QFETCH carry values through Qt's meta-type system, which has to know both enums.
// The macro must stand at global scope, so the names are written in full and it stays outside the
// namespace below.
Q_DECLARE_METATYPE(OrderChecks::OrderField)
Q_DECLARE_METATYPE(OrderChecks::CheckResult::Outcome)

namespace {
// The expected texts are compared in full, so a change of wording or punctuation in the messages
// of check() has to be made here too.
const QString deadline = QStringLiteral("输入的起订日期已截止订阅。");
const QString copiesMsg = QStringLiteral("请输入订阅份数。");
const QString monthMsg = QStringLiteral("输入订阅日期有误。");
const QString wholeYear = QStringLiteral("温馨提示：自办发行报刊只能订全年。");
const QDate march(2012, 3, 15);
// From January to August month 1 is closed. On 1 September it is accepted, and a bad start month
// gets the month message instead of the deadline one.
const QDate september(2011, 9, 1);
const QDate october(2011, 10, 20);
const QDate november(2011, 11, 2);
} // namespace

class TstOrderChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void check_inputs_firstFailingStepDecides_data();
    void check_inputs_firstFailingStepDecides();
    void integerValue_text_strictConversion_data();
    void integerValue_text_strictConversion();
};

void TstOrderChecks::check_inputs_firstFailingStepDecides_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<OrderField>("focus");

    // Short names keep the rows readable. C also fills the focus column of rows that pass or fail
    // to convert, where the focus is not compared.
    const auto S = OrderField::StartMonth, E = OrderField::EndMonth, C = OrderField::Copies;
    const auto R = Outcome::Refused, X = Outcome::ConversionError, P = Outcome::Passed;

    QTest::newRow("march, start 4 passes") << march << 0 << "1"
                                           << "4"
                                           << "12" << P << "" << C;
    // The current month, 3, is already closed. With start 4 passing in the row above, this fixes
    // the boundary from both sides.
    QTest::newRow("march, start 3 closed") << march << 0 << "1"
                                           << "3"
                                           << "12" << R << deadline << S;
    // Copies and start month are both wrong here. The deadline message wins, so the start month
    // must be compared with the date before the copies are looked at.
    QTest::newRow("march, deadline before empty copies") << march << 0 << ""
                                                         << "2"
                                                         << "12" << R << deadline << S;
    // 0 lies below the current month and counts as closed in March. The same 0 in September gets
    // the month message, as no deadline applies there.
    QTest::newRow("march, start 0 closed") << march << 0 << "1"
                                           << "0"
                                           << "12" << R << deadline << S;
    QTest::newRow("september, start 0 wrong") << september << 0 << "1"
                                              << "0"
                                              << "12" << R << monthMsg << S;
    // The deadline step needs a number, so in March an empty start ends in a conversion error. In
    // September the same empty text is refused as a wrong month, with the focus on the start
    // field.
    QTest::newRow("march, empty start converts")
        << march << 0 << "1"
        << ""
        << "12" << X << "'' is not a valid integer value" << C;
    QTest::newRow("september, empty start refused") << september << 0 << "1"
                                                    << ""
                                                    << "12" << R << monthMsg << S;
    QTest::newRow("september, blank start refused") << september << 0 << "1"
                                                    << "  "
                                                    << "12" << R << monthMsg << S;
    QTest::newRow("copies 0") << september << 0 << "0"
                              << "1"
                              << "12" << R << copiesMsg << C;
    QTest::newRow("copies empty") << september << 0 << ""
                                  << "1"
                                  << "12" << R << copiesMsg << C;
    QTest::newRow("copies blanks") << september << 0 << "   "
                                   << "1"
                                   << "12" << R << copiesMsg << C;
    // -2 converts and is then refused as too few. The lone minus in the next row has no digits and
    // already stops at the conversion.
    QTest::newRow("copies negative") << september << 0 << "-2"
                                     << "1"
                                     << "12" << R << copiesMsg << C;
    QTest::newRow("copies lone minus") << september << 0 << "-"
                                       << "1"
                                       << "12" << X << "'-' is not a valid integer value" << C;
    QTest::newRow("copies trailing blank") << september << 0 << "3 "
                                           << "1"
                                           << "12" << X << "'3 ' is not a valid integer value" << C;
    // One more than the largest int. It must fail to convert; wrapped round to a negative number
    // it would be refused with the copies message instead.
    QTest::newRow("copies beyond 32 bits")
        << september << 0 << "2147483648"
        << "1"
        << "12" << X << "'2147483648' is not a valid integer value" << C;
    QTest::newRow("copies leading blank and plus") << september << 0 << " +5"
                                                   << "1"
                                                   << "12" << P << "" << C;
    QTest::newRow("start 13") << september << 0 << "1"
                              << "13"
                              << "12" << R << monthMsg << S;
    // 13 is later than month 3, so it gets past the deadline and is caught by the range check.
    QTest::newRow("start 13 in march") << march << 0 << "1"
                                       << "13"
                                       << "12" << R << monthMsg << S;
    QTest::newRow("start letters in september")
        << september << 0 << "1"
        << "x"
        << "12" << X << "'x' is not a valid integer value" << C;
    QTest::newRow("end before start") << september << 0 << "1"
                                      << "5"
                                      << "3" << R << monthMsg << E;
    QTest::newRow("end 13") << september << 0 << "1"
                            << "5"
                            << "13" << R << monthMsg << E;
    QTest::newRow("end 0") << september << 0 << "1"
                           << "5"
                           << "0" << R << monthMsg << E;
    QTest::newRow("end empty") << september << 0 << "1"
                               << "5"
                               << "" << R << monthMsg << E;
    QTest::newRow("end lone minus") << september << 0 << "1"
                                    << "5"
                                    << "-" << X << "'-' is not a valid integer value" << C;
    // Copies and end month are both unreadable. The message names '1x', so the copies must be
    // converted first.
    QTest::newRow("copies converted before end")
        << september << 0 << "1x"
        << "5"
        << "y" << X << "'1x' is not a valid integer value" << C;
    QTest::newRow("october kind 0 whole year") << october << 0 << "1"
                                               << "1"
                                               << "12" << P << "" << C;
    QTest::newRow("october kind 1 whole year") << october << 1 << "1"
                                               << "1"
                                               << "12" << P << "" << C;
    QTest::newRow("october kind 2 whole year") << october << 2 << "1"
                                               << "1"
                                               << "12" << P << "" << C;
    QTest::newRow("october kind 0 from 2") << october << 0 << "1"
                                           << "2"
                                           << "12" << P << "" << C;
    QTest::newRow("october kind 2 from 2") << october << 2 << "1"
                                           << "2"
                                           << "12" << P << "" << C;
    QTest::newRow("october kind 1 from 2") << october << 1 << "1"
                                           << "2"
                                           << "12" << R << wholeYear << S;
    // Start 1 is right and end 11 is not, so the end month gets the focus. In the row from 2 to 11
    // both are wrong and the start month is reported.
    QTest::newRow("november kind 1 to 11") << november << 1 << "1"
                                           << "1"
                                           << "11" << R << wholeYear << E;
    QTest::newRow("november kind 0 to 11") << november << 0 << "1"
                                           << "1"
                                           << "11" << P << "" << C;
    QTest::newRow("kind 1 from 2 to 11") << november << 1 << "1"
                                         << "2"
                                         << "11" << R << wholeYear << S;
    // From January to August kind 1 can never pass: month 1 is closed.
    QTest::newRow("march kind 1 whole year") << march << 1 << "1"
                                             << "1"
                                             << "12" << R << deadline << S;
    // Start 4 gets past the deadline but cannot make a whole year. With the row above, kind 1 has
    // no accepted start left in March: 1 to 3 are closed, and 4 to 12 are not January.
    QTest::newRow("march kind 1 from 4") << march << 1 << "1"
                                         << "4"
                                         << "12" << R << wholeYear << S;
}

void TstOrderChecks::check_inputs_firstFailingStepDecides()
{
    QFETCH(QDate, today);
    QFETCH(int, kind);
    QFETCH(QString, copies);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    QFETCH(OrderField, focus);

    const CheckResult result = check(copies, start, end, kind, today);
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.message, message);
    // passed() has to agree both ways: true for Passed, false for Refused and for ConversionError.
    QCOMPARE(result.passed(), outcome == Outcome::Passed);
    if (outcome == Outcome::Refused)
        QCOMPARE(result.focus, focus);
}

// The accepted form is optional leading blanks, one optional sign, then ASCII digits up to the end
// of the text, with a result that fits an int. The 0 in the failing rows is a filler and is not
// compared.
void TstOrderChecks::integerValue_text_strictConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("leading blanks") << "  5" << true << 5;
    QTest::newRow("plus") << "+5" << true << 5;
    QTest::newRow("minus") << "-5" << true << -5;
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit an int, so the smallest value cannot be written as a plain negative
    // literal of that type.
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("above int max") << "2147483648" << false << 0;
    QTest::newRow("below int min") << "-2147483649" << false << 0;
    // Too long for 64 bits as well, so a detour through a wider integer type would not be enough
    // to catch it.
    QTest::newRow("many digits") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("lone sign") << "-" << false << 0;
    QTest::newRow("trailing blank") << "5 " << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    QTest::newRow("two signs") << "+-5" << false << 0;
    QTest::newRow("decimal point") << "1.0" << false << 0;
    QTest::newRow("full-width digit") << QString::fromUtf8("１") << false << 0;
    QTest::newRow("leading tab") << "\t5" << false << 0;
}

void TstOrderChecks::integerValue_text_strictConversion()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);

    // An empty optional stands for failure, which keeps a converted 0 distinct from an error. The
    // value is read only after has_value() matched, since dereferencing an empty optional is
    // undefined.
    const std::optional<int> result = integerValue(text);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, value);
}

// Neither function needs widgets, so a QCoreApplication is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TstOrderChecks)
#include "tst_order_checks.moc"
