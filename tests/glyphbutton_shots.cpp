// Renders pictures for looking at the glyph button: a contact sheet of every
// glyph enlarged four times, and buttons at rest, under the pointer, pressed,
// focused and disabled. Usage: glyphbutton_shots OUTPUT_DIR
#include "controls/GlyphButton.h"
#include "controls/GlyphLibrary.h"
#include "glyph/GlyphButtonGeometry.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Draws the glyphs from index 1 upwards, six to a line, each with its kind name beneath. It needs
// the QApplication to exist already, because it draws text.
QImage contactSheet()
{
    // A cell is 144 by 86 pixels: the enlarged glyph takes 128 by 64, and the rest holds the
    // caption and the gaps.
    const int scale = 4, cellW = 32 * scale + 16, cellH = 16 * scale + 22, columns = 6;
    // Rounds up so that a partly filled last line gets its space: 13 glyphs give (13 + 5) / 6 = 3
    // lines.
    const int rows = (GlyphCount - 1 + columns - 1) / columns;
    QImage sheet(columns * cellW + 8, rows * cellH + 8, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter p(&sheet);
    p.setFont(QFont("DejaVu Sans", 8));
    for (int k = 1; k < GlyphCount; ++k) {
        // Index 0 is skipped, so k = 8 is the eighth picture: i = 7, second column of the second
        // line, at x = 152, y = 94.
        const int i = k - 1, x = 8 + (i % columns) * cellW, y = 8 + (i / columns) * cellH;
        const QImage glyph = GlyphLibrary::load(GlyphButtonGeometry::resourceName(Glyph(k)));
        // No smooth transform is set on the painter, so enlarged pixels keep hard edges.
        p.drawImage(QRect(x, y, 32 * scale, 16 * scale), glyph);
        p.setPen(Qt::black);
        p.drawText(QRect(x, y + 16 * scale, 32 * scale, 18), Qt::AlignCenter,
                   GlyphButtonGeometry::kindName(Glyph(k)));
    }
    return sheet;
}

} // namespace

// Writes the contact sheet first, then builds one window of buttons, puts some of them into
// special states and saves a grab of it at normal and double size.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Substitutes must be registered before the fonts are first used, so that the Chinese captions
    // have glyphs where the named fonts are not installed.
    QFont::insertSubstitutions("宋体", {"AR PL UMing CN", "Noto Serif CJK SC"});
    QFont::insertSubstitutions("SimSun", {"AR PL UMing CN", "Noto Serif CJK SC"});
    QFont::insertSubstitutions("Tahoma", {"DejaVu Sans"});
    app.setFont(QFont("宋体", 9));
    const QString out = argc > 1 ? argv[1] : QStringLiteral("shots");
    // QImage::save() does not create folders, so this comes before the first save.
    QDir().mkpath(out);
    contactSheet().save(out + "/glyphs-contact-sheet.png");

    QWidget window;
    window.resize(560, 140);
    window.setWindowTitle("TQevBtn");
    struct Spec {
        const char* caption;
        Glyph kind;
        int x;
        int y;
        int w;
    };
    const Spec specs[] = {
        {"订阅", Glyph::Lower, 10, 10, 85},   {"退订", Glyph::Up, 110, 10, 85},
        {"修改", Glyph::Write, 210, 10, 85},  {"打印", Glyph::Print, 310, 10, 75},
        {"输出", Glyph::Excel, 400, 10, 75},  {"清空", Glyph::No, 10, 50, 73},
        {"搜索", Glyph::Find, 110, 50, 75},   {"确定", Glyph::Ok, 210, 50, 75},
        {"取消", Glyph::Cancel, 310, 50, 75}, {"&Open", Glyph::Open, 400, 50, 75}};
    QList<GlyphButton*> buttons;
    for (const Spec& s : specs) {
        // The window is the parent and deletes the buttons; it also places their coordinates.
        auto* b = new GlyphButton(&window);
        b->setGeometry(s.x, s.y, s.w, 22);
        b->setCaption(QString::fromUtf8(s.caption));
        b->setKind(s.kind);
        // The list keeps the order of specs, which the fixed indexes below rely on: buttons[1] is
        // 退订 and buttons[4] is 输出.
        buttons << b;
    }
    // States: [1] under the pointer, [2] pressed, [3] focused, [4] disabled.
    window.show();
    // The events are sent straight to the buttons, so the picture does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(buttons[1], &enter);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 10), QPointF(30, 10), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    // No release is sent before the grab.
    QApplication::sendEvent(buttons[2], &press);
    buttons[3]->setFocus();
    buttons[4]->setEnabled(false);
    auto* big = new GlyphButton(&window);
    big->setGeometry(10, 90, 150, 40);
    big->setCaption("Capsule");
    big->setShape(ButtonShape::Capsule);
    big->setKind(Glyph::Save);
    auto* oval = new GlyphButton(&window);
    oval->setGeometry(180, 90, 120, 40);
    oval->setCaption("Oval");
    oval->setShape(ButtonShape::Oval);
    oval->setKind(Glyph::Home);
    oval->setGlyphLayout(GlyphLayout::Top);
    oval->setTextStyle(CaptionStyle::Shadowed);
    // Children added to a window already shown stay hidden until shown.
    big->show();
    oval->show();
    // Lets pending show, layout and paint events run before the picture is taken.
    app.processEvents();
    const QImage shot = window.grab().toImage();
    // Fast scaling repeats pixels instead of blending them, so single pixels can be checked in the
    // doubled picture.
    shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(out + "/buttons-x2.png");
    shot.save(out + "/buttons.png");
    return 0;
}
