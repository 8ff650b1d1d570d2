/*
 * Waits in an application-wide event filter for one paint inside the window, then posts the
 * callback through a zero timer. run() installs the filter on the application object, so that
 * object must exist first.
 */
#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void AfterFirstPaint::run(QWidget* window, std::function<void()> callback)
{
    QCoreApplication::instance()->installEventFilter(
        new AfterFirstPaint(window, std::move(callback)));
}

AfterFirstPaint::AfterFirstPaint(QWidget* window, std::function<void()> callback)
    : QObject(window), m_window(window), m_callback(std::move(callback))
{
}

bool AfterFirstPaint::isPaintWithin(const QWidget* window, QObject* watched, QEvent* event)
{
    return window && event->type() == QEvent::Paint && watched->isWidgetType() &&
           static_cast<QWidget*>(watched)->window() == window;
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_posted && isPaintWithin(m_window, watched, event)) {
        m_posted = true;
        // The window is the timer's context, which is what cancels a callback still waiting when
        // the window is destroyed.
        QTimer::singleShot(0, m_window.data(), std::move(m_callback));
        // Every event of the program passes an application filter: stop now.
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }
    // False lets the paint travel on to its widget.
    return false;
}
