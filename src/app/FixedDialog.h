#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

// What the program's two fixed dialogs share: a frame that cannot be resized
// with only a close box, the 宋体 12-pixel font, and a place in the middle of
// the screen at every showing.
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    FixedDialog(QWidget* parent, const QString& caption, const QSize& clientSize);

    // Shows the dialog modally; true when it closed accepted.
    bool execAccepted() { return exec() == QDialog::Accepted; }

    void setVisible(bool visible) override;

    // Moves the window so that its frame sits centred on the available area of
    // its screen.
    static void centreOnScreen(QWidget* window);
};
