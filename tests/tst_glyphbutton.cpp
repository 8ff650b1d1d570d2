// The glyph button as a widget, driven with real mouse and key events on the
// offscreen platform.
#include "common/AppError.h"
#include "controls/GlyphButton.h"
#include "controls/GlyphLibrary.h"
#include "glyph/GlyphButtonGeometry.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A window with a line edit, an "&OK" button and a "&Cancel" button.
struct Window {
    QWidget top;
    QLineEdit* edit;
    GlyphButton* ok;
    GlyphButton* cancel;
    QSignalSpy* okClicks;
    Window()
    {
        top.resize(300, 120);
        edit = new QLineEdit(&top);
        edit->setGeometry(10, 10, 120, 22);
        ok = new GlyphButton(&top);
        ok->move(20, 50);
        ok->setCaption("&OK");
        ok->setKind(Glyph::Ok);
        cancel = new GlyphButton(&top);
        cancel->move(120, 50);
        cancel->setCaption("&Cancel");
        okClicks = new QSignalSpy(ok, &GlyphButton::clicked);
    }
    // The spy has no parent, so it is freed by hand. This body runs before top is destroyed, so ok
    // still exists when the spy lets go of it.
    ~Window() { delete okClicks; }
    bool show()
    {
        top.show();
        top.activateWindow();
        // Gives false when the window does not become active in time. Callers wrap it in QVERIFY,
        // because hasFocus() needs an active window and the focus checks would otherwise fail for
        // the wrong reason.
        return QTest::qWaitForWindowActive(&top);
    }
    // Null until the window has been created, so call show() first. Sending mouse events here
    // rather than to the button lets Qt pick the widget under the point, as it does for a real
    // mouse.
    QWindow* handle() { return top.windowHandle(); }
    // A point of `button`'s client area in window coordinates.
    QPoint at(GlyphButton* button, QPoint local) { return button->mapTo(&top, local); }
};

// Plain RGB, so colours of any spec compare by their channels.
QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}
QColor dark(const QWidget* w)
{
    return QColor(w->palette().color(QPalette::Dark).rgb());
}
QColor light(const QWidget* w)
{
    return QColor(w->palette().color(QPalette::Light).rgb());
}

} // namespace

// QTest runs the private slots in declared order. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. Tests build their own widgets, so no button
// state passes between them, but the GlyphLibrary root and the pointer position are shared by the
// whole process.
class TestGlyphButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void construct_new_hasDefaults();
    void setters_outOfRange_areClamped_data();
    void setters_outOfRange_areClamped();
    void glyphsNum_threeOnStockGlyph_cellIsTenWide();
    void kind_setToNone_emptiesGlyph();
    void glyph_assigned_setsKindNoneAndStays();
    void glyph_assignedWhileTransparentNone_takesBottomLeftPixel();
    void kind_missingResource_raisesKeepsKindAndPicture();

    void rightPress_anywhere_neverPressesFocusesOrClicks();
    void leftPress_lastColumn_clicksWithoutPressedLook();
    void leftPress_inside_showsPressedLookUntilRelease();
    void leftPress_dragOutAndRelease_noClickAndLookEnds();
    void doubleClick_fast_clicksTwice();
    void middlePress_inside_pressedLookButNoClick();
    void key_focusedButton_enterAndSpaceClick_data();
    void key_focusedButton_enterAndSpaceClick();
    void accelerator_typedInWindow_clicksMatchingEnabledButton_data();
    void accelerator_typedInWindow_clicksMatchingEnabledButton();
    void accelerator_typedInOtherWindow_doesNotClick();
    void showFocusedOff_pressClickAndTab_noFocusLook();

    void paint_rest_ringsShadeIntoWhiteFace();
    void paint_hover_ringsShadeIntoHoverFace();
    void paint_frameWidthFive_paintsSixRings();
    void paint_focused_redOutline();
    void paint_pressed_blackAndHighlightEdgesGlyphMoved();
    void paint_glyph_transparentPixelsTakeInnermostRing();
    void paint_disabled_paleGlyphCell();
    void paint_oversized_cutBackTo200x188();
};

void TestGlyphButton::construct_new_hasDefaults()
{
    GlyphButton b;
    QCOMPARE(b.size(), QSize(75, 22));
    QCOMPARE(b.buttonColor(), ColorValue::rgb(255, 255, 255));
    QCOMPARE(b.enterColor(), ColorCode(14876414));
    QCOMPARE(b.frameColor(), ColorValue::rgb(192, 192, 192));
    QCOMPARE(b.frameWidth(), 6);
    QCOMPARE(b.cornerRadius(), 2);
    QCOMPARE(b.shape(), ButtonShape::Rectangle);
    QVERIFY(b.glyph().isNull());
    QCOMPARE(b.glyphLayout(), GlyphLayout::Left);
    QCOMPARE(b.kind(), Glyph::None);
    QCOMPARE(int(b.glyphsNum()), 2);
    QCOMPARE(b.glyphSpace(), 2);
    QCOMPARE(b.textStyle(), CaptionStyle::Raised);
    QCOMPARE(b.transparentColor(), ColorValue::White);
    QVERIFY(b.showFocused());
    QVERIFY(b.isEnabled());
    QVERIFY(b.focusPolicy() & Qt::TabFocus);
    QVERIFY(!b.isPressed());
    QVERIFY(!b.isHovered());
    QVERIFY(b.caption().isEmpty());
}

void TestGlyphButton::setters_outOfRange_areClamped_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("GlyphsNum 0") << "GlyphsNum" << 0 << 1;
    QTest::newRow("GlyphsNum 7") << "GlyphsNum" << 7 << 3;
    QTest::newRow("GlyphSpace -3") << "GlyphSpace" << -3 << 0;
    // At the default 75 x 22 the frame width is held between 4 and 11 and the corner radius
    // between 2 and 22. Here 11 is half the height and 22 the full height.
    QTest::newRow("FrameWidth 2") << "FrameWidth" << 2 << 4;
    QTest::newRow("FrameWidth 20") << "FrameWidth" << 20 << 11;
    QTest::newRow("CornerRadius 0") << "CornerRadius" << 0 << 2;
    QTest::newRow("CornerRadius 40") << "CornerRadius" << 40 << 22;
}

void TestGlyphButton::setters_outOfRange_areClamped()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(int, expected);
    GlyphButton b;
    int actual = -1;
    if (property == "GlyphsNum") {
        b.setGlyphsNum(value);
        actual = b.glyphsNum();
    } else if (property == "GlyphSpace") {
        b.setGlyphSpace(value);
        actual = b.glyphSpace();
    } else if (property == "FrameWidth") {
        b.setFrameWidth(value);
        actual = b.frameWidth();
    } else {
        // Takes any property name not matched above, so a misspelt name in the table would end up
        // testing the corner radius.
        b.setCornerRadius(value);
        actual = b.cornerRadius();
    }
    QCOMPARE(actual, expected);
}

// The stock picture is 32 pixels wide and the cell width is a whole-number division: 32 / 2 = 16,
// and 32 / 3 = 10 with two columns left over.
void TestGlyphButton::glyphsNum_threeOnStockGlyph_cellIsTenWide()
{
    GlyphButton b;
    b.setKind(Glyph::Ok);
    QCOMPARE(b.glyphCellWidth(), 16);
    b.setGlyphsNum(3);
    QCOMPARE(b.glyphCellWidth(), 10);
}

void TestGlyphButton::kind_setToNone_emptiesGlyph()
{
    GlyphButton b;
    b.setKind(Glyph::Ok);
    QCOMPARE(b.glyph().size(), QSize(32, 16));
    QCOMPARE(b.glyph(), GlyphLibrary::load("GOK"));
    // Leaving a stock kind for None drops the picture, and a null picture has a cell width of 0.
    b.setKind(Glyph::None);
    QVERIFY(b.glyph().isNull());
    QCOMPARE(b.glyphCellWidth(), 0);
}

void TestGlyphButton::glyph_assigned_setsKindNoneAndStays()
{
    GlyphButton b;
    b.setKind(Glyph::Ok);
    QImage own(20, 10, QImage::Format_RGB32);
    own.fill(Qt::blue);
    // Assigning a picture resets the kind to None, but without the emptying that a change through
    // setKind(None) brings, or the new picture would be lost at once.
    b.setGlyph(own);
    QCOMPARE(b.kind(), Glyph::None);
    QCOMPARE(b.glyph(), own);
    b.setKind(Glyph::None); // no change: the picture stays
    QCOMPARE(b.glyph(), own);
    b.setKind(Glyph::Find);
    QCOMPARE(b.glyph(), GlyphLibrary::load("GFIND"));
}

void TestGlyphButton::glyph_assignedWhileTransparentNone_takesBottomLeftPixel()
{
    GlyphButton b;
    b.setTransparentColor(ColorValue::None);
    QImage own(8, 4, QImage::Format_RGB32);
    own.fill(Qt::white);
    own.setPixelColor(0, 3, QColor(0, 255, 0));
    b.setGlyph(own);
    QCOMPARE(b.transparentColor(), ColorValue::rgb(0, 255, 0));
    // The colour stopped being None at the first assignment, so this later picture does not sample
    // a new one.
    b.setKind(Glyph::Print);
    QCOMPARE(b.transparentColor(), ColorValue::rgb(0, 255, 0));

    GlyphButton keeps; // a colour other than none is left alone
    keeps.setGlyph(own);
    QCOMPARE(keeps.transparentColor(), ColorValue::White);
}

void TestGlyphButton::kind_missingResource_raisesKeepsKindAndPicture()
{
    GlyphButton b;
    b.setKind(Glyph::Ok);
    const QImage before = b.glyph();
    QTemporaryDir empty;
    const QString root = GlyphLibrary::root();
    // An empty folder makes the next load fail. The root is global, so it is put back before the
    // first QCOMPARE: a failing check returns from the function at once, and later tests would
    // find no pictures.
    GlyphLibrary::setRoot(empty.path() + "/");
    // Stays empty if nothing is thrown, so the comparison with the expected text also catches a
    // missing exception.
    QString message;
    try {
        b.setKind(Glyph::Find);
    } catch (const AppError& e) {
        message = e.message();
    }
    GlyphLibrary::setRoot(root);
    QCOMPARE(message, QString("Resource GFIND not found"));
    // The new kind is stored although its picture failed to load, while the old picture stays on
    // the button. After this error kind and picture no longer match.
    QCOMPARE(b.kind(), Glyph::Find);
    QCOMPARE(b.glyph(), before);
}

void TestGlyphButton::rightPress_anywhere_neverPressesFocusesOrClicks()
{
    Window w;
    QVERIFY(w.show());
    w.edit->setFocus();
    QTest::mousePress(w.handle(), Qt::RightButton, {}, w.at(w.ok, {30, 10}));
    QVERIFY(!w.ok->isPressed());
    QVERIFY(!w.ok->hasFocus());
    QTest::mouseRelease(w.handle(), Qt::RightButton, {}, w.at(w.ok, {30, 10}));
    QCOMPARE(w.okClicks->count(), 0);
}

void TestGlyphButton::leftPress_lastColumn_clicksWithoutPressedLook()
{
    Window w;
    QVERIFY(w.show());
    // The button is 75 wide, so x = 74 is its last column. It lies inside the widget but outside
    // the outline, which ends at x = 73. The press still takes the focus and the release still
    // clicks, but the pressed look does not appear.
    const QPoint lastColumn = w.at(w.ok, {74, 10});
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, lastColumn);
    QVERIFY(!w.ok->isPressed());
    QVERIFY(w.ok->hasFocus());
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, lastColumn);
    QCOMPARE(w.okClicks->count(), 1);
    QVERIFY(!w.ok->isPressed());
}

void TestGlyphButton::leftPress_inside_showsPressedLookUntilRelease()
{
    Window w;
    QVERIFY(w.show());
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.at(w.ok, {30, 10}));
    QVERIFY(w.ok->isPressed());
    QCOMPARE(w.okClicks->count(), 0);
    // Released at another point on purpose: the click needs the release to fall inside the button,
    // not where the press was.
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, w.at(w.ok, {5, 5}));
    QCOMPARE(w.okClicks->count(), 1);
    QVERIFY(!w.ok->isPressed());
}

void TestGlyphButton::leftPress_dragOutAndRelease_noClickAndLookEnds()
{
    Window w;
    QVERIFY(w.show());
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.at(w.ok, {30, 10}));
    QVERIFY(w.ok->isPressed());
    // y = 40 is below the 22 pixel high button. Qt keeps sending mouse events to the widget that
    // took the press, so the button itself sees the release and must decide against a click.
    QTest::mouseMove(w.handle(), w.at(w.ok, {30, 40}));
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, w.at(w.ok, {30, 40}));
    QCOMPARE(w.okClicks->count(), 0);
    QVERIFY(!w.ok->isPressed());
}

void TestGlyphButton::doubleClick_fast_clicksTwice()
{
    Window w;
    QVERIFY(w.show());
    // Sends press, release, press, release. Qt delivers the second press as a double-click event,
    // so the count reaches 2 only if the button treats that event like a press.
    QTest::mouseDClick(w.handle(), Qt::LeftButton, {}, w.at(w.ok, {30, 10}));
    QCOMPARE(w.okClicks->count(), 2);
    QVERIFY(!w.ok->isPressed());
}

void TestGlyphButton::middlePress_inside_pressedLookButNoClick()
{
    Window w;
    QVERIFY(w.show());
    // The middle button drives the pressed look as the left one does, but does not click; the
    // right button does neither.
    QTest::mousePress(w.handle(), Qt::MiddleButton, {}, w.at(w.ok, {30, 10}));
    QVERIFY(w.ok->isPressed());
    QTest::mouseRelease(w.handle(), Qt::MiddleButton, {}, w.at(w.ok, {30, 10}));
    QVERIFY(!w.ok->isPressed());
    QCOMPARE(w.okClicks->count(), 0);
}

void TestGlyphButton::key_focusedButton_enterAndSpaceClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
}

void TestGlyphButton::key_focusedButton_enterAndSpaceClick()
{
    QFETCH(int, key);
    QFETCH(int, clicks);
    Window w;
    QVERIFY(w.show());
    w.ok->setFocus();
    QVERIFY(w.ok->hasFocus());
    QTest::keyClick(w.ok, Qt::Key(key));
    QCOMPARE(w.okClicks->count(), clicks);
}

void TestGlyphButton::accelerator_typedInWindow_clicksMatchingEnabledButton_data()
{
    QTest::addColumn<QString>("focus"); // "edit" or "cancel"
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("state"); // of the OK button
    QTest::addColumn<int>("clicks");
    const int alt = int(Qt::AltModifier);
    const int altShift = int(Qt::AltModifier | Qt::ShiftModifier);
    // In the edit the accelerator needs Alt, as a bare O is text there. With the focus on a button
    // a bare O is enough, even on Cancel, but Ctrl+O does not count.
    QTest::newRow("Alt+O in edit") << "edit" << int(Qt::Key_O) << alt << "enabled" << 1;
    QTest::newRow("Alt+Shift+O in edit") << "edit" << int(Qt::Key_O) << altShift << "enabled" << 1;
    QTest::newRow("Alt+O, disabled") << "edit" << int(Qt::Key_O) << alt << "disabled" << 0;
    QTest::newRow("Alt+O, hidden") << "edit" << int(Qt::Key_O) << alt << "hidden" << 0;
    // K is in the caption "&OK" but does not follow the ampersand.
    QTest::newRow("Alt+K") << "edit" << int(Qt::Key_K) << alt << "enabled" << 0;
    QTest::newRow("O typed in edit") << "edit" << int(Qt::Key_O) << 0 << "enabled" << 0;
    QTest::newRow("O typed at a button") << "cancel" << int(Qt::Key_O) << 0 << "enabled" << 1;
    QTest::newRow("Ctrl+O at a button")
        << "cancel" << int(Qt::Key_O) << int(Qt::ControlModifier) << "enabled" << 0;
}

void TestGlyphButton::accelerator_typedInWindow_clicksMatchingEnabledButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, state);
    QFETCH(int, clicks);
    Window w;
    QVERIFY(w.show());
    w.ok->setEnabled(state != "disabled");
    w.ok->setVisible(state != "hidden");
    // Declared after w, so it is destroyed before the button it watches.
    QSignalSpy cancelClicks(w.cancel, &GlyphButton::clicked);
    QWidget* target = focus == "edit" ? static_cast<QWidget*>(w.edit) : w.cancel;
    target->setFocus();
    QVERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.okClicks->count(), clicks);
    QCOMPARE(cancelClicks.count(), 0);
    if (clicks == 1)
        QVERIFY(w.ok->hasFocus()); // the click took the focus
}

void TestGlyphButton::accelerator_typedInOtherWindow_doesNotClick()
{
    Window first;
    QVERIFY(first.show());
    Window second;
    second.ok->setCaption("Save"); // no accelerator in the window typed in
    QVERIFY(second.show());
    second.edit->setFocus();
    // If the lookup reached across windows, the "&OK" button of the first window would answer this
    // key.
    QTest::keyClick(second.edit, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(first.okClicks->count(), 0);
    QCOMPARE(second.okClicks->count(), 0);
}

void TestGlyphButton::showFocusedOff_pressClickAndTab_noFocusLook()
{
    Window w;
    w.ok->setShowFocused(false);
    QVERIFY(w.show());
    w.edit->setFocus();
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.at(w.ok, {30, 10}));
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, w.at(w.ok, {30, 10}));
    QCOMPARE(w.okClicks->count(), 1);
    QVERIFY(w.edit->hasFocus());
    // With the focus look off, a click from code takes no focus either. With it on, the
    // accelerator test expects the click to move the focus.
    w.ok->click();
    QVERIFY(w.edit->hasFocus());

    QTest::keyClick(w.edit, Qt::Key_Tab); // the tab key still reaches it
    QVERIFY(w.ok->hasFocus());
    const QImage image = w.ok->grab().toImage();
    QVERIFY(pixel(image, 0, 10) != QColor(255, 0, 0));
    QCOMPARE(pixel(image, 0, 10), dark(w.ok));
}

void TestGlyphButton::paint_rest_ringsShadeIntoWhiteFace()
{
    GlyphButton b;
    // grab() paints the button without showing it. Row 11 is at mid-height, clear of the rounded
    // corners, so the rings appear as one-pixel columns: ring i at x = 1 + i, and the face from x
    // = 7.
    const QImage image = b.grab().toImage();
    const int grey[] = {192, 227, 239, 247, 251, 254};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(pixel(image, 1 + i, 11), QColor(grey[i], grey[i], grey[i]));
    QCOMPARE(pixel(image, 37, 11), QColor(255, 255, 255));
    QCOMPARE(pixel(image, 0, 11), dark(&b));  // first border
    QCOMPARE(pixel(image, 74, 11), dark(&b)); // second border
    QCOMPARE(pixel(image, 37, 21), dark(&b));
}

void TestGlyphButton::paint_hover_ringsShadeIntoHoverFace()
{
    Window w;
    QVERIFY(w.show());
    // Without the glyph the caption stays near the middle, and x = 64 is plain face, since the
    // rings on the right start at x = 68.
    w.ok->setKind(Glyph::None);
    QTest::mouseMove(w.ok, {30, 10}); // the pointer enters the window over the button
    // Enter and leave arrive through the event loop, so the state is polled and not read at once.
    QTRY_VERIFY(w.ok->isHovered());
    const QImage image = w.ok->grab().toImage();
    const QList<QColor> rings{{192, 192, 192}, {226, 226, 211}, {238, 238, 217},
                              {246, 246, 221}, {250, 250, 224}, {253, 253, 226}};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(pixel(image, 1 + i, 11), rings.at(i));
    QCOMPARE(pixel(image, 64, 11), QColor(254, 254, 226)); // face beside the caption
    QTest::mouseMove(w.handle(), QPoint(250, 110));
    QTRY_VERIFY(!w.ok->isHovered());
}

void TestGlyphButton::paint_frameWidthFive_paintsSixRings()
{
    GlyphButton b;
    // The property keeps the 5; rounding up to an even ring count happens when painting. Six rings
    // fill x = 1 to 6, so x = 7 is the first face column.
    b.setFrameWidth(5);
    QCOMPARE(b.frameWidth(), 5);
    const QImage image = b.grab().toImage();
    // Five rings would shade 192, 230, ...; rounded up to six: 192, 227, ..., 254.
    QCOMPARE(pixel(image, 2, 11), QColor(227, 227, 227));
    QCOMPARE(pixel(image, 6, 11), QColor(254, 254, 254));
    QCOMPARE(pixel(image, 7, 11), QColor(255, 255, 255));
}

void TestGlyphButton::paint_focused_redOutline()
{
    Window w;
    QVERIFY(w.show());
    w.ok->setFocus();
    const QImage image = w.ok->grab().toImage();
    const QColor red(255, 0, 0);
    QCOMPARE(pixel(image, 0, 11), red);
    QCOMPARE(pixel(image, 74, 11), red);
    QCOMPARE(pixel(image, 37, 0), red);
    QCOMPARE(pixel(image, 37, 21), red);
    // The dotted focus rectangle inverts every other pixel of (2,2)-(72,19):
    // on ring 1, (2, 10) is inverted and (2, 11) is not.
    const QColor ring = pixel(image, 2, 11);
    // The pointer is wherever an earlier test left it, so the button may be hovered and both
    // shades are accepted.
    QVERIFY(ring == QColor(227, 227, 227) || ring == QColor(226, 226, 211)); // rest or hover
    // The tested points fit a pattern by x + y: 2 + 10 = 12 and 71 + 19 = 90 are even and
    // inverted, 2 + 11 = 13 is odd and left alone. A resting 227 becomes 255 - 227 = 28.
    QCOMPARE(pixel(image, 2, 10), QColor(255 - ring.red(), 255 - ring.green(), 255 - ring.blue()));
    QCOMPARE(pixel(image, 71, 19), QColor(255 - ring.red(), 255 - ring.green(), 255 - ring.blue()));
}

void TestGlyphButton::paint_pressed_blackAndHighlightEdgesGlyphMoved()
{
    Window w;
    w.ok->setCaption(QString());
    QVERIFY(w.show());
    w.edit->setFocus();
    w.ok->setShowFocused(false); // keep the red focus outline out of the way
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.at(w.ok, {30, 10}));
    QVERIFY(w.ok->isPressed());
    const QImage image = w.ok->grab().toImage();
    QCOMPARE(pixel(image, 0, 11), QColor(0, 0, 0));
    QCOMPARE(pixel(image, 74, 11), light(w.ok));
    // The tick's pixel at (13, 3) of the cell moves one right and down.
    const QColor tick = GlyphLibrary::load("GOK").pixelColor(13, 3);
    // Glyph, space and an empty caption are centred as one group: 57 / 2 = 28 across, and (22 -
    // 16) / 2 = 3 down for the glyph. The tick pixel is at (41, 6) at rest and at (42, 7) when
    // pressed.
    const int gx = (75 - 16 - 2 - 0) / 2, gy = 3;
    QCOMPARE(pixel(image, gx + 14, gy + 4), tick);
    // Lets go of the mouse so that no button is still held down when the next test starts.
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, w.at(w.ok, {30, 10}));
}

void TestGlyphButton::paint_glyph_transparentPixelsTakeInnermostRing()
{
    GlyphButton b;
    b.setKind(Glyph::Ok);
    const QImage image = b.grab().toImage();
    const int gx = (75 - 16 - 2 - 0) / 2, gy = 3; // empty caption: TW = 0
    const QImage glyph = GlyphLibrary::load("GOK");
    QCOMPARE(glyph.pixelColor(0, 0), QColor(255, 255, 255));
    QCOMPARE(pixel(image, gx, gy), QColor(254, 254, 254)); // innermost ring, not the face
    QCOMPARE(pixel(image, gx + 13, gy + 3), glyph.pixelColor(13, 3));
    QVERIFY(glyph.pixelColor(13, 3) != QColor(255, 255, 255));
}

void TestGlyphButton::paint_disabled_paleGlyphCell()
{
    GlyphButton b;
    b.setKind(Glyph::Ok);
    b.setEnabled(false);
    const QImage image = b.grab().toImage();
    const int gx = (75 - 16 - 2) / 2, gy = 3;
    // A disabled button with two cells uses cell 1, whose columns start at 16. The pixel is read
    // at 16 + 13 = 29 but painted where the tick pixel stands at rest.
    const QColor pale = GlyphLibrary::load("GOK").pixelColor(16 + 13, 3);
    QCOMPARE(pixel(image, gx + 13, gy + 3), pale);
    QCOMPARE(pale.red(), pale.green());
}

void TestGlyphButton::paint_oversized_cutBackTo200x188()
{
    QWidget top;
    top.resize(400, 400);
    // Declared after top, so it is destroyed first and leaves its parent. In the other order top
    // would delete an object that lives on the stack.
    GlyphButton b(&top);
    b.resize(250, 200);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // The size may be corrected only once events run, so this polls instead of comparing at once.
    QTRY_COMPARE(b.size(), QSize(200, 188));
}

QTEST_MAIN(TestGlyphButton)
#include "tst_glyphbutton.moc"
