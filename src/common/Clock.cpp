#include "common/Clock.h"

#include <QtGlobal>

namespace {
QDateTime g_fixed;
}

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& fixed)
{
    g_fixed = fixed;
}

bool Clock::setFixedFromEnvironment()
{
    const QString text = qEnvironmentVariable("VEDOSYS_TODAY");
    if (text.isEmpty())
        return true;
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return false;
    g_fixed = QDateTime(day, QTime(12, 0));
    return true;
}

void Clock::reset()
{
    g_fixed = QDateTime();
}
