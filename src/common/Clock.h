#pragma once

#include <QDateTime>

// The one source of "now" for every rule that depends on the date or time.
// Production code reads the system clock; tests pin it with setFixed().
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }

    static void setFixed(const QDateTime& fixed);
    static void reset();
};
