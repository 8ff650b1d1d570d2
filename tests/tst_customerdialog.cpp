/*
 * Drives the customer dialog with keys and clicks and checks its layout, its refusal of blank
 * fields and what each way of closing leaves behind. Every test gets a new dialog from init() and
 * gives it up in cleanup(), so no text or focus carries over. Message boxes go through the single
 * Prompter instance, set to scripted mode at the start, and the tests read its record to learn
 * what was shown. Modal tests hand their steps to runModalWhile(), which returns whether the
 * dialog was confirmed.
 */
#include "app/CustomerDialog.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "support/DialogDriver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

// The dialog pointer and the helpers edit(), button(), focusName(), showActive() and
// runModalWhile() come from the private base. QObject has to stay the first base, because moc
// requires it with multiple inheritance.
class TestCustomerDialog : public QObject, private DialogDriver<CustomerDialog> {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void window_created_fixedSizeRowsAndButtonsBottomRight();
    // Qt Test pairs this slot with the one of the same name without "_data", so the two must be
    // renamed together.
    void confirm_blankField_refusedInOrderWithFocus_data();
    void confirm_blankField_refusedInOrderWithFocus();
    void confirm_allFilledByKeyboard_acceptedWithTexts();
    void cancel_afterTyping_textsKeptAndFocusInNameAtNextShowing();
    void closeBox_whileShown_runModalFalseWithoutCheck();
};

void TestCustomerDialog::initTestCase()
{
    // Runs before any dialog exists, so a machine without this font still draws Chinese text. A
    // substitution leaves the requested family name alone, which is why the layout test can still
    // compare it.
    QFont::insertSubstitutions("宋体", {"AR PL UMing CN", "Noto Serif CJK SC"});
    Prompter::instance().setScripted(true);
}

void TestCustomerDialog::init()
{
    // The record belongs to a singleton and outlives a test. Without this, the check for exactly
    // one box would also count the boxes of earlier rows.
    Prompter::instance().clearRecord();
    dialog = new CustomerDialog;
}

void TestCustomerDialog::cleanup()
{
    delete dialog;
    dialog = nullptr;
    // The hook set by the blank-field test captures a local string by reference. It has to go
    // before another test can raise a box and write through it.
    Prompter::instance().onShown = nullptr;
}

void TestCustomerDialog::window_created_fixedSizeRowsAndButtonsBottomRight()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("TfKh"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("客户资料"));
    // Equal minimum and maximum sizes are what make the window fixed.
    QCOMPARE(dialog->minimumSize(), QSize(449, 175));
    QCOMPARE(dialog->maximumSize(), QSize(449, 175));
    QCOMPARE(dialog->font().families().constLast(), QStringLiteral("宋体"));
    QCOMPARE(dialog->font().pixelSize(), 12);
    QVERIFY(
        !(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    auto* group = dialog->findChild<QGroupBox*>("GroupBox1");
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("请输入您的联系资料"));

    // Listed from top to bottom; the position check in the loop relies on this order.
    const QList<std::pair<const char*, QString>> rows = {
        {"EditN1", "客户名称："}, {"EditN2", "地址："}, {"EditN3", "联系电话："}};
    int previousBottom = 0;
    for (const auto& [name, caption] : rows) {
        TypedEdit* e = edit(name);
        // Leaves the test here if the field is not found, before the pointer is used.
        QVERIFY2(e, name);
        QCOMPARE(e->parentWidget(), group);
        QCOMPARE(e->width(), 337);
        QCOMPARE(e->editType(), EditType::String);
        QVERIFY(e->tabStop() && !e->isReadOnly());
        // bottom() is the last pixel row inside the rectangle, so a greater y means that two
        // fields do not overlap.
        QVERIFY(e->y() > previousBottom);
        previousBottom = e->geometry().bottom();
        // Its label stands left of it on the same row.
        const auto labels = group->findChildren<QLabel*>();
        const QString& wanted = caption; // a structured binding cannot be captured in C++17
        const auto found = std::find_if(labels.begin(), labels.end(),
                                        [&](QLabel* l) { return l->text() == wanted; });
        QVERIFY2(found != labels.end(), qPrintable(caption));
        QVERIFY((*found)->geometry().right() < e->x());
        // Two pixels of slack, since a label and a field of different heights need not share an
        // exact centre.
        QVERIFY(qAbs((*found)->geometry().center().y() - e->geometry().center().y()) <= 2);
    }

    // "确认" then "取消", below the group box at the right edge, inside the client area.
    QCOMPARE(button("QevBtn1")->caption(), QStringLiteral("确认"));
    QCOMPARE(button("QevBtn1")->kind(), Glyph::Ok);
    QCOMPARE(button("QevBtn2")->caption(), QStringLiteral("取消"));
    QCOMPARE(button("QevBtn2")->kind(), Glyph::Cancel);
    const QRect client(0, 0, 449, 175);
    for (const char* name : {"QevBtn1", "QevBtn2"}) {
        QVERIFY(client.contains(button(name)->geometry()));
        QVERIFY(button(name)->y() > group->geometry().bottom());
    }
    QVERIFY(button("QevBtn1")->geometry().right() < button("QevBtn2")->x());
    // right() is x + width - 1, so the lowest value that passes is 437, as 449 - 437 = 12.
    QVERIFY(449 - button("QevBtn2")->geometry().right() <= 12);
}

// Each row gives the three texts, then the message and the field that must end up with the focus.
// The "address empty" row leaves the phone empty too and still expects the address message, which
// pins the order of the checks. The "blanks only" rows show that spaces count as empty.
void TestCustomerDialog::confirm_blankField_refusedInOrderWithFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "请输入您的名称。"
                               << "EditN1";
    QTest::newRow("name blanks only") << "   "
                                      << "北京"
                                      << "123"
                                      << "请输入您的名称。"
                                      << "EditN1";
    QTest::newRow("address empty") << "某单位"
                                   << ""
                                   << ""
                                   << "请输入您的地址。"
                                   << "EditN2";
    QTest::newRow("address blanks only") << "某单位"
                                         << "  "
                                         << "123"
                                         << "请输入您的地址。"
                                         << "EditN2";
    QTest::newRow("phone blanks only") << "某单位"
                                       << "北京"
                                       << " "
                                       << "请输入您的电话。"
                                       << "EditN3";
}

void TestCustomerDialog::confirm_blankField_refusedInOrderWithFocus()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, phone);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    dialog->setCustomer({name, address, phone});
    showActive();
    // The focus starts in the first field and the click takes it to the button, so finding it in
    // EditN1 afterwards is a real move and not a leftover.
    QCOMPARE(focusName(), QStringLiteral("EditN1"));
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QString focusWhileBoxUp;
    // Called while the box is up. Looking only after the click would show the final focus, not
    // whether it moved before or after the message.
    Prompter::instance().onShown = [&](const Prompter::Shown&) { focusWhileBoxUp = focusName(); };
    QTest::mouseClick(button("QevBtn1"), Qt::LeftButton);

    // One refusal only: the checks stop at the first blank field.
    const QList<Prompter::Shown>& shown = Prompter::instance().shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().caption, QStringLiteral("温馨提示"));
    QCOMPARE(shown.first().text, message);
    QCOMPARE(shown.first().icon, Prompter::Icon::Critical);
    QCOMPARE(focusWhileBoxUp, QStringLiteral("QevBtn1")); // the box first, then the focus
    QCOMPARE(focusName(), focus);
    // A refusal must leave the dialog open for correction, so it is neither accepted nor hidden.
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog->isVisible());
}

void TestCustomerDialog::confirm_allFilledByKeyboard_acceptedWithTexts()
{
    const bool confirmed = runModalWhile([this] {
        QCOMPARE(focusName(), QStringLiteral("EditN1"));
        // The blanks around the word are typed on purpose; the comparison at the end expects them
        // back unchanged.
        QTest::keyClicks(edit("EditN1"), " ACME ");
        // Return moves to the next field and, from the last one, to the confirm button, where one
        // more Return presses it.
        QTest::keyClick(edit("EditN1"), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("EditN2"));
        QTest::keyClicks(edit("EditN2"), "Beijing");
        QTest::keyClick(edit("EditN2"), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("EditN3"));
        QTest::keyClicks(edit("EditN3"), "010-123");
        QTest::keyClick(edit("EditN3"), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("QevBtn1"));
        QTest::keyClick(button("QevBtn1"), Qt::Key_Return);
    });
    // A failed QCOMPARE inside the lambda returns only from the lambda, so the outcome has to be
    // asked for here before going on.
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(confirmed);
    QVERIFY(Prompter::instance().shown.isEmpty());
    // The texts as typed; the record strips the blanks when it stores them.
    const CustomerRecord::Customer c = dialog->customer();
    QCOMPARE(c.name, QStringLiteral(" ACME "));
    QCOMPARE(c.address, QStringLiteral("Beijing"));
    QCOMPARE(c.phone, QStringLiteral("010-123"));
}

void TestCustomerDialog::cancel_afterTyping_textsKeptAndFocusInNameAtNextShowing()
{
    bool confirmed = runModalWhile([this] {
        QTest::keyClicks(edit("EditN1"), "ACME");
        QTest::keyClick(edit("EditN1"), Qt::Key_Return);
        QTest::keyClicks(edit("EditN2"), "Beijing");
        // The phone is still blank at this point, so the empty record below proves that cancelling
        // does not run the blank-field checks.
        QTest::mouseClick(button("QevBtn2"), Qt::LeftButton);
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(!confirmed);
    QVERIFY(Prompter::instance().shown.isEmpty());

    QString focusAtShow;
    CustomerRecord::Customer atShow;
    // The same dialog object is shown a second time. Focus and texts are read while it is up, kept
    // in outer variables and compared after it has closed, where a failure ends the test itself.
    confirmed = runModalWhile([&] {
        focusAtShow = focusName();
        atShow = dialog->customer();
        QTest::keyClick(button("QevBtn2"), Qt::Key_Return);
    });
    QVERIFY(!confirmed);
    QCOMPARE(focusAtShow, QStringLiteral("EditN1"));
    QCOMPARE(atShow.name, QStringLiteral("ACME"));
    QCOMPARE(atShow.address, QStringLiteral("Beijing"));
    QCOMPARE(atShow.phone, QString());
}

void TestCustomerDialog::closeBox_whileShown_runModalFalseWithoutCheck()
{
    const bool confirmed = runModalWhile([this] {
        // All three fields are blank here, so a check run on closing would leave a box in the
        // record.
        QVERIFY(dialog->close()); // what the window's close box does
    });
    QVERIFY(!confirmed);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(Prompter::instance().shown.isEmpty());
}

QTEST_MAIN(TestCustomerDialog)
#include "tst_customerdialog.moc"
