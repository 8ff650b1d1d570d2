#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

// Driving a modal dialog from a test without blocking on it.
namespace ModalDialog {

// The offscreen platform does not hand the activation back to a window shown
// again after hiding; a window manager would.
inline void showActive(QDialog* dialog)
{
    if (!dialog->isVisible())
        dialog->show();
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// Runs the dialog modally through `runModal` and acts on it while exec() runs.
// Should `act` fail or leave the dialog open, it is cancelled so that the test
// cannot hang.
inline bool runWhile(QDialog* dialog, const std::function<bool()>& runModal,
                     const std::function<void()>& act)
{
    QTimer::singleShot(0, dialog, [dialog, act] {
        showActive(dialog);
        if (!QTest::currentTestFailed())
            act();
        if (dialog->isVisible())
            dialog->reject();
    });
    return runModal();
}

} // namespace ModalDialog
