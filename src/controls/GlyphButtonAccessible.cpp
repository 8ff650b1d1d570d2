/*
 * Describes glyph buttons to Qt's accessibility layer, reading name and state from the widget at
 * each query. install() registers a factory, which Qt calls with a class name and an object and
 * which answers for glyph buttons only. The press action runs click(), the same path as Enter.
 */
#include "controls/GlyphButtonAccessible.h"

#include "controls/GlyphButton.h"

namespace {

QAccessibleInterface* glyphButtonInterface(const QString& className, QObject* object)
{
    // Qt asks for the object's own class first and then for its base classes, so a subclass also
    // arrives here under this name. Null leaves the request to other factories.
    if (className != QLatin1String(GlyphButton::staticMetaObject.className()))
        return nullptr;
    auto* button = qobject_cast<GlyphButton*>(object);
    return button ? new GlyphButtonAccessible(button) : nullptr;
}

} // namespace

GlyphButtonAccessible::GlyphButtonAccessible(GlyphButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

void GlyphButtonAccessible::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(glyphButtonInterface);
}

GlyphButton* GlyphButtonAccessible::button() const
{
    // The cast holds because the constructor accepts nothing but a GlyphButton.
    return static_cast<GlyphButton*>(widget());
}

QString GlyphButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        // A name the window gives explicitly wins over the caption.
        const QString given = widget()->accessibleName();
        return given.isEmpty() ? button()->caption() : given;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State GlyphButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isPressed();
    return s;
}

QStringList GlyphButtonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void GlyphButtonAccessible::doAction(const QString& actionName)
{
    // Tested again here, since the button may have been disabled after the tool read the action
    // names.
    if (actionName == pressAction() && widget()->isEnabled()) {
        button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList GlyphButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Return"), QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
