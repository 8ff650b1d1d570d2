/*
 * Shows one periodical read-only and takes the copies, start month and end month of an order.
 * Texts go in through setFieldText and come back through fieldText, both of which find the edit
 * through field(). The confirm button hands the three inputs, the order kind and today's date to
 * OrderChecks; the dialog closes accepted when they pass and otherwise stays open with a message.
 * Nothing here resets the fields between showings, so a caller must set whatever should differ
 * from the last one.
 */
#include "app/TfOrder.h"

#include "app/FixedDialog.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "controls/TEditN.h"
#include "controls/TQevBtn.h"
#include "orders/OrderChecks.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>

TfOrder::TfOrder(QWidget* parent) : FixedDialog(parent, QStringLiteral("订阅信息"), QSize(444, 256))
{
    setObjectName(QStringLiteral("TfOrder"));

    GroupBox1 = new QGroupBox(QStringLiteral("报刊资料"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 16, 417, 177);

    // Separates the periodical's data above from the order inputs below.
    Bevel1 = new QFrame(GroupBox1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 112, 417, 2);

    addLabel("Label1", QStringLiteral("报刊代号："), 8, 24);
    EditN1 = addEdit("EditN1", 72, 24, 121);
    addLabel("Label2", QStringLiteral("报刊名称："), 8, 56);
    EditN2 = addEdit("EditN2", 72, 56, 329);
    // This label is one character shorter than the two above. Starting 12 pixels further right
    // makes it end in line with them at a 12-pixel font: 20 + 48 and 8 + 60 are both 68.
    addLabel("Label3", QStringLiteral("全年价："), 20, 88);
    EditN3 = addEdit("EditN3", 72, 88, 121);
    // The periodical's data is only shown: skipped by Tab and Enter.
    for (TEditN* e : {EditN1, EditN2, EditN3}) {
        e->setReadOnly(true);
        e->setTabStop(false);
    }

    addLabel("Label5", QStringLiteral("订阅份数："), 8, 144);
    EditN4 = addEdit("EditN4", 72, 142, 49);
    addLabel("Label4", QStringLiteral("订阅日期："), 144, 144);
    EditN5 = addEdit("EditN5", 210, 142, 49);
    addLabel("Label6", QStringLiteral("月 -"), 267, 144);
    EditN6 = addEdit("EditN6", 306, 142, 49);
    addLabel("Label7", QStringLiteral("月 "), 361, 144);
    for (TEditN* e : {EditN4, EditN5, EditN6})
        e->setEditType(etInteger);
    // One copy for the whole year, January to December, until a caller sets other values.
    EditN4->setText(QStringLiteral("1"));
    EditN5->setText(QStringLiteral("1"));
    EditN6->setText(QStringLiteral("12"));

    // The monthly price travels through the dialog for the order commands
    // but is never shown or edited.
    EditN7 = new TEditN(GroupBox1);
    EditN7->setObjectName(QStringLiteral("EditN7"));
    EditN7->setReadOnly(true);
    EditN7->setTabStop(false);
    EditN7->setEnabled(false);
    // Not a number: fieldText(MonthlyPrice) returns this word until setFieldText has replaced it.
    EditN7->setText(QStringLiteral("月价"));
    EditN7->hide();

    QevBtn1 = TQevBtn::create(this, QStringLiteral("QevBtn1"), QStringLiteral("确定"), lgOk, QRect(232, 216, 75, 22));
    connect(QevBtn1, &TQevBtn::clicked, this, &TfOrder::QevBtn1Click);

    QevBtn2 = TQevBtn::create(this, QStringLiteral("QevBtn2"), QStringLiteral("取消"), lgCancel, QRect(350, 216, 75, 22));
    connect(QevBtn2, &TQevBtn::clicked, this, &TfOrder::QevBtn2Click);

    // The chain holds only what the user can operate, from the copies through both months to the
    // buttons.
    setTabOrder(EditN4, EditN5);
    setTabOrder(EditN5, EditN6);
    setTabOrder(EditN6, QevBtn1);
    setTabOrder(QevBtn1, QevBtn2);
}

TfOrder::~TfOrder() = default;

TEditN* TfOrder::addEdit(const char* name, int x, int y, int width)
{
    auto* edit = new TEditN(GroupBox1);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEditType(etString);
    edit->setGeometry(x, y, width, 18);
    return edit;
}

QLabel* TfOrder::addLabel(const char* name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, GroupBox1);
    label->setObjectName(QString::fromLatin1(name));
    // Coordinates are relative to GroupBox1, as they are in addEdit. adjustSize keeps the top left
    // corner, so it may follow the move.
    label->move(x, y);
    label->adjustSize();
    return label;
}

// The one place that ties a Field value to its edit. A value outside the enumeration gives
// nullptr, on which setFieldText does nothing and fieldText returns an empty string; a new
// enumerator needs a case here or it behaves the same way.
TEditN* TfOrder::field(Field field) const
{
    switch (field) {
    case Code:
        return EditN1;
    case Title:
        return EditN2;
    case AnnualPrice:
        return EditN3;
    case Copies:
        return EditN4;
    case StartMonth:
        return EditN5;
    case EndMonth:
        return EditN6;
    case MonthlyPrice:
        return EditN7;
    }
    return nullptr;
}

void TfOrder::setFieldText(Field f, const QString& text)
{
    if (TEditN* edit = field(f))
        edit->setText(text);
}

QString TfOrder::fieldText(Field f) const
{
    const TEditN* edit = field(f);
    return edit ? edit->text() : QString();
}

bool TfOrder::runModal()
{
    return execAccepted();
}

// Every showing starts in the copies field: the caller has just filled the
// dialog for another order, and copies are what the user types first.
void TfOrder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) // not when the window manager merely restores it
        EditN4->setFocus(Qt::OtherFocusReason);
}

void TfOrder::QevBtn1Click()
{
    using OrderChecks::CheckResult;
    using OrderChecks::OrderField;
    // The texts go over unconverted, so input that is not a number comes back as an outcome of the
    // check. The date is read at each press: a dialog left open past midnight is checked against
    // the new day.
    const CheckResult result = OrderChecks::check(EditN4->text(), EditN5->text(), EditN6->text(),
                                                  m_orderKind, Clock::today());
    switch (result.outcome) {
    case CheckResult::Outcome::Passed:
        accept();
        return;
    case CheckResult::Outcome::ConversionError:
        // Not a refusal but a failed command: the default error box, and the
        // focus stays where it is.
        Prompter::instance().showError(this, result.message);
        return;
    // Only a refusal leaves the switch; the other two outcomes have returned, so the message and
    // the focus change below belong to it alone.
    case CheckResult::Outcome::Refused:
        break;
    }
    Prompter::instance().message(this, QStringLiteral("提示"), result.message,
                                 Prompter::Icon::Warning);
    // Picks the field the check complained about. Anything other than the copies or the start
    // month leads to the end month.
    TEditN* target = result.focus == OrderField::Copies       ? EditN4
                     : result.focus == OrderField::StartMonth ? EditN5
                                                              : EditN6;
    target->setFocus(Qt::OtherFocusReason);
}

void TfOrder::QevBtn2Click()
{
    reject();
}
