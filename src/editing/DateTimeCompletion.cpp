#include "editing/DateTimeCompletion.h"

#include <QStringList>

#include <cmath>

const QString DateTimeCompletion::DateIncorrect = QStringLiteral("Date incorrect");
const QString DateTimeCompletion::TimeIncorrect = QStringLiteral("Time incorrect");

namespace {

QString digitsOf(const QString& text)
{
    QString d;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d.append(c);
    return d;
}

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Splits "a S b S c" into three runs of digits; false when the text has
// another shape.
bool splitParts(const QString& text, QChar separator, int count, int* parts)
{
    const QStringList p = text.split(separator);
    if (p.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (p.at(i).isEmpty())
            return false;
        bool ok = false;
        parts[i] = p.at(i).toInt(&ok);
        if (!ok || digitsOf(p.at(i)) != p.at(i))
            return false;
    }
    return true;
}

} // namespace

namespace DateTimeCompletion {

double dateValue(const QDate& date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

qint32 wholeDays(double value)
{
    // The day numbers of years 1 to 9999 lie far inside; anything else is no date.
    const double t = std::trunc(value);
    return (std::isfinite(t) && t <= 2147483647.0 && t >= -2147483648.0) ? qint32(t) : 0;
}

double timeValue(const QTime& time)
{
    return time.msecsSinceStartOfDay() / 86400000.0;
}

DateCompletion completeDate(const QString& text, QChar S, const QDate& today)
{
    const QString d = digitsOf(text);
    const QString dd = two(today.day());
    const QString mm = two(today.month());
    const QString yyyy = QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'));
    const int n = d.size();
    QString composed;
    if (n == 0)
        composed = dd + S + mm + S + yyyy;
    else if (n == 1)
        composed = QLatin1Char('0') + d + S + mm + S + yyyy;
    else if (n == 2)
        composed = d + S + mm + S + yyyy;
    else if (n == 3)
        composed = d.left(2) + S + QLatin1Char('0') + d.mid(2, 1) + S + yyyy;
    else if (n == 4)
        composed = d.left(2) + S + d.mid(2, 2) + S + yyyy;
    else if (n <= 7) // the year's leading digits come from this year
        composed = d.left(2) + S + d.mid(2, 2) + S + yyyy.left(8 - n) + d.mid(4);
    else if (n <= 10)
        composed = d.left(2) + S + d.mid(2, 2) + S + d.mid(4, 4);
    else
        composed = d;

    DateCompletion r;
    int parts[3];
    QDate date;
    if (splitParts(composed, S, 3, parts))
        date = QDate(parts[2], parts[1], parts[0]);
    // The field shows four year digits, so years 1 to 9999 are its range. A
    // separator that is itself a digit could otherwise split off a year of any
    // length, whose day number no longer fits the field's whole-number value.
    if (date.isValid() && parts[2] >= MinYear && parts[2] <= MaxYear) {
        r.valid = true;
        r.text = composed;
        r.value = dateValue(date);
    } else {
        r.text = text;
        r.value = dateValue(today);
    }
    return r;
}

TimeCompletion completeTime(const QString& text, QChar T, bool seconds, const QTime& now)
{
    const QString d = digitsOf(text);
    const int n = d.size();
    const QString current = seconds
                                ? two(now.hour()) + T + two(now.minute()) + T + two(now.second())
                                : two(now.hour()) + T + two(now.minute());
    const QString zz = QStringLiteral("00");
    QString composed;
    if (n == 0)
        composed = current;
    else if (seconds) {
        if (n == 1)
            composed = QLatin1Char('0') + d + T + zz + T + zz;
        else if (n == 2)
            composed = d + T + zz + T + zz;
        else if (n == 3)
            composed = d.left(2) + T + QLatin1Char('0') + d.mid(2, 1) + T + zz;
        else if (n == 4)
            composed = d.left(2) + T + d.mid(2, 2) + T + zz;
        else if (n == 5)
            composed = d.left(2) + T + d.mid(2, 2) + T + QLatin1Char('0') + d.mid(4, 1);
        else if (n <= 8)
            composed = d.left(2) + T + d.mid(2, 2) + T + d.mid(4, 2);
        else
            composed = d;
    } else {
        if (n == 1)
            composed = QLatin1Char('0') + d + T + zz;
        else if (n == 2)
            composed = d + T + zz;
        else if (n == 3)
            composed = d.left(2) + T + QLatin1Char('0') + d.mid(2, 1);
        else if (n <= 5)
            composed = d.left(2) + T + d.mid(2, 2);
        else
            composed = d;
    }

    TimeCompletion r;
    int parts[3] = {0, 0, 0};
    const bool shaped = splitParts(composed, T, seconds ? 3 : 2, parts);
    const QTime time(parts[0], parts[1], parts[2]);
    if (shaped && time.isValid()) {
        r.valid = true;
        r.text = composed;
        r.value = timeValue(time);
    } else {
        // The time of day without its milliseconds, as the text shows it.
        const QTime shown(now.hour(), now.minute(), now.second());
        r.text = current;
        r.value = timeValue(shown);
    }
    return r;
}

} // namespace DateTimeCompletion
