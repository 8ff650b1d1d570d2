/*
 * Sends key, mouse and focus events to a chain of three TypedEdit fields and checks their text,
 * values, colours, width and signals. A new window is built before each test, with the focus
 * parked on a plain line edit, so that a test decides itself when a field is entered. Entering and
 * leaving matter most: entry keeps the text for Escape and changes the look, leaving tidies or
 * checks what was typed. Messages go through the one shared Prompter, which in scripted mode
 * records them in `shown`. Two tests turn that mode off to meet a real message box and must turn
 * it on again for the tests after them.
 */
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// Lets an EditType travel through a test table's column and come back out with QFETCH.
Q_DECLARE_METATYPE(EditType)

// The field on the offscreen platform, driven by real key and focus events.
class TestTypedEdit : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    // The window owns the fields, so these pointers are good only between init and cleanup.
    TypedEdit* a = nullptr;
    TypedEdit* b = nullptr;
    TypedEdit* c = nullptr;
    QLineEdit* outside = nullptr;

    // Enters a field for a reason that is neither Tab nor mouse. The field still selects its text
    // on such an entry, which the Escape test relies on. The check is repeated for a while,
    // because the focus may arrive only after events have been handled.
    void focus(TypedEdit* e)
    {
        e->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(e->hasFocus());
    }
    void reactivate()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Reads the drawn colour near the right edge at half height, away from the frame and from a
    // short text that starts at the left. currentColor() alone would not show that the colour was
    // really painted.
    static QColor pixel(TypedEdit* e)
    {
        return e->grab().toImage().pixelColor(e->width() - 4, e->height() / 2);
    }

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init and cleanup around each test and each row of a table, while initTestCase
    // runs once.
    void init();
    void cleanup();
    void enter_anyField_movesFocusToNextTabStop_data();
    void enter_anyField_movesFocusToNextTabStop();
    void enter_lastField_wrapsToFirst();
    void enter_noTabStopField_skipped();
    void escape_editableField_restoresEntryText();
    void escape_readOnlyField_changesNothing();
    void readOnly_typingPasteCutDelete_textUnchanged();
    void focus_inAndOut_coloursShowOnScreen();
    void focus_readOnlyField_keepsNotFocusedColours();
    void widthOnFocus_enterAndLeave_widenAndRestore();
    void widthOnFocus_readOnly_keepsWidth();
    void integer_typedMinusThenLeave_minusInFront();
    void integer_beyondRange_plainMessageWithAppTitle();
    void insert_overwriteMode_replacesAndColours();
    void entering_byKeyOrClick_autoSelectOnlyByKey();
    void float_precisionAndComma_formattedOnLeaving();
    void date_incorrect_messageAndFocusMovesOn();
    void setText_byProgram_runsChangeHandling();
    void maxLength_textLongerThanLimit_keptButNoMoreTyping();
    void realMessageBox_whileTyping_fieldStaysEntered();
    void realMessageBox_whileLeaving_focusMovesOn();
    void windowHidden_whileFocused_fieldLeaves();
    void dialog_enterAndEscape_neitherAcceptNorClose();
};

void TestTypedEdit::initTestCase()
{
    // The caption of the range message is later compared with this name.
    QApplication::setApplicationDisplayName(QStringLiteral("vedosys test"));
    // Without this a message would open a modal box and the test would wait for someone to close
    // it.
    Prompter::instance().setScripted(true);
}

void TestTypedEdit::init()
{
    // The Prompter outlives the window, so messages of the test before would be counted in
    // `shown`.
    Prompter::instance().clearRecord();
    window = new QWidget;
    // New children join the end of the window's focus chain, so the order of creation gives the
    // tab order a, b, c.
    a = new TypedEdit(window);
    b = new TypedEdit(window);
    c = new TypedEdit(window);
    a->setObjectName("a");
    b->setObjectName("b");
    c->setObjectName("c");
    int y = 10;
    for (TypedEdit* e : {a, b, c}) {
        // The width tests expect the field to return to this width of 100.
        e->setGeometry(10, y, 100, 22);
        y += 30;
    }
    // Activation gives the focus to the first tab stop; park it on a field
    // outside the chain so each test enters its fields itself.
    outside = new QLineEdit(window);
    // Click focus alone keeps this field out of the tab chain; otherwise Enter in c would stop
    // here and not wrap to a.
    outside->setFocusPolicy(Qt::ClickFocus);
    outside->setGeometry(200, 10, 100, 22);
    window->resize(420, 120);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // hasFocus() is true only in an active window, so this has to come after the wait for
    // activation.
    outside->setFocus();
    QTRY_VERIFY(outside->hasFocus());
}

void TestTypedEdit::cleanup()
{
    // Deletes the three fields and the outside line edit along with it.
    delete window;
    window = nullptr;
}

void TestTypedEdit::enter_anyField_movesFocusToNextTabStop_data()
{
    QTest::addColumn<EditType>("type");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("string") << EditType::String << false;
    QTest::newRow("integer") << EditType::Integer << false;
    QTest::newRow("float") << EditType::Float << false;
    // A read-only field refuses changes but must still pass the focus on with Enter.
    QTest::newRow("read-only") << EditType::String << true;
}

void TestTypedEdit::enter_anyField_movesFocusToNextTabStop()
{
    QFETCH(EditType, type);
    QFETCH(bool, readOnly);
    a->setEditType(type);
    a->setReadOnly(readOnly);
    // "12" is valid for the three types used, and leaving the field must not reformat it, not even
    // as a float at the default precision.
    a->setText("12");
    focus(a);
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(b->hasFocus());
    QCOMPARE(a->text(), QStringLiteral("12"));
}

void TestTypedEdit::enter_lastField_wrapsToFirst()
{
    focus(c);
    // Key_Enter is the keypad's key and Key_Return the main one; both have to move the focus.
    QTest::keyClick(c, Qt::Key_Enter);
    QVERIFY(a->hasFocus());
}

void TestTypedEdit::enter_noTabStopField_skipped()
{
    b->setTabStop(false);
    focus(a);
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(c->hasFocus());
}

void TestTypedEdit::escape_editableField_restoresEntryText()
{
    a->setText("abc");
    focus(a);
    // Entering selected "abc", so the first typed character replaces it and the result is "xyz",
    // not "abcxyz".
    QTest::keyClicks(a, "xyz");
    QCOMPARE(a->text(), QStringLiteral("xyz"));
    QTest::keyClick(a, Qt::Key_Escape);
    QCOMPARE(a->text(), QStringLiteral("abc"));
    QVERIFY(a->hasFocus());
}

void TestTypedEdit::escape_readOnlyField_changesNothing()
{
    a->setReadOnly(true);
    a->setText("abc");
    focus(a);
    a->setText("def"); // the program may still set the text
    // "abc" was the text on entry, so an Escape that restored it here would undo what the program
    // has set since.
    QTest::keyClick(a, Qt::Key_Escape);
    QCOMPARE(a->text(), QStringLiteral("def"));
}

void TestTypedEdit::readOnly_typingPasteCutDelete_textUnchanged()
{
    a->setReadOnly(true);
    a->setText("abc");
    focus(a);
    // Gives the two paste shortcuts below, Ctrl+V and Shift+Insert, something to insert.
    QApplication::clipboard()->setText("zz");
    QTest::keyClicks(a, "x9");
    QTest::keyClick(a, Qt::Key_Backspace);
    QTest::keyClick(a, Qt::Key_Delete);
    QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(a, Qt::Key_Insert, Qt::ShiftModifier);
    // Cutting needs a selection; without one Ctrl+X would leave the text alone even in an editable
    // field.
    a->selectAll();
    QTest::keyClick(a, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(a->text(), QStringLiteral("abc"));
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(b->hasFocus());
}

void TestTypedEdit::focus_inAndOut_coloursShowOnScreen()
{
    const QColor grey(223, 223, 223);
    // 14671839 is 223 * 65536 + 223 * 256 + 223, the same grey as a single number. The three parts
    // are equal, so the order of red and blue doesn't matter here.
    QCOMPARE(a->currentColor(), ColorCode(14671839));
    QCOMPARE(pixel(a), grey);
    focus(a);
    QCOMPARE(a->currentColor(), ColorValue::White);
    QCOMPARE(a->currentFontColor(), ColorValue::Blue);
    QCOMPARE(pixel(a), QColor(Qt::white));
    focus(b);
    QCOMPARE(a->currentColor(), ColorValue::rgb(223, 223, 223));
    QCOMPARE(a->currentFontColor(), ColorValue::Black);
    QCOMPARE(pixel(a), grey);
    QCOMPARE(pixel(b), QColor(Qt::white));
}

void TestTypedEdit::focus_readOnlyField_keepsNotFocusedColours()
{
    a->setReadOnly(true);
    // Clicking still gives a read-only field the focus; only the look of an entered field is
    // withheld.
    QTest::mouseClick(a, Qt::LeftButton);
    QVERIFY(a->hasFocus());
    QCOMPARE(a->currentColor(), ColorValue::rgb(223, 223, 223));
    QCOMPARE(pixel(a), QColor(223, 223, 223));
}

void TestTypedEdit::widthOnFocus_enterAndLeave_widenAndRestore()
{
    a->setWidthOnFocus(300);
    focus(a);
    QCOMPARE(a->width(), 300);
    focus(b);
    QCOMPARE(a->width(), 100);
}

void TestTypedEdit::widthOnFocus_readOnly_keepsWidth()
{
    a->setWidthOnFocus(300);
    a->setReadOnly(true);
    // Read-only holds back the widening just as it holds back the focus colours, so leaving has
    // nothing to restore.
    focus(a);
    QCOMPARE(a->width(), 100);
    focus(b);
    QCOMPARE(a->width(), 100);
}

void TestTypedEdit::integer_typedMinusThenLeave_minusInFront()
{
    a->setEditType(EditType::Integer);
    QSignalSpy changes(a, &TypedEdit::contentChanged);
    focus(a);
    // The letter is refused and a minus is accepted after the digits. The second minus below is
    // refused too, so three changes are counted: 1, 2 and the first minus.
    QTest::keyClicks(a, "12a-");
    QTest::keyClick(a, Qt::Key_Minus);
    QCOMPARE(a->text(), QStringLiteral("12-"));
    // Eleven characters are just enough for -2147483647.
    QCOMPARE(a->maxLengthValue(), 11);
    // The value already counts the minus at the end, before leaving moves it to the front.
    QCOMPARE(a->valueInteger(), -12);
    QCOMPARE(changes.count(), 3);
    focus(b);
    QCOMPARE(a->text(), QStringLiteral("-12"));
    QCOMPARE(a->valueInteger(), -12);
    QVERIFY(Prompter::instance().shown.isEmpty());
}

void TestTypedEdit::integer_beyondRange_plainMessageWithAppTitle()
{
    a->setEditType(EditType::Integer);
    focus(a);
    // The largest allowed value passes without a message.
    QTest::keyClicks(a, "2147483647");
    QCOMPARE(a->valueInteger(), 2147483647);
    QVERIFY(Prompter::instance().shown.isEmpty());
    // One more digit gives eleven characters, still within the length limit, so it is the range
    // check that answers: the text stays, the value reads 0 and one message is recorded.
    QTest::keyClick(a, Qt::Key_0);
    QCOMPARE(a->text(), QStringLiteral("21474836470"));
    QCOMPARE(a->valueInteger(), 0);
    QCOMPARE(Prompter::instance().shown.size(), 1);
    const Prompter::Shown s = Prompter::instance().shown.first();
    QCOMPARE(s.caption, QStringLiteral("vedosys test"));
    QCOMPARE(s.text, QStringLiteral("Range Max. : -2147483647 <-> 2147483647"));
    QCOMPARE(s.icon, Prompter::Icon::None);
}

void TestTypedEdit::insert_overwriteMode_replacesAndColours()
{
    a->setEditType(EditType::Integer);
    a->setFontColorOnOverWrite(ColorValue::Red);
    a->setText("1234");
    focus(a);
    // Placing the cursor also drops the selection made on entry; otherwise the 9 would replace the
    // whole text.
    a->setCursorPosition(2);
    QTest::keyClick(a, Qt::Key_Insert);
    QVERIFY(a->overWrite());
    QCOMPARE(a->currentFontColor(), ColorValue::Blue); // changes at the next character
    QTest::keyClick(a, Qt::Key_9);
    // The 9 takes the place of the 3 at position 2, so the length stays four.
    QCOMPARE(a->text(), QStringLiteral("1294"));
    QCOMPARE(a->currentFontColor(), ColorValue::Red);
    a->setCursorPosition(2);
    // In overwrite mode Backspace takes the character after the cursor: at position 2 of 1294 the
    // 9 goes and the 2 stays.
    QTest::keyClick(a, Qt::Key_Backspace);
    QCOMPARE(a->text(), QStringLiteral("124"));
    QTest::keyClick(a, Qt::Key_Insert);
    QVERIFY(!a->overWrite());
    // Back in insert mode the cursor is still at 2, so the 5 goes between 2 and 4 and replaces
    // nothing.
    QTest::keyClick(a, Qt::Key_5);
    QCOMPARE(a->text(), QStringLiteral("1254"));
}

void TestTypedEdit::entering_byKeyOrClick_autoSelectOnlyByKey()
{
    b->setText("hello");
    focus(a);
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(b->hasFocus());
    QCOMPARE(b->selectedText(), QStringLiteral("hello"));
    c->setText("world");
    // A click sets the cursor where the user points, so the text must not be selected as it is on
    // entry by key.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(c->hasFocus());
    QVERIFY(!c->hasSelectedText());
}

void TestTypedEdit::float_precisionAndComma_formattedOnLeaving()
{
    a->setEditType(EditType::Float);
    a->setEditPrecision(2);
    focus(a);
    // The typed comma turns into the system's decimal point at once, but the precision of 2 is
    // applied only on leaving: 3.14159 becomes 3.14. The expected texts are built from the locale
    // so the test passes whatever its separator.
    QTest::keyClicks(a, "3,14159");
    QCOMPARE(a->text(), QString("3" + QLocale::system().decimalPoint() + "14159"));
    QCOMPARE(a->maxLengthValue(), 16);
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(a->text(), QString("3" + QLocale::system().decimalPoint() + "14"));
    QCOMPARE(a->valueFloat(), 3.14);
    QCOMPARE(a->valueInteger(), 3);
}

void TestTypedEdit::date_incorrect_messageAndFocusMovesOn()
{
    a->setEditType(EditType::Date);
    focus(a);
    QCOMPARE(a->maxLengthValue(), 10);
    // The hyphen is dropped while typing. 31 February does not exist, but that is noticed only on
    // leaving.
    QTest::keyClicks(a, "31-02");
    QCOMPARE(a->text(), QStringLiteral("3102"));
    QSignalSpy exits(a, &TypedEdit::fieldLeft);
    QTest::keyClick(a, Qt::Key_Tab);
    QVERIFY(b->hasFocus());
    QCOMPARE(exits.count(), 1);
    // The message neither holds the focus nor clears the wrong date.
    QCOMPARE(a->text(), QStringLiteral("3102"));
    QCOMPARE(Prompter::instance().shown.size(), 1);
    QCOMPARE(Prompter::instance().shown.first().text, QStringLiteral("Date incorrect"));
}

void TestTypedEdit::setText_byProgram_runsChangeHandling()
{
    a->setEditType(EditType::Integer);
    QSignalSpy changes(a, &TypedEdit::contentChanged);
    // A text set by the program passes the same filter as typing: the plus is dropped, and the
    // whole call counts as one change.
    a->setText("1+2");
    QCOMPARE(a->text(), QStringLiteral("12"));
    QCOMPARE(a->valueInteger(), 12);
    QCOMPARE(changes.count(), 1);
    a->setValueInteger(99); // a plain stored value
    QCOMPARE(a->text(), QStringLiteral("12"));
}

void TestTypedEdit::maxLength_textLongerThanLimit_keptButNoMoreTyping()
{
    a->setEditType(EditType::Date);
    // Twelve characters against a limit of ten: the limit stops typing but does not cut a text set
    // by the program.
    a->setText("123456789012");
    focus(a);
    QCOMPARE(a->maxLengthValue(), 10);
    QCOMPARE(a->text(), QStringLiteral("123456789012"));
    // Moves the cursor to the end without selecting; otherwise the typed 3 would replace the whole
    // text and be accepted.
    a->end(false);
    QTest::keyClick(a, Qt::Key_3);
    QCOMPARE(a->text(), QStringLiteral("123456789012"));
    // Two deletions leave exactly ten characters, so the next 3 is still refused. After a third
    // there are nine, and the 3 fits.
    QTest::keyClick(a, Qt::Key_Backspace);
    QTest::keyClick(a, Qt::Key_Backspace);
    QTest::keyClick(a, Qt::Key_3);
    QCOMPARE(a->text(), QStringLiteral("1234567890"));
    QTest::keyClick(a, Qt::Key_Backspace);
    QTest::keyClick(a, Qt::Key_3);
    QCOMPARE(a->text(), QStringLiteral("1234567893"));
}

namespace {
// Closes the next modal box as soon as it is up; records its text.
void closeNextBox(QString* text)
{
    // Must be called before the key press that opens the box, since that call returns only once
    // the box is closed. The timer fires inside the box's own event loop, and while no message box
    // is up it tries again every 20 ms. `text` has to live until then.
    QTimer::singleShot(20, [text] {
        QWidget* box = QApplication::activeModalWidget();
        if (auto* mb = qobject_cast<QMessageBox*>(box)) {
            *text = mb->text();
            mb->accept();
        } else {
            closeNextBox(text);
        }
    });
}
} // namespace

void TestTypedEdit::realMessageBox_whileTyping_fieldStaysEntered()
{
    Prompter::instance().setScripted(false);
    a->setEditType(EditType::Integer);
    a->setText("5");
    focus(a);
    // Created after the field was entered, so only signals caused by the box are counted.
    QSignalSpy exits(a, &TypedEdit::fieldLeft);
    QSignalSpy enters(a, &TypedEdit::fieldEntered);
    // Keeps the 5 in front of the nines; with the entry selection the first 9 would replace it.
    a->end(false);
    QString boxText;
    closeNextBox(&boxText);
    QTest::keyClicks(a, "999999999"); // the ninth makes 5999999999
    Prompter::instance().setScripted(true);
    QCOMPARE(boxText, EditRules::RangeIntegerMessage);
    reactivate(); // the offscreen platform has no window manager to do it
    QVERIFY(a->hasFocus());
    // The box takes the focus for a while, but this counts as neither leaving nor entering.
    QCOMPARE(exits.count(), 0);
    QCOMPARE(enters.count(), 0);
    QCOMPARE(a->currentColor(), ColorValue::White);
    // The text kept on entry must have survived the box, so Escape still goes back to "5".
    QTest::keyClick(a, Qt::Key_Escape);
    QCOMPARE(a->text(), QStringLiteral("5"));
}

void TestTypedEdit::realMessageBox_whileLeaving_focusMovesOn()
{
    Prompter::instance().setScripted(false);
    a->setEditType(EditType::Time);
    focus(a);
    // There is no hour 25 and no minute 61, so leaving opens the box while the focus is on its way
    // to b.
    QTest::keyClicks(a, "2561");
    QString boxText;
    closeNextBox(&boxText);
    QTest::keyClick(a, Qt::Key_Return);
    Prompter::instance().setScripted(true);
    QCOMPARE(boxText, QStringLiteral("Time incorrect"));
    // Asks the window which field it would focus, which can be read before the window is active
    // again; hasFocus() can't.
    QCOMPARE(window->focusWidget(), b);
    reactivate();
    QVERIFY(b->hasFocus());
    QCOMPARE(a->currentColor(), ColorValue::rgb(223, 223, 223));
    QCOMPARE(b->currentColor(), ColorValue::White);
    QCOMPARE(a->text().size(), 5); // the current time, hh:mm
}

void TestTypedEdit::windowHidden_whileFocused_fieldLeaves()
{
    a->setEditType(EditType::Integer);
    focus(a);
    // A minus at the end is moved to the front only on leaving, so "-7" below proves that hiding
    // ran the full leave handling.
    QTest::keyClicks(a, "7-");
    QSignalSpy exits(a, &TypedEdit::fieldLeft);
    QSignalSpy enters(a, &TypedEdit::fieldEntered);
    window->hide();
    QTRY_COMPARE(exits.count(), 1);
    QCOMPARE(a->text(), QStringLiteral("-7"));
    QCOMPARE(a->currentColor(), ColorValue::rgb(223, 223, 223));
    QCOMPARE(enters.count(), 0);
}

void TestTypedEdit::dialog_enterAndEscape_neitherAcceptNorClose()
{
    QDialog dialog;
    auto* first = new TypedEdit(&dialog);
    auto* second = new TypedEdit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    // In a QDialog an unhandled Enter presses the default button and an unhandled Escape rejects.
    // The field has to consume both keys itself.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(ok);
    // finished is sent on accept and on reject, so one spy covers both ways of closing.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClicks(first, "abc");
    QTest::keyClick(first, Qt::Key_Escape);
    // The field was empty on entry, so Escape empties it again.
    QCOMPARE(first->text(), QString());
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(second->hasFocus());
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.count(), 0);
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestTypedEdit)
#include "tst_typededit.moc"
