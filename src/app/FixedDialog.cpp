#include "app/FixedDialog.h"

#include "app/ScreenFont.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

FixedDialog::FixedDialog(QWidget* parent, const QString& caption, const QSize& clientSize)
    : QDialog(parent)
{
    QDialog* dialog = this;
    dialog->setWindowTitle(caption);
    // No minimise, maximise or context-help button: a title and a close box.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(clientSize);
    dialog->setSizeGripEnabled(false);
    dialog->setFont(ScreenFont::song(12));
}

void FixedDialog::setVisible(bool visible)
{
    const bool showing = visible && !isVisible();
    if (showing)
        centreOnScreen(this);
    QDialog::setVisible(visible);
    if (showing)
        centreOnScreen(this); // again, now that the frame is known
}

void FixedDialog::centreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the first showing the frame is not known yet and frameGeometry()
    // is the client rectangle; afterwards it includes the title bar.
    const QRect available = screen->availableGeometry();
    const QSize outer = window->frameGeometry().size();
    // move() places the frame's top-left corner; it also marks the window as
    // placed, so QDialog does not re-centre it over its parent.
    window->move(available.x() + (available.width() - outer.width()) / 2,
                 available.y() + (available.height() - outer.height()) / 2);
}
