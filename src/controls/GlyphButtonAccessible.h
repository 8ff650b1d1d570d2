#pragma once

#include <QAccessibleWidget>

class GlyphButton;

// What assistive tools (screen readers through AT-SPI) learn of a glyph
// button: a push button named by its caption, with the one action "Press"
// that clicks it as Enter would, and whether it is focused or disabled. Qt
// knows no such thing of an owner-drawn QWidget, which it would report as an
// unnamed filler.
class GlyphButtonAccessible : public QAccessibleWidget {
public:
    explicit GlyphButtonAccessible(GlyphButton* button);

    // Registers the interface with Qt's accessibility factories, once.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    GlyphButton* button() const;
};
