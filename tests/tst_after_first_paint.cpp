/*
 * Checks that a callback handed to AfterFirstPaint::run() comes once, after the watched window has
 * first painted, and that neither another window's paints nor a destroyed window sets it off. The
 * windows count paints in their child, and the callback counts its own calls.
 */
#include "app/AfterFirstPaint.h"

#include <QApplication>
#include <QtTest>

namespace {

// A window whose only painting widget is an opaque child, as a grid's
// viewport is: the window itself may never get a paint event.
class Window : public QWidget {
public:
    Window() : child(this)
    {
        child.setGeometry(10, 10, 100, 50);
        child.setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    class Child : public QWidget {
    public:
        using QWidget::QWidget;
        int paints = 0;
        // Stays -1 until the callback runs, so it cannot be mistaken for a call made before any
        // paint, which would store 0.
        int paintsWhenCalled = -1;

    protected:
        void paintEvent(QPaintEvent*) override { ++paints; }
    } child;
};

} // namespace

class AfterFirstPaintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstPaint_runsOnceAfterIt()
    {
        Window window;
        int calls = 0;
        AfterFirstPaint::run(&window, [&] {
            ++calls;
            window.child.paintsWhenCalled = window.child.paints;
        });
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0); // nothing painted yet
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(calls, 1);
        QVERIFY(window.child.paintsWhenCalled >= 1); // after the paint, not in it
        window.child.repaint();
        window.update();
        // Leaves time for a wrong second call to arrive after both repaints.
        QTest::qWait(50);
        QCOMPARE(calls, 1);
    }

    void otherWindowPaints_notCounted()
    {
        Window watched;
        Window other;
        int calls = 0;
        AfterFirstPaint::run(&watched, [&] { ++calls; });
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // The other window must really have painted, or zero calls would prove nothing.
        QTRY_VERIFY(other.child.paints > 0);
        QTest::qWait(50);
        QCOMPARE(calls, 0);
    }

    void windowGoneFirst_callbackDropped()
    {
        int calls = 0;
        {
            // Destroyed without ever being shown, so its callback is still pending when `later`
            // paints.
            Window window;
            AfterFirstPaint::run(&window, [&] { ++calls; });
        }
        Window later;
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QTest::qWait(50);
        QCOMPARE(calls, 0);
    }
};

QTEST_MAIN(AfterFirstPaintTest)
#include "tst_after_first_paint.moc"
