#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

// The subscription period and amount rules. Every function is pure: the date
// a rule depends on is passed in by the caller, which reads it from Clock when
// its command runs, so no rule ever looks at the clock itself.
namespace PeriodRules {

// The two month texts read back from a period text, without a leading zero.
struct PeriodMonths {
    QString start;
    QString end;
};

// This year from January to August, next year from September on.
int subscriptionYear(const QDate& today);

// The first start month still open: t + 1 for months 1-8, none from September
// (every month of next year is open then).
std::optional<int> earliestStartMonth(const QDate& today);

// The start month the order dialog is preset to; the same as the earliest.
std::optional<int> defaultStartMonth(const QDate& today);

// Self-distributed periodicals (kind 1) can only be ordered for the whole year.
bool wholeYearAllowed(int kind, int startMonth, int endMonth);

// Two-character last day of a month 1-12; February is "28" in every year.
QString lastDay(int month);

// "yyyy.ss.01-ee.dd", e.g. 2011.03.01-12.31.
QString periodText(int year, int startMonth, int endMonth);

// Reads the months back from their fixed positions; a short or malformed text
// yields shorter or empty pieces, which the order checks then judge.
PeriodMonths periodMonths(const QString& text);

// Amount of an order, computed in the fixed order of operations and not
// rounded: whole year c*a; else (c*m)*n when m > 0; else (c*(a/12))*n.
// Throws AppError(AmountNotFiniteMessage) when that is not a finite number
// (a price of 1e308, say, or nan), so no such amount is ever stored.
extern const QString AmountNotFiniteMessage;
double amount(int copies, int startMonth, int endMonth, double annualPrice, double monthlyPrice);

// A price as the order dialog shows it: general format, at most 15
// significant digits, with the given decimal separator.
QString priceText(double price, QChar decimalSeparator);

// Parses a price text back. Throws AppError for a text that is not a number.
double priceValue(const QString& text, QChar decimalSeparator);

} // namespace PeriodRules
