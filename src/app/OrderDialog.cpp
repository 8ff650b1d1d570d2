/*
 * Builds the modal dialog for one order and exchanges its field values with the order commands as
 * plain text. A caller sets the order kind and fills the fields, calls runModal() and then reads
 * the fields back. The confirm button hands the typed texts to OrderChecks, and the dialog closes
 * as accepted only when they pass; otherwise it stays open with a message. The controls stand at
 * fixed pixel positions, so moving one means adjusting its neighbours by hand.
 */
#include "app/OrderDialog.h"

#include "app/FixedDialog.h"
#include "common/Clock.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "orders/OrderChecks.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>

OrderDialog::OrderDialog(QWidget* parent)
    : FixedDialog(parent, QStringLiteral("订阅信息"), QSize(444, 256))
{
    setObjectName(QStringLiteral("TfOrder"));

    m_group = new QGroupBox(QStringLiteral("报刊资料"), this);
    m_group->setObjectName(QStringLiteral("GroupBox1"));
    m_group->setGeometry(8, 16, 417, 177);

    // Separates the periodical's data above from the order inputs below.
    m_bevel = new QFrame(m_group);
    m_bevel->setObjectName(QStringLiteral("Bevel1"));
    m_bevel->setFrameShape(QFrame::HLine);
    m_bevel->setFrameShadow(QFrame::Sunken);
    // Positions are relative to the group box. The last read-only row ends at 88 + 18 = 106 and
    // the inputs begin at 142, so the line falls between them.
    m_bevel->setGeometry(0, 112, 417, 2);

    addLabel("Label1", QStringLiteral("报刊代号："), 8, 24);
    m_codeEdit = addEdit("EditN1", 72, 24, 121);
    addLabel("Label2", QStringLiteral("报刊名称："), 8, 56);
    m_titleEdit = addEdit("EditN2", 72, 56, 329);
    addLabel("Label3", QStringLiteral("全年价："), 20, 88);
    m_annualPriceEdit = addEdit("EditN3", 72, 88, 121);
    // The periodical's data is only shown: skipped by Tab and Enter.
    for (TypedEdit* e : {m_codeEdit, m_titleEdit, m_annualPriceEdit}) {
        e->setReadOnly(true);
        e->setTabStop(false);
    }

    addLabel("Label5", QStringLiteral("订阅份数："), 8, 144);
    m_copiesEdit = addEdit("EditN4", 72, 142, 49);
    addLabel("Label4", QStringLiteral("订阅日期："), 144, 144);
    m_startMonthEdit = addEdit("EditN5", 210, 142, 49);
    addLabel("Label6", QStringLiteral("月 -"), 267, 144);
    m_endMonthEdit = addEdit("EditN6", 306, 142, 49);
    addLabel("Label7", QStringLiteral("月 "), 361, 144);
    // addEdit() makes every field a String one; the three inputs are switched to Integer here.
    for (TypedEdit* e : {m_copiesEdit, m_startMonthEdit, m_endMonthEdit})
        e->setEditType(EditType::Integer);
    // One copy for the whole year, offered at the first showing unless the caller has filled the
    // fields before it.
    m_copiesEdit->setText(QStringLiteral("1"));
    m_startMonthEdit->setText(QStringLiteral("1"));
    m_endMonthEdit->setText(QStringLiteral("12"));

    // The monthly price travels through the dialog for the order commands
    // but is never shown or edited.
    m_monthlyPriceEdit = new TypedEdit(m_group);
    m_monthlyPriceEdit->setObjectName(QStringLiteral("EditN7"));
    m_monthlyPriceEdit->setReadOnly(true);
    m_monthlyPriceEdit->setTabStop(false);
    m_monthlyPriceEdit->setEnabled(false);
    // Holds a word rather than a number until a caller stores a price.
    m_monthlyPriceEdit->setText(QStringLiteral("月价"));
    m_monthlyPriceEdit->hide();

    m_okButton = GlyphButton::create(this, QStringLiteral("QevBtn1"), QStringLiteral("确定"),
                                     Glyph::Ok, QRect(232, 216, 75, 22));
    connect(m_okButton, &GlyphButton::clicked, this, &OrderDialog::confirm);

    m_cancelButton = GlyphButton::create(this, QStringLiteral("QevBtn2"), QStringLiteral("取消"),
                                         Glyph::Cancel, QRect(350, 216, 75, 22));
    connect(m_cancelButton, &GlyphButton::clicked, this, &OrderDialog::cancel);

    // Each call puts its second widget directly after its first, so the pairs have to follow one
    // another as a chain: copies, first month, last month, confirm, cancel.
    setTabOrder(m_copiesEdit, m_startMonthEdit);
    setTabOrder(m_startMonthEdit, m_endMonthEdit);
    setTabOrder(m_endMonthEdit, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
}

OrderDialog::~OrderDialog() = default;

// The group box becomes the parent, so it deletes the field and x and y count from its corner. The
// height is 18 for every field made here.
TypedEdit* OrderDialog::addEdit(const char* name, int x, int y, int width)
{
    auto* edit = new TypedEdit(m_group);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEditType(EditType::String);
    edit->setGeometry(x, y, width, 18);
    return edit;
}

QLabel* OrderDialog::addLabel(const char* name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, m_group);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    // No layout manages the label, so it has to take the size of its text itself.
    label->adjustSize();
    return label;
}

// The single place that ties a Field value to its control; setFieldText() and fieldText() both go
// through it. A new Field value needs a case here, or it ends in the nullptr below.
TypedEdit* OrderDialog::field(Field field) const
{
    switch (field) {
    case Code:
        return m_codeEdit;
    case Title:
        return m_titleEdit;
    case AnnualPrice:
        return m_annualPriceEdit;
    case Copies:
        return m_copiesEdit;
    case StartMonth:
        return m_startMonthEdit;
    case EndMonth:
        return m_endMonthEdit;
    case MonthlyPrice:
        return m_monthlyPriceEdit;
    }
    return nullptr;
}

void OrderDialog::setFieldText(Field f, const QString& text)
{
    // A value without a control is ignored.
    if (TypedEdit* edit = field(f))
        edit->setText(text);
}

QString OrderDialog::fieldText(Field f) const
{
    const TypedEdit* edit = field(f);
    // An empty result can mean an empty field or a value without a control.
    return edit ? edit->text() : QString();
}

bool OrderDialog::runModal()
{
    // In this class only confirm() calls accept(), so an accepted closing means that the checks
    // have passed.
    return execAccepted();
}

// Every showing starts in the copies field: the caller has just filled the
// dialog for another order, and copies are what the user types first.
void OrderDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) // not when the window manager merely restores it
        m_copiesEdit->setFocus(Qt::OtherFocusReason);
}

void OrderDialog::confirm()
{
    using OrderChecks::CheckResult;
    using OrderChecks::OrderField;
    // The texts go in as typed, with the order kind and today's date; any conversion to numbers is
    // left to the checks, which is why a conversion error can come back.
    const CheckResult result =
        OrderChecks::check(m_copiesEdit->text(), m_startMonthEdit->text(), m_endMonthEdit->text(),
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
    case CheckResult::Outcome::Refused:
        // Only a refusal goes on below the switch; the other two outcomes have returned.
        break;
    }
    Prompter::instance().message(this, QStringLiteral("提示"), result.message,
                                 Prompter::Icon::Warning);
    // The focus moves after the message, to the input the check names, and the dialog stays open
    // for a correction. Any value other than Copies and StartMonth leads to the last month.
    TypedEdit* target = result.focus == OrderField::Copies       ? m_copiesEdit
                        : result.focus == OrderField::StartMonth ? m_startMonthEdit
                                                                 : m_endMonthEdit;
    target->setFocus(Qt::OtherFocusReason);
}

void OrderDialog::cancel()
{
    reject();
}
