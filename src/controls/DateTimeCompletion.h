#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

struct DateCompletion {
    bool valid = false;
    QString text;      // the composed text, or the text as typed when invalid
    double value = 0;  // the date, or today when invalid (days since 30 December 1899)
};

struct TimeCompletion {
    bool valid = false;
    QString text;      // the composed text, or the current time when invalid
    double value = 0;  // the time of day as a fraction of a day, or now when invalid
};

// Completes the digits typed into a date or time field when it is left: the
// digits are spread over a full date or time, the missing parts taken from
// today or now.
namespace DateTimeCompletion {

extern const QString DateIncorrect;
extern const QString TimeIncorrect;

// Day numbers and day fractions as the value properties hold them.
double dateValue(const QDate& date);
double timeValue(const QTime& time);

// The composed date text is always day, month, year with the separator, and it
// is read as day, month, year whatever the locale's own order of short dates:
// reading it in, say, a month-first order would turn 1506 into a refusal.
DateCompletion completeDate(const QString& text, QChar separator, const QDate& today);
TimeCompletion completeTime(const QString& text, QChar separator, bool seconds,
                            const QTime& now);

} // namespace DateTimeCompletion
