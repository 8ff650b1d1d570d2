#pragma once

#include "app/FixedDialog.h"
#include "customer/CustomerDialogPort.h"

class QGroupBox;
class QLabel;
class TEditN;
class TQevBtn;

// The customer dialog: name, address and telephone of the one customer.
// Created once and reused; the fields keep whatever they last held, so text
// typed and then cancelled is still there at the next showing.
//
// Confirm ("确认") refuses a field holding only blanks, one at a time, and
// closes confirmed when all three are filled; cancel ("取消") and the close box
// close it cancelled.
class TfKh : public FixedDialog, public CustomerDialogPort {
    Q_OBJECT

public:
    explicit TfKh(QWidget* parent = nullptr);
    ~TfKh() override;

    // The three texts as they stand (surrounding blanks included; the record
    // strips them when it stores them).
    void setCustomer(const CustomerRecord::Customer& customer) override;
    CustomerRecord::Customer customer() const override;

    // Shows the dialog modally; true only when it closed confirmed.
    bool runModal() override;

    // Centres the window on the screen before every showing.

public Q_SLOTS:
    void QevBtn1Click(); // confirm: required-field checks, then close confirmed
    void QevBtn2Click(); // cancel: close cancelled
    void FormShow();     // the focus goes to the name field

protected:
    void showEvent(QShowEvent* event) override;

private:
    TEditN* addRow(const char* labelName, const QString& label, const char* editName, int y);
    // True when the field holds something besides blanks and control
    // characters; otherwise shows `message` and, with `moveFocus`, focuses it.
    bool requireFilled(TEditN* field, const QString& message, bool moveFocus);

    QGroupBox* GroupBox1;
    TEditN* EditN1;
    TEditN* EditN2;
    TEditN* EditN3;
    TQevBtn* QevBtn1;
    TQevBtn* QevBtn2;
};
