/*
 * Drives one HintController through its three states (idle, armed, showing) and checks what each
 * event or tick leaves behind. A mouse move over a field arms the controller, the second tick
 * shows the bubble or gives up, and a key, a click, leaving the field or its destruction resets
 * it. The controller is created once and lives through all tests, while init() builds a fresh
 * window with three fields for each test and cleanup() deletes it. init() therefore ends with a
 * reset, so that no state is carried over from one test to the next.
 */
#include "controls/HintController.h"
#include "controls/TypedEdit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest>

// The hint controller's state machine, driven by real mouse, key and focus
// events on the fields and by calling its timer tick directly.
class TestHintController : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    // The three fields are children of window and are freed with it; a test that deletes one
    // itself sets the pointer to null.
    TypedEdit* wide = nullptr;  // text wider than the field
    TypedEdit* other = nullptr; // another field with a wide text
    TypedEdit* fits = nullptr;  // text that fits
    HintController* hint = nullptr;

    // Hands the move straight to the field without moving the real cursor, so the handler has run
    // by the time this returns. The point (10, 5) lies inside even the smallest field used here,
    // which is 20 pixels wide and 22 high.
    static void moveOver(QWidget* w, Qt::MouseButtons buttons = Qt::NoButton,
                         Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint pos(10, 5);
        QMouseEvent me(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, buttons, mods);
        QApplication::sendEvent(w, &me);
    }
    // Arms the field and makes the two ticks the bubble needs. The field must be without focus and
    // its text too wide for it, or the state checked here is not reached. A failed check leaves
    // this helper only; the calling test goes on.
    void showBubbleFor(TypedEdit* e)
    {
        moveOver(e);
        hint->tick();
        hint->tick();
        QCOMPARE(hint->state(), HintController::hsShowing);
        QVERIFY(hint->isVisible());
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void arm_mouseRestsOnWideField_showsAtSecondTick();
    void arm_repeatedMoves_delayNotRestarted();
    void bubble_shown_coversFieldFromItsTextArea();
    void bubble_painted_aquaWithBlackFrame();
    void reset_byEvent_hidesBubble_data();
    void reset_byEvent_hidesBubble();
    void reset_fieldDestroyed_hidesAndUnregisters();
    void arm_anotherField_armsThatField();
    void arm_textFits_secondTickResetsWithoutBubble();
    void arm_notArmed_whenTextHintOffFocusedButtonOrShift_data();
    void arm_notArmed_whenTextHintOffFocusedButtonOrShift();
    void unregister_middleField_providersStayAligned();
    void placeOnDesktop_nearEdges_keptWhole_data();
    void placeOnDesktop_nearEdges_keptWhole();
};

void TestHintController::initTestCase()
{
    hint = HintController::create();
    QCOMPARE(HintController::instance(), hint);
    // In milliseconds: with the bubble due at the second tick, the mouse has to rest for about
    // 600.
    QCOMPARE(hint->timer()->interval(), 300);
}

void TestHintController::cleanupTestCase()
{
    HintController::destroy();
    QCOMPARE(HintController::instance(), nullptr);
}

void TestHintController::init()
{
    window = new QWidget;
    // The order of creation counts: unregister_middleField_providersStayAligned() needs `other` to
    // be registered between its two neighbours.
    wide = new TypedEdit(window);
    other = new TypedEdit(window);
    fits = new TypedEdit(window);
    wide->setGeometry(10, 10, 60, 22);
    other->setGeometry(10, 40, 60, 22);
    fits->setGeometry(10, 70, 200, 22);
    wide->setText("A text much wider than its field");
    other->setText("Another text wider than the field");
    fits->setText("short");
    window->resize(300, 110);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // A focused field does not arm, so the focus is parked on the field whose text fits, which
    // leaves the two wide ones free to arm. The window must be active first, or the field would
    // not get the focus.
    fits->setFocus();
    QTRY_VERIFY(fits->hasFocus());
    hint->resetHint();
}

void TestHintController::cleanup()
{
    // Takes along the fields still alive; one that a test has deleted has already left the
    // window's list of children.
    delete window;
    window = nullptr;
}

void TestHintController::arm_mouseRestsOnWideField_showsAtSecondTick()
{
    QCOMPARE(hint->state(), HintController::hsIdle);
    moveOver(wide);
    QCOMPARE(hint->state(), HintController::hsArmed);
    QCOMPARE(hint->currentEdit(), wide);
    QVERIFY(hint->timer()->isActive());
    // The first tick only counts; the text is shown at the second.
    hint->tick();
    QCOMPARE(hint->state(), HintController::hsArmed);
    QCOMPARE(hint->tickCount(), 1);
    QVERIFY(!hint->isVisible());
    hint->tick();
    QCOMPARE(hint->state(), HintController::hsShowing);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->hintText(), wide->text());
    hint->tick(); // ticks go on while the bubble shows and change nothing
    QCOMPARE(hint->state(), HintController::hsShowing);
    QVERIFY(hint->timer()->isActive());
}

void TestHintController::arm_repeatedMoves_delayNotRestarted()
{
    moveOver(wide);
    hint->tick();
    // A move over the field already armed leaves the count at 1, so one more tick is enough. If
    // each move started again from 0, a slightly trembling mouse would never get its bubble.
    moveOver(wide);
    QCOMPARE(hint->tickCount(), 1);
    hint->tick();
    QCOMPARE(hint->state(), HintController::hsShowing);
}

void TestHintController::bubble_shown_coversFieldFromItsTextArea()
{
    showBubbleFor(wide);
    const int textWidth = QFontMetrics(wide->font()).horizontalAdvance(wide->text());
    const QRect g = hint->geometry();
    // The bubble starts one pixel inside the field and is as wide as the text plus 5: a text of
    // 200 pixels gives a bubble of 205, whatever the width of the field.
    QCOMPARE(g.topLeft(), wide->mapToGlobal(QPoint(1, 1)));
    QCOMPARE(g.width(), textWidth + 5);
    QCOMPARE(g.height(), wide->height());
    QCOMPARE(hint->font(), wide->font());
    const Qt::WindowFlags f = hint->windowFlags();
    // The bubble opens over the very field the mouse rests on. If it took mouse input, the field
    // could get a Leave event, which resets the hint; if it took focus, typing would no longer
    // reach the field in use.
    QVERIFY(f.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(f.testFlag(Qt::WindowTransparentForInput));
    QVERIFY(hint->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(fits->hasFocus());
}

void TestHintController::bubble_painted_aquaWithBlackFrame()
{
    wide->setText("a && b");
    // At 20 pixels even this short text is too wide, so the bubble does appear.
    wide->resize(20, 22);
    showBubbleFor(wide);
    const QImage img = hint->grab().toImage();
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(img.pixelColor(img.width() - 1, img.height() - 1), QColor(Qt::black));
    // One pixel in from the corner is already background, so the frame is a single pixel wide.
    QCOMPARE(img.pixelColor(img.width() - 2, img.height() - 2), QColor(0, 255, 255));
    int dark = 0; // the text is drawn in black inside
    // Starting two pixels in keeps the black frame out of the count. Aqua has a lightness of about
    // 127, so a limit of 60 picks out just the dark strokes of the text.
    for (int x = 2; x < img.width() - 2; ++x)
        for (int y = 2; y < img.height() - 2; ++y)
            dark += img.pixelColor(x, y).lightness() < 60 ? 1 : 0;
    QVERIFY(dark > 10);
}

void TestHintController::reset_byEvent_hidesBubble_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("key") << "key";
    QTest::newRow("click") << "click";
    QTest::newRow("mouse leaves") << "leave";
    QTest::newRow("leaving the field") << "focus";
}

// Each row starts from a visible bubble, sends one event and must end in the same full reset:
// idle, no current field, hidden, timer stopped and count back at 0.
void TestHintController::reset_byEvent_hidesBubble()
{
    QFETCH(QString, event);
    showBubbleFor(wide);
    if (event == "key") {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(wide, &k);
    } else if (event == "click") {
        QTest::mousePress(wide, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(wide, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (event == "leave") {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(wide, &leave);
    } else {
        wide->setFocus(); // entering does not reset...
        QTRY_VERIFY(wide->hasFocus());
        QCOMPARE(hint->state(), HintController::hsShowing);
        fits->setFocus(); // ...leaving does
        QTRY_VERIFY(fits->hasFocus());
    }
    QCOMPARE(hint->state(), HintController::hsIdle);
    QCOMPARE(hint->currentEdit(), nullptr);
    QVERIFY(!hint->isVisible());
    QVERIFY(!hint->timer()->isActive());
    QCOMPARE(hint->tickCount(), 0);
}

void TestHintController::reset_fieldDestroyed_hidesAndUnregisters()
{
    // Compared as a difference, so the test does not depend on how many fields are registered.
    const int before = hint->registeredCount();
    showBubbleFor(wide);
    delete wide;
    wide = nullptr;
    QCOMPARE(hint->state(), HintController::hsIdle);
    QVERIFY(!hint->isVisible());
    QCOMPARE(hint->registeredCount(), before - 1);
}

void TestHintController::arm_anotherField_armsThatField()
{
    showBubbleFor(wide);
    // Changing fields hides the old bubble at once and starts the count at 0, so the new field
    // needs two ticks of its own.
    moveOver(other);
    QVERIFY(!hint->isVisible());
    QCOMPARE(hint->state(), HintController::hsArmed);
    QCOMPARE(hint->currentEdit(), other);
    QCOMPARE(hint->tickCount(), 0);
    hint->tick();
    hint->tick();
    QCOMPARE(hint->hintText(), other->text());
}

void TestHintController::arm_textFits_secondTickResetsWithoutBubble()
{
    // Arming does not look at the width of the text. The second tick does, finds that "ab" fits
    // into 60 pixels and goes back to idle.
    other->setText("ab");
    moveOver(other);
    QCOMPARE(hint->state(), HintController::hsArmed);
    hint->tick();
    hint->tick();
    QCOMPARE(hint->state(), HintController::hsIdle);
    QVERIFY(!hint->isVisible());
    QVERIFY(!hint->timer()->isActive());
}

void TestHintController::arm_notArmed_whenTextHintOffFocusedButtonOrShift_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("TextHint off") << "off";
    QTest::newRow("field focused") << "focused";
    QTest::newRow("button held") << "button";
    QTest::newRow("shift held") << "shift";
}

// Each row sets up one obstacle, and the same move that arms the field elsewhere must then leave
// the controller idle with its timer stopped.
void TestHintController::arm_notArmed_whenTextHintOffFocusedButtonOrShift()
{
    QFETCH(QString, why);
    if (why == "off") {
        wide->setTextHint(false);
        moveOver(wide);
    } else if (why == "focused") {
        wide->setFocus();
        QTRY_VERIFY(wide->hasFocus());
        moveOver(wide);
    } else if (why == "button") {
        moveOver(wide, Qt::LeftButton);
    } else {
        moveOver(wide, Qt::NoButton, Qt::ShiftModifier);
    }
    QCOMPARE(hint->state(), HintController::hsIdle);
    QVERIFY(!hint->timer()->isActive());
}

void TestHintController::unregister_middleField_providersStayAligned()
{
    // Removing an entry from the middle moves up those behind it. If fields and text providers got
    // out of step, the hint for `fits` would show a text that is not its own.
    delete other; // registered between wide and fits
    other = nullptr;
    fits->setText("now a text far too wide for the field to hold");
    fits->resize(40, 22);
    // `fits` has had the focus since init() and would not arm until it loses it.
    wide->setFocus();
    QTRY_VERIFY(wide->hasFocus());
    showBubbleFor(fits);
    QCOMPARE(hint->hintText(), fits->text());
}

void TestHintController::placeOnDesktop_nearEdges_keptWhole_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("expected");
    const QRect desk(0, 0, 800, 600);
    Q_UNUSED(desk);
    QTest::newRow("inside") << QRect(10, 10, 100, 20) << QRect(10, 10, 100, 20);
    // The right edge would be at 750 + 100 = 850, 50 too far, so x becomes 700. In the same way
    // 590 + 20 = 610 moves y up by 10 to 580.
    QTest::newRow("right edge: moved left") << QRect(750, 10, 100, 20) << QRect(700, 10, 100, 20);
    QTest::newRow("bottom: moved up") << QRect(10, 590, 100, 20) << QRect(10, 580, 100, 20);
    // Fitting the right edge alone would give x = 800 - 900 = -100; the left edge is settled last
    // and brings it back to 0, so the start of the text stays readable.
    QTest::newRow("wider than desktop: left edge wins")
        << QRect(10, 10, 900, 20) << QRect(0, 10, 900, 20);
    QTest::newRow("left of the desktop") << QRect(-30, 10, 100, 20) << QRect(0, 10, 100, 20);
}

void TestHintController::placeOnDesktop_nearEdges_keptWhole()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, expected);
    QCOMPARE(HintController::placeOnDesktop(rect, QRect(0, 0, 800, 600)), expected);
}

QTEST_MAIN(TestHintController)
#include "tst_hintcontroller.moc"
