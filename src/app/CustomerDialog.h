#pragma once

#include "app/FixedDialog.h"
#include "customer/CustomerDialogPort.h"

class QGroupBox;
class QLabel;
class TypedEdit;
class GlyphButton;

// The customer dialog: name, address and telephone of the one customer.
// Created once and reused; the fields keep whatever they last held, so text
// typed and then cancelled is still there at the next showing.
//
// Confirm ("确认") refuses a field holding only blanks, one at a time, and
// closes confirmed when all three are filled; cancel ("取消") and the close box
// close it cancelled.
class CustomerDialog : public FixedDialog, public CustomerDialogPort {
    Q_OBJECT

public:
    explicit CustomerDialog(QWidget* parent = nullptr);
    ~CustomerDialog() override;

    // The three texts as they stand (surrounding blanks included; the record
    // strips them when it stores them).
    void setCustomer(const CustomerRecord::Customer& customer) override;
    CustomerRecord::Customer customer() const override;

    // Shows the dialog modally; true only when it closed confirmed.
    bool runModal() override;

    // Centres the window on the screen before every showing.

public Q_SLOTS:
    void confirm();         // confirm: required-field checks, then close confirmed
    void cancel();          // cancel: close cancelled
    void focusFirstField(); // the focus goes to the name field

protected:
    void showEvent(QShowEvent* event) override;

private:
    TypedEdit* addRow(const char* labelName, const QString& label, const char* editName, int y);
    // True when the field holds something besides blanks and control
    // characters; otherwise shows `message` and, with `moveFocus`, focuses it.
    bool requireFilled(TypedEdit* field, const QString& message, bool moveFocus);

    QGroupBox* m_group;
    TypedEdit* m_nameEdit;
    TypedEdit* m_addressEdit;
    TypedEdit* m_phoneEdit;
    GlyphButton* m_okButton;
    GlyphButton* m_cancelButton;
};
