#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

struct DateCompletion {
    bool valid = false;
    QString text;     // the composed text, or the text as typed when invalid
    double value = 0; // the date, or today when invalid (days since 30 December 1899)
};

struct TimeCompletion {
    bool valid = false;
    QString text;     // the composed text, or the current time when invalid
    double value = 0; // the time of day as a fraction of a day, or now when invalid
};

// Completes the digits typed into a date or time field when it is left: the
// digits are spread over a full date or time, the missing parts taken from
// today or now.
namespace DateTimeCompletion {

extern const QString DateIncorrect;

// The years a date field takes: its text has four year digits.
constexpr int MinYear = 1;
constexpr int MaxYear = 9999;
extern const QString TimeIncorrect;

// Day numbers and day fractions as the value properties hold them.
double dateValue(const QDate& date);
double timeValue(const QTime& time);

// A day number as the whole-number value property holds it; 0 for a value
// outside the 32-bit range (never a date of the field's range).
qint32 wholeDays(double value);

// The composed date text is always day, month, year with the separator, and it
// is read as day, month, year whatever the locale's own order of short dates:
// reading it in, say, a month-first order would turn 1506 into a refusal.
DateCompletion completeDate(const QString& text, QChar separator, const QDate& today);
TimeCompletion completeTime(const QString& text, QChar separator, bool seconds, const QTime& now);

} // namespace DateTimeCompletion
