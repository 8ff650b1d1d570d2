#pragma once

#include <QSize>
#include <QString>

class QDialog;
class QWidget;

// What the program's two fixed dialogs share: a frame that cannot be resized
// with only a close box, the 宋体 12-pixel font, and a place in the middle of
// the screen at every showing.
namespace FixedDialog {

// Caption, flags, font and the fixed client size.
void setUp(QDialog* dialog, const QString& caption, const QSize& clientSize);

// Moves the window so that its frame sits centred on the available area of
// its screen. Called just before each showing.
void centreOnScreen(QWidget* window);

} // namespace FixedDialog
