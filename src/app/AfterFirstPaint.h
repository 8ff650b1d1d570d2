#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QEvent;
class QWidget;

// Runs work that the first screen does not need right after that screen is
// painted: the callback is posted once the first paint of `window` (the
// window itself or any widget inside it) arrives, so it runs when that paint
// pass and its flush are done. The watcher is a child of `window` and deletes
// itself after posting; the callback is dropped if the window goes first.
class AfterFirstPaint : public QObject {
public:
    static void run(QWidget* window, std::function<void()> callback);

    // Whether `event` is a paint of `window` or of any widget inside it. A
    // grid's viewport may paint without the window getting a paint event of
    // its own, so a paint of any widget inside the window counts.
    static bool isPaintWithin(const QWidget* window, QObject* watched, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AfterFirstPaint(QWidget* window, std::function<void()> callback);

    QPointer<QWidget> m_window;
    std::function<void()> m_callback;
    bool m_posted = false;
};
