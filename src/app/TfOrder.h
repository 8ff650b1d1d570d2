#pragma once

#include "app/FixedDialog.h"
#include "orders/OrderDialogPort.h"

class QFrame;
class QGroupBox;
class QLabel;
class TEditN;
class TQevBtn;

// The order dialog: the periodical's code, title and annual price (read-only),
// the copies and the span of months to order, and a hidden monthly price the
// order list commands carry through it. Created once and shown modally again
// and again; its fields are never reset, so every field keeps its text until
// the caller or the user changes it.
//
// Confirm ("确定") checks copies and months and closes confirmed only when
// they pass; cancel ("取消"), Escape on a button and the close box close it
// cancelled without a check.
class TfOrder : public FixedDialog, public OrderDialogPort {
    Q_OBJECT
    Q_PROPERTY(int OrderKind READ orderKind WRITE setOrderKind)

public:
    explicit TfOrder(QWidget* parent = nullptr);
    ~TfOrder() override;

    // OrderDialogPort
    void setOrderKind(int kind) override { m_orderKind = kind; }
    int orderKind() const override { return m_orderKind; }
    void setFieldText(Field field, const QString& text) override;
    QString fieldText(Field field) const override;
    bool runModal() override;

    TEditN* field(Field field) const;

    // Centres the window on the screen before every showing.

public Q_SLOTS:
    void QevBtn1Click(); // confirm: run the checks, close confirmed if they pass
    void QevBtn2Click(); // cancel: close cancelled, no check

protected:
    void showEvent(QShowEvent* event) override;

private:
    TEditN* addEdit(const char* name, int x, int y, int width);
    QLabel* addLabel(const char* name, const QString& text, int x, int y);

    QGroupBox* GroupBox1;
    QFrame* Bevel1;
    TEditN* EditN1;
    TEditN* EditN2;
    TEditN* EditN3;
    TEditN* EditN4;
    TEditN* EditN5;
    TEditN* EditN6;
    TEditN* EditN7;
    TQevBtn* QevBtn1;
    TQevBtn* QevBtn2;
    int m_orderKind = 0;
};
