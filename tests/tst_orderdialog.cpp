/*
 * Drives the real order dialog with key presses, clicks and its port, and checks layout, focus
 * order, input checks and the way it closes. DialogDriver supplies the dialog pointer and the
 * helpers that find fields, name the focused widget and run the dialog modally. Message boxes go
 * through the Prompter singleton, which in scripted mode records them in a list the tests read.
 * That record, its onShown hook and the fixed clock are shared by the whole process, so init() and
 * cleanup() put them back around each test. The last test switches to a real message box for a
 * moment.
 */
#include "app/OrderDialog.h"
#include "common/Clock.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "support/DialogDriver.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

Q_DECLARE_METATYPE(Prompter::Icon)

class TestOrderDialog : public QObject, private DialogDriver<OrderDialog> {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every test function and every data row, so each
    // row gets its own dialog.
    void init();
    void cleanup();

    void layout_created_fieldsAtTheirPlacesWithInitialTexts_data();
    void layout_created_fieldsAtTheirPlacesWithInitialTexts();
    void window_created_fixedClientSizeCaptionAndCloseBoxOnly();
    void port_fieldTextsAndKind_roundTrip();
    void tab_fromFirstShowing_visitsInputsAndButtonsOnly();
    void confirm_checkResult_appliedToDialog_data();
    void confirm_checkResult_appliedToDialog();
    void keyboard_copiesEnterStartEnterEndEnterEnter_accepts();
    void cancel_afterInvalidInput_noMessageAndTextsKeptForNextShowing();
    void closeBox_whileShown_runModalFalseWithoutCheck();
    void font_afterFocusLeavesField_staysSongTi12px();
    void placement_parentAside_centredOnScreenAtEveryShowing();
    void realMessageBox_refusal_focusedFieldEnteredAfterBoxCloses();
};

void TestOrderDialog::initTestCase()
{
    // The display name is what the box for a failed number conversion must carry as its caption,
    // so the confirm test compares against it.
    QApplication::setApplicationDisplayName(QStringLiteral("vedosys test"));
    // Lets Qt fall back to an installed Chinese font when 宋体 is absent. The requested family name
    // itself stays as set, and that name is what the font checks compare.
    QFont::insertSubstitutions("宋体", {"AR PL UMing CN", "Noto Serif CJK SC"});
    // In scripted mode no real box opens, so a refusal does not block the test waiting for someone
    // to close it.
    Prompter::instance().setScripted(true);
}

void TestOrderDialog::init()
{
    Prompter::instance().clearRecord();
    Prompter::instance().onShown = nullptr;
    // The dialog has no parent, so cleanup() has to delete it.
    dialog = new OrderDialog;
}

void TestOrderDialog::cleanup()
{
    delete dialog;
    dialog = nullptr;
    // A hook set by a test captures that test's local variables by reference. It must be dropped
    // before another box is shown, or it would write to variables that no longer exist.
    Prompter::instance().onShown = nullptr;
    Clock::reset();
}

void TestOrderDialog::layout_created_fieldsAtTheirPlacesWithInitialTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // The edit type travels as an int, which spares registering the enum as a metatype.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<QString>("text");
    // The first three fields are read-only and no tab stops. The three number inputs below them
    // are editable, can be reached by Tab and start with 1 copy and months 1 to 12.
    QTest::newRow("code") << "EditN1" << QRect(72, 24, 121, 18) << int(EditType::String) << true
                          << false << "";
    QTest::newRow("title") << "EditN2" << QRect(72, 56, 329, 18) << int(EditType::String) << true
                           << false << "";
    QTest::newRow("annual price") << "EditN3" << QRect(72, 88, 121, 18) << int(EditType::String)
                                  << true << false << "";
    QTest::newRow("copies") << "EditN4" << QRect(72, 142, 49, 18) << int(EditType::Integer) << false
                            << true << "1";
    QTest::newRow("start") << "EditN5" << QRect(210, 142, 49, 18) << int(EditType::Integer) << false
                           << true << "1";
    QTest::newRow("end") << "EditN6" << QRect(306, 142, 49, 18) << int(EditType::Integer) << false
                         << true << "12";
}

void TestOrderDialog::layout_created_fieldsAtTheirPlacesWithInitialTexts()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TypedEdit* e = dialog->findChild<TypedEdit*>(name);
    QVERIFY(e);
    // Geometry is relative to the parent widget, so the expected rectangles hold only while the
    // fields sit inside the group box.
    QCOMPARE(e->parentWidget()->objectName(), QStringLiteral("GroupBox1"));
    QCOMPARE(e->geometry(), geometry);
    QFETCH(int, type);
    QFETCH(bool, readOnly);
    QFETCH(bool, tabStop);
    QFETCH(QString, text);
    QCOMPARE(int(e->editType()), type);
    QCOMPARE(e->isReadOnly(), readOnly);
    QCOMPARE(e->tabStop(), tabStop);
    QCOMPARE(e->text(), text);
}

void TestOrderDialog::window_created_fixedClientSizeCaptionAndCloseBoxOnly()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("TfOrder"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("订阅信息"));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(dialog->minimumSize(), QSize(444, 256));
    QCOMPARE(dialog->maximumSize(), QSize(444, 256));
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    // The font may carry several families, and the check is on the last one.
    QCOMPARE(dialog->font().families().constLast(), QStringLiteral("宋体"));
    QCOMPARE(dialog->font().pixelSize(), 12);
    QCOMPARE(dialog->orderKind(), 0);

    auto* group = dialog->findChild<QGroupBox*>("GroupBox1");
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("报刊资料"));
    QCOMPARE(group->geometry(), QRect(8, 16, 417, 177));
    auto* bevel = dialog->findChild<QFrame*>("Bevel1");
    QVERIFY(bevel);
    // Only position and width are fixed here. The height of the line is left open.
    QCOMPARE(bevel->geometry().topLeft(), QPoint(0, 112));
    QCOMPARE(bevel->width(), 417);

    const QList<std::pair<const char*, QString>> labels = {
        {"Label1", "报刊代号："}, {"Label2", "报刊名称："}, {"Label3", "全年价："},
        {"Label4", "订阅日期："}, {"Label5", "订阅份数："}, {"Label6", "月 -"},
        {"Label7", "月 "}};
    for (const auto& [name, text] : labels) {
        auto* label = dialog->findChild<QLabel*>(name);
        // The label's name goes into the failure message, because a bare line number would not
        // tell which pass of the loop failed.
        QVERIFY2(label, name);
        QCOMPARE(label->text(), text);
    }

    // The monthly price is carried, never shown or reachable.
    TypedEdit* monthly = edit("EditN7");
    QVERIFY(monthly);
    QCOMPARE(monthly->text(), QStringLiteral("月价"));
    QVERIFY(monthly->isReadOnly());
    QVERIFY(!monthly->isEnabled());
    // A child of a window that has not been shown is never visible, so the check below proves
    // something only once the dialog is on screen.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(!monthly->isVisible());

    QCOMPARE(button("QevBtn1")->caption(), QStringLiteral("确定"));
    QCOMPARE(button("QevBtn1")->kind(), Glyph::Ok);
    QCOMPARE(button("QevBtn1")->geometry(), QRect(232, 216, 75, 22));
    QCOMPARE(button("QevBtn2")->caption(), QStringLiteral("取消"));
    QCOMPARE(button("QevBtn2")->kind(), Glyph::Cancel);
    QCOMPARE(button("QevBtn2")->geometry(), QRect(350, 216, 75, 22));
    // The shown window keeps its client size.
    QCOMPARE(dialog->size(), QSize(444, 256));
}

void TestOrderDialog::port_fieldTextsAndKind_roundTrip()
{
    // Everything is set through the interface that the commands use, so the test covers the same
    // way in as a caller's.
    OrderDialogPort& port = *dialog;
    const QList<std::pair<OrderDialogPort::Field, QString>> texts = {
        {OrderDialogPort::Code, "1-23"},          {OrderDialogPort::Title, "人民日报"},
        {OrderDialogPort::AnnualPrice, "150.00"}, {OrderDialogPort::Copies, "7"},
        {OrderDialogPort::StartMonth, "4"},       {OrderDialogPort::EndMonth, "9"},
        {OrderDialogPort::MonthlyPrice, "12.50"}};
    // All fields are written before the first is read back, so a setter that reaches into another
    // field's text is noticed.
    for (const auto& [field, text] : texts)
        port.setFieldText(field, text);
    for (const auto& [field, text] : texts) {
        QCOMPARE(port.fieldText(field), text);
        // The numeric value of a Field is the number in the name of its edit: Copies is 4 and so
        // belongs to EditN4. Renumbering the enum or renaming an edit breaks this link.
        QCOMPARE(edit(qPrintable(QStringLiteral("EditN%1").arg(int(field))))->text(), text);
    }
    port.setOrderKind(2);
    QCOMPARE(port.orderKind(), 2);
    // The kind is also readable as a Qt property, looked up by its name as a string.
    QCOMPARE(dialog->property("OrderKind").toInt(), 2);
}

void TestOrderDialog::tab_fromFirstShowing_visitsInputsAndButtonsOnly()
{
    showActive();
    QCOMPARE(focusName(), QStringLiteral("EditN4"));
    // Focus starts on the copies and returns there after the cancel button, so the five steps form
    // a full round. The read-only fields EditN1 to EditN3 never appear in it.
    const QStringList expected = {"EditN5", "EditN6", "QevBtn1", "QevBtn2", "EditN4"};
    for (const QString& next : expected) {
        // The key goes to whichever widget has the focus at that moment, so each step starts from
        // where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), next);
    }
}

// Each row gives a date, a kind and three typed texts, then the box and the final focus they must
// lead to. The order of the checks matters where more than one input is wrong.
void TestOrderDialog::confirm_checkResult_appliedToDialog_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("caption"); // "" when no box; "error box" for the default one
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // where the focus ends; "QevBtn1" = did not move

    // The date decides whether a start month is still open. On 10 March a start in month 3 is
    // refused and one in month 4 passes, while on 15 October starts in months 1 and 2 pass.
    const QDate march(2026, 3, 10), october(2026, 10, 15);
    const QString hint = QStringLiteral("提示");
    const QString errorBox = QStringLiteral("error box");
    QTest::newRow("copies 0") << october << 0 << "0"
                              << "1"
                              << "12" << hint << "请输入订阅份数。"
                              << "EditN4";
    QTest::newRow("start 13") << october << 0 << "1"
                              << "13"
                              << "12" << hint << "输入订阅日期有误。"
                              << "EditN5";
    // Both months are valid on their own, but 3 lies before 5. The focus goes to the end month
    // here, whereas an impossible start month sends it to the start field.
    QTest::newRow("end before start") << october << 0 << "1"
                                      << "5"
                                      << "3" << hint << "输入订阅日期有误。"
                                      << "EditN6";
    // The copies are empty as well, yet the message is about the deadline, so that check comes
    // before the copies are looked at.
    QTest::newRow("deadline before copies") << march << 0 << ""
                                            << "3"
                                            << "12" << hint << "输入的起订日期已截止订阅。"
                                            << "EditN5";
    // Kind 1 accepts only months 1 to 12. The focus goes to whichever end of the range is off: the
    // end month for 1-11 and the start month for 2-12 in the next row.
    QTest::newRow("kind 1, months 1-11") << october << 1 << "1"
                                         << "1"
                                         << "11" << hint << "温馨提示：自办发行报刊只能订全年。"
                                         << "EditN6";
    QTest::newRow("kind 1, months 2-12") << october << 1 << "1"
                                         << "2"
                                         << "12" << hint << "温馨提示：自办发行报刊只能订全年。"
                                         << "EditN5";
    // An empty month cannot be converted to a number. That gives the default error box with the
    // conversion text, and the focus stays on the button instead of moving to a field.
    QTest::newRow("empty start in March") << march << 0 << "1"
                                          << ""
                                          << "12" << errorBox << "'' is not a valid integer value"
                                          << "QevBtn1";
    // A single minus is text that the integer field accepts but that is not yet a number, so it
    // gets as far as the conversion.
    QTest::newRow("lone minus copies") << october << 0 << "-"
                                       << "1"
                                       << "12" << errorBox << "'-' is not a valid integer value"
                                       << "QevBtn1";
    QTest::newRow("passes") << october << 0 << "2"
                            << "2"
                            << "12"
                            << ""
                            << ""
                            << "";
    // Start and end may be the same month, so an order for April alone passes.
    QTest::newRow("March, from April passes") << march << 2 << "1"
                                              << "4"
                                              << "4"
                                              << ""
                                              << ""
                                              << "";
    QTest::newRow("kind 1 whole year in October") << october << 1 << "1"
                                                  << "1"
                                                  << "12"
                                                  << ""
                                                  << ""
                                                  << "";
}

void TestOrderDialog::confirm_checkResult_appliedToDialog()
{
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QDate, today);
    QFETCH(int, kind);
    QFETCH(QString, copies);
    QFETCH(QString, start);
    QFETCH(QString, end);
    Clock::setFixed(QDateTime(today, QTime(9, 0)));
    dialog->setOrderKind(kind);
    dialog->setFieldText(OrderDialogPort::Copies, copies);
    dialog->setFieldText(OrderDialogPort::StartMonth, start);
    dialog->setFieldText(OrderDialogPort::EndMonth, end);
    // An integer field could refuse or change a text set from code. Checking one first shows that
    // the row really tests the input it names.
    QCOMPARE(dialog->fieldText(OrderDialogPort::Copies), copies); // the field took the text

    showActive();
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QString focusWhileBoxUp;
    // Notes the focus while the box is up, so that the order of box and focus move can be checked
    // afterwards.
    Prompter::instance().onShown = [&](const Prompter::Shown&) { focusWhileBoxUp = focusName(); };
    // As a keyboard user confirms: Enter on the focused button.
    button("QevBtn1")->setFocus();
    // The focus now starts on QevBtn1, which is why that name in the table means the focus did not
    // move.
    QTest::keyClick(button("QevBtn1"), Qt::Key_Return);

    const QList<Prompter::Shown>& shown = Prompter::instance().shown;
    // An empty caption marks the rows that pass: no box, exactly one accepted signal and a hidden
    // dialog.
    if (caption.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, message);
    // This marker is not a real caption. It stands for the box that takes the application's
    // display name and the critical icon, while the dialog's own refusals use the warning icon.
    if (caption == QLatin1String("error box")) {
        QCOMPARE(shown.first().caption, QApplication::applicationDisplayName());
        QCOMPARE(shown.first().icon, Prompter::Icon::Critical);
    } else {
        QCOMPARE(shown.first().caption, caption);
        QCOMPARE(shown.first().icon, Prompter::Icon::Warning);
    }
    // The box comes first, then the focus moves to the field at fault.
    QCOMPARE(focusWhileBoxUp, QStringLiteral("QevBtn1"));
    QCOMPARE(focusName(), focus);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog->isVisible());
}

void TestOrderDialog::keyboard_copiesEnterStartEnterEndEnterEnter_accepts()
{
    // In March a start in month 4 is still open, so the typed values 3, 4 and 9 pass the check.
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    const bool confirmed = runModalWhile([this] {
        QCOMPARE(focusName(), QStringLiteral("EditN4"));
        // Entering a field selects its text, so typing replaces it.
        QTest::keyClicks(QApplication::focusWidget(), "3");
        // Enter in a field moves to the next input, and after the last one to the confirm button.
        // Only Enter on that button runs the check and closes the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("EditN5"));
        QTest::keyClicks(QApplication::focusWidget(), "4");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("EditN6"));
        QTest::keyClicks(QApplication::focusWidget(), "9");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("QevBtn1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // A failed check inside the callback leaves only the lambda. Asking here stops the test before
    // it goes on with half-entered values.
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(confirmed);
    QVERIFY(Prompter::instance().shown.isEmpty());
    QCOMPARE(dialog->fieldText(OrderDialogPort::Copies), QStringLiteral("3"));
    QCOMPARE(dialog->fieldText(OrderDialogPort::StartMonth), QStringLiteral("4"));
    QCOMPARE(dialog->fieldText(OrderDialogPort::EndMonth), QStringLiteral("9"));
}

void TestOrderDialog::cancel_afterInvalidInput_noMessageAndTextsKeptForNextShowing()
{
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    dialog->setFieldText(OrderDialogPort::Title, "人民日报");
    bool confirmed = runModalWhile([this] {
        // The typed 0 and 13 would each be refused on confirming. Leaving a field with Enter does
        // not check it, and cancelling skips the check, so no box may appear.
        QTest::keyClicks(edit("EditN4"), "0");
        QTest::keyClick(edit("EditN4"), Qt::Key_Return);
        QTest::keyClicks(edit("EditN5"), "13");
        QTest::keyClick(edit("EditN5"), Qt::Key_Return);
        QTest::mouseClick(button("QevBtn2"), Qt::LeftButton);
    });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(!confirmed);
    QVERIFY(Prompter::instance().shown.isEmpty());

    // The next showing: the caller sets only what it needs; the rest is as left.
    QString copies, start, end, title, focusAtShow;
    // The texts are only collected while the dialog is up and compared after it closes. A failing
    // comparison inside the callback would return before the cancel key is sent.
    confirmed = runModalWhile([&] {
        focusAtShow = focusName();
        copies = edit("EditN4")->text();
        start = edit("EditN5")->text();
        end = edit("EditN6")->text();
        title = edit("EditN2")->text();
        QTest::keyClick(button("QevBtn2"), Qt::Key_Return);
    });
    QVERIFY(!confirmed);
    QCOMPARE(focusAtShow, QStringLiteral("EditN4"));
    QCOMPARE(copies, QStringLiteral("0"));
    QCOMPARE(start, QStringLiteral("13"));
    // The end month was never typed in, so it still has its initial 12 next to the kept 0 and 13.
    QCOMPARE(end, QStringLiteral("12"));
    QCOMPARE(title, QStringLiteral("人民日报"));
    QVERIFY(Prompter::instance().shown.isEmpty());
}

void TestOrderDialog::closeBox_whileShown_runModalFalseWithoutCheck()
{
    // Zero copies would bring up a message on confirming, so an empty record shows that closing
    // the window does not run the check.
    dialog->setFieldText(OrderDialogPort::Copies, "0");
    const bool confirmed = runModalWhile([this] {
        QVERIFY(dialog->close()); // what the window's close box does
    });
    QVERIFY(!confirmed);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(Prompter::instance().shown.isEmpty());
}

void TestOrderDialog::font_afterFocusLeavesField_staysSongTi12px()
{
    showActive();
    QCOMPARE(focusName(), QStringLiteral("EditN4"));
    // After two tabs EditN4 and EditN5 have each gained and lost the focus and EditN6 has it, so
    // the loop covers fields in both states.
    QTest::keyClick(edit("EditN4"), Qt::Key_Tab);
    QTest::keyClick(edit("EditN5"), Qt::Key_Tab);
    for (const char* name : {"EditN4", "EditN5", "EditN6"}) {
        QCOMPARE(edit(name)->font().families().constLast(), QStringLiteral("宋体"));
        QCOMPARE(edit(name)->font().pixelSize(), 12);
    }
}

void TestOrderDialog::placement_parentAside_centredOnScreenAtEveryShowing()
{
    QWidget mainWindow;
    // The small parent sits in a corner of the screen, so a dialog centred on its parent would be
    // clearly off the screen's centre.
    mainWindow.setGeometry(10, 10, 200, 100);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // Declared after mainWindow so that it is destroyed first. In the other order the parent would
    // try to delete a child that lives on the stack.
    OrderDialog owned(&mainWindow);
    const QPoint screenCentre = owned.screen()->availableGeometry().center();
    for (int showing = 0; showing < 2; ++showing) {
        owned.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owned));
        const QPoint offset = owned.frameGeometry().center() - screenCentre;
        // Two pixels of slack, counted over x and y together, cover the rounding of the centres.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
        owned.hide();
        // Without this move the second pass could succeed just because the window had stayed where
        // the first showing put it.
        owned.move(0, 0); // dragged aside by the user
    }
}

namespace {
// Answers the next real message box once it is up, keeping its texts.
void closeNextBox(QString* caption, QString* text)
{
    // The timer fires inside the event loop the box runs while it is open. If no box is up yet,
    // the function arms itself again every 20 ms, so both strings must outlive the wait.
    QTimer::singleShot(20, [caption, text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *caption = box->windowTitle();
            *text = box->text();
            box->accept();
        } else {
            closeNextBox(caption, text);
        }
    });
}
} // namespace

void TestOrderDialog::realMessageBox_refusal_focusedFieldEnteredAfterBoxCloses()
{
    Clock::setFixed(QDateTime(QDate(2026, 10, 15), QTime(9, 0)));
    // Month 13 is out of range, so confirming is refused with the date message and the end month
    // is the field at fault.
    dialog->setFieldText(OrderDialogPort::EndMonth, "13");
    showActive();
    Prompter::instance().setScripted(false);
    QString caption, text;
    // This has to be armed before the click, because the click does not return until the box is
    // closed.
    closeNextBox(&caption, &text);
    QTest::mouseClick(button("QevBtn1"), Qt::LeftButton);
    // No check stands between the two switches, so scripted mode is back on before a failure could
    // leave the test early.
    Prompter::instance().setScripted(true);
    QCOMPARE(caption, QStringLiteral("提示"));
    QCOMPARE(text, QStringLiteral("输入订阅日期有误。"));
    showActive(); // the offscreen platform has no window manager to do it
    TypedEdit* end = edit("EditN6");
    QVERIFY(end->hasFocus());
    // The colour and the selected text show that the field was properly entered, not merely given
    // the focus. A real box takes activation away from the dialog, which the scripted tests do not
    // exercise.
    QCOMPARE(end->currentColor(), ColorValue::White);
    QCOMPARE(end->selectedText(), QStringLiteral("13")); // ready to be typed over
    QVERIFY(dialog->isVisible());
}

// Real widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(TestOrderDialog)
#include "tst_orderdialog.moc"
