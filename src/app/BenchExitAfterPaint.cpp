#include "app/BenchExitAfterPaint.h"
#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

bool BenchExitAfterPaint::installIfRequested(QWidget* window, Ready ready)
{
    if (qEnvironmentVariableIntValue("VEDOSYS_BENCH_EXIT_AFTER_PAINT") != 1)
        return false;
    QCoreApplication::instance()->installEventFilter(
        new BenchExitAfterPaint(window, std::move(ready)));
    return true;
}

BenchExitAfterPaint::BenchExitAfterPaint(QWidget* window, Ready ready)
    : QObject(window), m_window(window), m_ready(std::move(ready))
{
}

bool BenchExitAfterPaint::eventFilter(QObject* watched, QEvent* event)
{
    // quit() only asks the loop to stop: the paint pass under way, and the
    // flush to the screen that ends it, still complete.
    if (!m_done && AfterFirstPaint::isPaintWithin(m_window, watched, event) && m_ready()) {
        m_done = true;
        QCoreApplication::quit();
    }
    return false;
}
