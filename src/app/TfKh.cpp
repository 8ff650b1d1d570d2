/*
 * Lays out three labelled text rows and two buttons at fixed positions, and moves a customer's
 * three texts between the fields and the caller. A caller can fill the fields with setCustomer,
 * run the dialog with runModal, and read customer() after a true result. Confirming passes the
 * fields through requireFilled in turn, and accept() closes the dialog only when all three pass.
 */
#include "app/TfKh.h"

#include "app/FixedDialog.h"
#include "controls/Prompter.h"
#include "controls/TEditN.h"
#include "controls/TQevBtn.h"

#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>

namespace {
// The labels end at one column so that the three fields line up.
constexpr int LabelRight = 84;
constexpr int FieldLeft = 88;
constexpr int FieldWidth = 337;
constexpr int FieldHeight = 18;
} // namespace

TfKh::TfKh(QWidget* parent) : FixedDialog(parent, QStringLiteral("客户资料"), QSize(449, 175))
{
    setObjectName(QStringLiteral("TfKh"));

    GroupBox1 = new QGroupBox(QStringLiteral("请输入您的联系资料"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 433, 124);

    EditN1 = addRow("Label1", QStringLiteral("客户名称："), "EditN1", 28);
    EditN2 = addRow("Label2", QStringLiteral("地址："), "EditN2", 60);
    EditN3 = addRow("Label3", QStringLiteral("联系电话："), "EditN3", 92);

    QevBtn1 = TQevBtn::create(this, QStringLiteral("QevBtn1"), QStringLiteral("确认"), lgOk, QRect(270, 143, 75, 22));
    connect(QevBtn1, &TQevBtn::clicked, this, &TfKh::QevBtn1Click);

    QevBtn2 = TQevBtn::create(this, QStringLiteral("QevBtn2"), QStringLiteral("取消"), lgCancel, QRect(366, 143, 75, 22));
    connect(QevBtn2, &TQevBtn::clicked, this, &TfKh::QevBtn2Click);

    setTabOrder(EditN1, EditN2);
    setTabOrder(EditN2, EditN3);
    setTabOrder(EditN3, QevBtn1);
    setTabOrder(QevBtn1, QevBtn2);
}

TfKh::~TfKh() = default;

TEditN* TfKh::addRow(const char* labelName, const QString& text, const char* editName, int y)
{
    auto* label = new QLabel(text, GroupBox1);
    label->setObjectName(QString::fromLatin1(labelName));
    label->adjustSize();
    // The width after adjustSize decides the left edge: a label 60 pixels wide starts at x = 24
    // and ends at 84, four pixels before its field. Half the height difference centres it on the
    // row, so a label 12 pixels high in the row at 28 sits at y = 31.
    label->move(LabelRight - label->width(), y + (FieldHeight - label->height()) / 2);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* edit = new TEditN(GroupBox1);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setEditType(etString);
    edit->setGeometry(FieldLeft, y, FieldWidth, FieldHeight);
    return edit;
}

void TfKh::setCustomer(const CustomerRecord::Customer& customer)
{
    EditN1->setText(customer.name);
    EditN2->setText(customer.address);
    EditN3->setText(customer.phone);
}

CustomerRecord::Customer TfKh::customer() const
{
    // The values are matched to Customer's members by position, so this order has to follow the
    // order in which the members are declared.
    return {EditN1->text(), EditN2->text(), EditN3->text()};
}

bool TfKh::runModal()
{
    return execAccepted();
}

void TfKh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) // not when the window manager merely restores it
        FormShow();
}

void TfKh::FormShow()
{
    EditN1->setFocus(Qt::OtherFocusReason);
}

bool TfKh::requireFilled(TEditN* field, const QString& message, bool moveFocus)
{
    if (CustomerRecord::isFilled(field->text()))
        return true;
    Prompter::instance().message(this, QStringLiteral("温馨提示"), message,
                                 Prompter::Icon::Critical);
    if (moveFocus)
        field->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfKh::QevBtn1Click()
{
    // The chain stops at the first unfilled field, so one press reports at most one: with name and
    // telephone both blank, only the name is asked for.
    if (requireFilled(EditN1, QStringLiteral("请输入您的名称。"), true) &&
        requireFilled(EditN2, QStringLiteral("请输入您的地址。"), true) &&
        requireFilled(EditN3, QStringLiteral("请输入您的电话。"), true))
        accept();
}

void TfKh::QevBtn2Click()
{
    reject();
}
