#pragma once
// What the dialog tests do to a dialog under test: find its fields and buttons
// by objectName, tell where the focus is, show it active, run it modally while
// acting on it. A test class derives from it beside QObject and sets `dialog`.
#include "controls/GlyphButton.h"
#include "controls/TypedEdit.h"
#include "support/ModalDialog.h"

#include <QApplication>
#include <QString>
#include <functional>

template <class Dialog> class DialogDriver {
protected:
    Dialog* dialog = nullptr;

    TypedEdit* edit(const char* name) const { return dialog->template findChild<TypedEdit*>(name); }
    GlyphButton* button(const char* name) const
    {
        return dialog->template findChild<GlyphButton*>(name);
    }
    static QString focusName()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    void showActive() { ModalDialog::showActive(dialog); }
    // Runs the dialog's own runModal() and calls `act` while it is open.
    bool runModalWhile(const std::function<void()>& act)
    {
        return ModalDialog::runWhile(
            dialog, [this] { return dialog->runModal(); }, act);
    }
};
