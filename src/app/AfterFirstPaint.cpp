#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void AfterFirstPaint::run(QWidget* window, std::function<void()> callback)
{
    QCoreApplication::instance()->installEventFilter(new AfterFirstPaint(window, std::move(callback)));
}

AfterFirstPaint::AfterFirstPaint(QWidget* window, std::function<void()> callback)
    : QObject(window), m_window(window), m_callback(std::move(callback))
{
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    // A grid's viewport may paint without the window getting a paint event of
    // its own, so a paint of any widget inside the window counts.
    if (!m_posted && event->type() == QEvent::Paint && watched->isWidgetType() && m_window &&
        static_cast<QWidget*>(watched)->window() == m_window) {
        m_posted = true;
        QTimer::singleShot(0, m_window.data(), std::move(m_callback));
        // Every event of the program passes an application filter: stop now.
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }
    return false;
}
