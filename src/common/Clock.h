#pragma once

#include <QDateTime>

// The one source of "now" for every rule that depends on the date or time.
// Production code reads the system clock; tests pin it with setFixed().
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }

    static void setFixed(const QDateTime& fixed);
    // Fixes today at the date yyyy-MM-dd that VEDOSYS_TODAY holds, if any
    // (noon of that day): what the command line's tests run as "today", and
    // a way to rerun a day's mail-room work. False when it holds no date.
    static bool setFixedFromEnvironment();
    static void reset();
};
