#pragma once

#include <QChar>
#include <QObject>

class QKeyEvent;
class QWidget;
class GlyphButton;

// Accelerators of the glyph buttons without QShortcut: one filter on the
// application sees every key before the focused control does. Alt+character
// (not Alt+Space), with or without Shift, is offered as a dialog character to
// the glyph buttons of the window the key was typed in; so is a plain
// character typed while a glyph button has the focus (a button takes no
// characters). The first visible, enabled button (in creation order) whose
// caption's accelerator matches without regard to case clicks and the key is
// consumed; otherwise the key goes on as usual. Windows need no set-up: the
// first glyph button created installs the filter.
class GlyphButtonAccelerators : public QObject {
    Q_OBJECT
public:
    static void install();

    // Offers `ch` to the glyph buttons of `window`; true when one clicked.
    static bool offer(QWidget* window, QChar ch);

    // The button of `window` that would take `ch`, or null.
    static GlyphButton* target(QWidget* window, QChar ch);

    // The dialog character a key press carries for `receiver`, or a null
    // QChar when it carries none.
    static QChar dialogChar(const QKeyEvent* event, const QWidget* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
