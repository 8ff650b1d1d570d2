#include "controls/GlyphButtonAccelerators.h"

#include "controls/GlyphButton.h"
#include "glyph/GlyphButtonGeometry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

void GlyphButtonAccelerators::install()
{
    static QPointer<GlyphButtonAccelerators> filter;
    if (filter || !qApp)
        return;
    filter = new GlyphButtonAccelerators(qApp);
    qApp->installEventFilter(filter);
}

QChar GlyphButtonAccelerators::dialogChar(const QKeyEvent* event, const QWidget* receiver)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const int key = event->key();
    if (mods == Qt::AltModifier) {
        if (key == Qt::Key_Space)
            return {};
        // With Alt held the text a platform reports varies; the key code of a
        // letter or digit does not.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(u'A' + (key - Qt::Key_A));
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return QChar(u'0' + (key - Qt::Key_0));
        const QString text = event->text();
        return (text.size() == 1 && text.at(0).isPrint()) ? text.at(0) : QChar();
    }
    // Without Alt, characters typed at a glyph button (which takes none).
    if (mods == Qt::NoModifier && qobject_cast<const GlyphButton*>(receiver)) {
        const QString text = event->text();
        if (text.size() == 1 && text.at(0).isPrint() && text.at(0) != QLatin1Char(' '))
            return text.at(0);
    }
    return {};
}

GlyphButton* GlyphButtonAccelerators::target(QWidget* window, QChar ch)
{
    if (!window || ch.isNull())
        return nullptr;
    const auto buttons = window->findChildren<GlyphButton*>();
    for (GlyphButton* button : buttons) {
        // Buttons of a hidden tab page or of another top-level window inside
        // this one's tree must not answer.
        if (button->window() != window || !button->isVisible() || !button->isEnabled())
            continue;
        if (GlyphButtonGeometry::isAccelerator(button->caption(), ch))
            return button;
    }
    return nullptr;
}

bool GlyphButtonAccelerators::offer(QWidget* window, QChar ch)
{
    GlyphButton* button = target(window, ch);
    if (!button)
        return false;
    button->click();
    return true;
}

bool GlyphButtonAccelerators::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false; // the window handle sees the key first; wait for the widget
    auto* key = static_cast<QKeyEvent*>(event);
    const QChar ch = dialogChar(key, widget);
    if (ch.isNull())
        return false;
    QWidget* window = widget->window();
    if (type == QEvent::ShortcutOverride) {
        // Claim the key from Qt's shortcut map so it arrives as a key press.
        // Consumed here: an accept left for the widget would be reset while
        // the event propagates to the parents.
        if (!target(window, ch))
            return false;
        event->accept();
        return true;
    }
    if (offer(window, ch)) {
        event->accept();
        return true;
    }
    return false;
}
