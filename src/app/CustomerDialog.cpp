/*
 * Builds a fixed-size form of three labelled text fields with a confirm and a cancel button, and
 * moves a customer's name, address and telephone in and out of it. A caller can fill the fields
 * with setCustomer, call runModal, and read them back with customer when that returns true.
 * Confirming puts the three fields through one blank check and accepts when they pass; cancelling
 * rejects at once. Neither slot changes the texts.
 */
#include "app/CustomerDialog.h"

#include "app/FixedDialog.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>

namespace {
// The labels end at one column so that the three fields line up.
constexpr int LabelRight = 84;
constexpr int FieldLeft = 88;
// 88 + 337 = 425, which leaves 8 pixels to the right edge of the 433 wide group box.
constexpr int FieldWidth = 337;
constexpr int FieldHeight = 18;
} // namespace

CustomerDialog::CustomerDialog(QWidget* parent)
    : FixedDialog(parent, QStringLiteral("客户资料"), QSize(449, 175))
{
    setObjectName(QStringLiteral("TfKh"));

    m_group = new QGroupBox(QStringLiteral("请输入您的联系资料"), this);
    m_group->setObjectName(QStringLiteral("GroupBox1"));
    m_group->setGeometry(8, 8, 433, 124);

    // The y values count from the top of the group box, not of the dialog. They are 32 apart, so
    // fields 18 high leave 14 pixels between rows.
    m_nameEdit = addRow("Label1", QStringLiteral("客户名称："), "EditN1", 28);
    m_addressEdit = addRow("Label2", QStringLiteral("地址："), "EditN2", 60);
    m_phoneEdit = addRow("Label3", QStringLiteral("联系电话："), "EditN3", 92);

    m_okButton = GlyphButton::create(this, QStringLiteral("QevBtn1"), QStringLiteral("确认"),
                                     Glyph::Ok, QRect(270, 143, 75, 22));
    connect(m_okButton, &GlyphButton::clicked, this, &CustomerDialog::confirm);

    m_cancelButton = GlyphButton::create(this, QStringLiteral("QevBtn2"), QStringLiteral("取消"),
                                         Glyph::Cancel, QRect(366, 143, 75, 22));
    connect(m_cancelButton, &GlyphButton::clicked, this, &CustomerDialog::cancel);

    setTabOrder(m_nameEdit, m_addressEdit);
    setTabOrder(m_addressEdit, m_phoneEdit);
    setTabOrder(m_phoneEdit, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
}

CustomerDialog::~CustomerDialog() = default;

TypedEdit* CustomerDialog::addRow(const char* labelName, const QString& text, const char* editName,
                                  int y)
{
    auto* label = new QLabel(text, m_group);
    label->setObjectName(QString::fromLatin1(labelName));
    label->adjustSize();
    // Needs adjustSize first, as the label is placed by its own size: one 60 wide and 12 high in
    // the row at y = 28 goes to x = 24, y = 31.
    label->move(LabelRight - label->width(), y + (FieldHeight - label->height()) / 2);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* edit = new TypedEdit(m_group);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setEditType(EditType::String);
    edit->setGeometry(FieldLeft, y, FieldWidth, FieldHeight);
    return edit;
}

void CustomerDialog::setCustomer(const CustomerRecord::Customer& customer)
{
    m_nameEdit->setText(customer.name);
    m_addressEdit->setText(customer.address);
    m_phoneEdit->setText(customer.phone);
}

CustomerRecord::Customer CustomerDialog::customer() const
{
    return {m_nameEdit->text(), m_addressEdit->text(), m_phoneEdit->text()};
}

bool CustomerDialog::runModal()
{
    return execAccepted();
}

// The dialog is reused, so the focus is put back on the name here instead of staying wherever the
// last showing left it.
void CustomerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) // not when the window manager merely restores it
        focusFirstField();
}

void CustomerDialog::focusFirstField()
{
    m_nameEdit->setFocus(Qt::OtherFocusReason);
}

bool CustomerDialog::requireFilled(TypedEdit* field, const QString& message, bool moveFocus)
{
    if (CustomerRecord::isFilled(field->text()))
        return true;
    Prompter::instance().message(this, QStringLiteral("温馨提示"), message,
                                 Prompter::Icon::Critical);
    if (moveFocus)
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

void CustomerDialog::confirm()
{
    // The && stops at the first blank field, so one press reports one field and leaves the focus
    // there. With the name filled and the other two blank, the address is reported now and the
    // telephone at a later press.
    if (requireFilled(m_nameEdit, QStringLiteral("请输入您的名称。"), true) &&
        requireFilled(m_addressEdit, QStringLiteral("请输入您的地址。"), true) &&
        requireFilled(m_phoneEdit, QStringLiteral("请输入您的电话。"), true))
        accept();
}

void CustomerDialog::cancel()
{
    reject();
}
