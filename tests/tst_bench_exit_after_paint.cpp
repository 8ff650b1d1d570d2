#include "app/BenchExitAfterPaint.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

namespace {

const char* const variable = "VEDOSYS_BENCH_EXIT_AFTER_PAINT";

// A window with one opaque child that counts its paints. Like a grid's
// viewport, the child repaints without the window getting a paint event.
class Window : public QWidget {
public:
    Window() : child(this)
    {
        child.setGeometry(10, 10, 100, 50);
        child.setAttribute(Qt::WA_OpaquePaintEvent);
    }

    class Child : public QWidget {
    public:
        using QWidget::QWidget;
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent*) override { ++paints; }
    } child;
};

// Runs the application's loop until it is quit, or ends it with 2 after `ms`.
int execWithin(int ms)
{
    QTimer::singleShot(ms, qApp, [] { QCoreApplication::exit(2); });
    return QCoreApplication::exec();
}

} // namespace

class BenchExitAfterPaintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { qunsetenv(variable); }

    void childPaint_afterReady_quitsLoop()
    {
        qputenv(variable, "1");
        Window window;
        bool ready = false;
        QVERIFY(BenchExitAfterPaint::installIfRequested(&window, [&ready] { return ready; }));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.child.paints > 0); // painted while not ready: no quit
        const int paintsBeforeReady = window.child.paints;

        QTimer::singleShot(0, &window, [&] {
            ready = true;
            window.child.update(); // only the child repaints
        });
        QCOMPARE(execWithin(5000), 0);
        QVERIFY(window.child.paints > paintsBeforeReady);
    }

    void variable_unsetOrNotOne_notInstalled_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("unset") << QByteArray();
        QTest::newRow("zero") << QByteArray("0");
    }

    void variable_unsetOrNotOne_notInstalled()
    {
        QFETCH(QByteArray, value);
        if (!value.isNull())
            qputenv(variable, value);
        Window window;
        QVERIFY(!BenchExitAfterPaint::installIfRequested(&window, [] { return true; }));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(execWithin(300), 2);
        QVERIFY(window.child.paints > 0);
    }
};

QTEST_MAIN(BenchExitAfterPaintTest)
#include "tst_bench_exit_after_paint.moc"
