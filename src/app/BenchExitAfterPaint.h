#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// For start-up benchmarks: with VEDOSYS_BENCH_EXIT_AFTER_PAINT=1 in the
// environment the event loop ends right after the first paint of `window`
// (the window itself or any widget inside it) that comes once `ready` says the
// window shows what it should. A benchmark then times the whole process from
// exec to the first complete screen.
class BenchExitAfterPaint : public QObject {
public:
    using Ready = std::function<bool()>;

    // Installs the filter on the application when the variable asks for it;
    // returns whether it did. The filter is a child of `window`.
    static bool installIfRequested(QWidget* window, Ready ready);

    BenchExitAfterPaint(QWidget* window, Ready ready);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    Ready m_ready;
    bool m_done = false;
};
