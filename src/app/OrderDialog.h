#pragma once

#include "app/FixedDialog.h"
#include "orders/OrderDialogPort.h"

class QFrame;
class QGroupBox;
class QLabel;
class TypedEdit;
class GlyphButton;

// The order dialog: the periodical's code, title and annual price (read-only),
// the copies and the span of months to order, and a hidden monthly price the
// order list commands carry through it. Created once and shown modally again
// and again; its fields are never reset, so every field keeps its text until
// the caller or the user changes it.
//
// Confirm ("确定") checks copies and months and closes confirmed only when
// they pass; cancel ("取消"), Escape on a button and the close box close it
// cancelled without a check.
class OrderDialog : public FixedDialog, public OrderDialogPort {
    Q_OBJECT
    Q_PROPERTY(int OrderKind READ orderKind WRITE setOrderKind)

public:
    explicit OrderDialog(QWidget* parent = nullptr);
    ~OrderDialog() override;

    // OrderDialogPort
    void setOrderKind(int kind) override { m_orderKind = kind; }
    int orderKind() const override { return m_orderKind; }
    void setFieldText(Field field, const QString& text) override;
    QString fieldText(Field field) const override;
    bool runModal() override;

    TypedEdit* field(Field field) const;

    // Centres the window on the screen before every showing.

public Q_SLOTS:
    void confirm(); // confirm: run the checks, close confirmed if they pass
    void cancel();  // cancel: close cancelled, no check

protected:
    void showEvent(QShowEvent* event) override;

private:
    TypedEdit* addEdit(const char* name, int x, int y, int width);
    QLabel* addLabel(const char* name, const QString& text, int x, int y);

    QGroupBox* m_group;
    QFrame* m_bevel;
    TypedEdit* m_codeEdit;
    TypedEdit* m_titleEdit;
    TypedEdit* m_annualPriceEdit;
    TypedEdit* m_copiesEdit;
    TypedEdit* m_startMonthEdit;
    TypedEdit* m_endMonthEdit;
    TypedEdit* m_monthlyPriceEdit;
    GlyphButton* m_okButton;
    GlyphButton* m_cancelButton;
    int m_orderKind = 0;
};
