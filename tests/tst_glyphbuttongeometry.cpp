// Rules of the glyph button that need no window: clamps, layout, ring
// shading, glyph cells, accelerators, kind names, outlines and bitmap reading.
#include "glyph/GlyphButtonGeometry.h"
#include "glyph/GlyphButtonOutline.h"
#include "glyph/GlyphDib.h"

#include <QtEndian>
#include <QtTest>

namespace G = GlyphButtonGeometry;
namespace O = GlyphButtonOutline;

using Channels = QList<int>;

class TestGlyphButtonGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enumerations_ordinals_followDeclaredOrder();
    void ringColor_defaultColours_shadeFromFrameIntoFace_data();
    void ringColor_defaultColours_shadeFromFrameIntoFace();
    void ringColor_darkerFace_shadesDownward();
    void ringCount_oddWidth_roundsUpToEven();
    void calcLayout_placements_matchLayoutRules_data();
    void calcLayout_placements_matchLayoutRules();
    void clamps_outOfRange_areClamped_data();
    void clamps_outOfRange_areClamped();
    void glyphCell_stateAndCellCount_choosesCell_data();
    void glyphCell_stateAndCellCount_choosesCell();
    void accelerator_caption_isCharacterAfterLastSingleAmpersand_data();
    void accelerator_caption_isCharacterAfterLastSingleAmpersand();
    void isAccelerator_otherCase_matches();
    void resourceName_kind_isEnumeratorWithoutFirstLetterInCapitals_data();
    void resourceName_kind_isEnumeratorWithoutFirstLetterInCapitals();
    void resourceName_allKinds_areDistinctAndRoundTripIgnoringCase();
    void outline_rectangle_leavesLastColumnAndRowOutside();
    void ringBorder_rectangle_coversSecondRowAndColumn();
    void outline_oval_isInscribedEllipse();
    void dibDecode_bottomUpRows_putsFirstStoredRowAtBottom();
    void dibDecode_malformed_givesNullImage_data();
    void dibDecode_malformed_givesNullImage();
};

// Pins chosen points of the enumerations: an enumerator inserted before one of them shifts its
// number and fails here. GlyphCount is one more than Write, 43 + 1 = 44, because None is 0.
void TestGlyphButtonGeometry::enumerations_ordinals_followDeclaredOrder()
{
    QCOMPARE(int(GlyphLayout::Center), 4);
    QCOMPARE(int(GlyphLayout::Right), 2);
    QCOMPARE(int(ButtonShape::Rectangle), 2);
    QCOMPARE(int(CaptionStyle::Shadowed), 3);
    QCOMPARE(int(Glyph::None), 0);
    QCOMPARE(int(Glyph::Cancel), 7);
    QCOMPARE(int(Glyph::Find), 16);
    QCOMPARE(int(Glyph::Ok), 27);
    QCOMPARE(int(Glyph::Print), 34);
    QCOMPARE(int(Glyph::Write), 43);
    QCOMPARE(GlyphCount, 44);
}

// Shades run from the outermost ring inwards. They fit frame + (face - frame) * t, rounded, with t
// = sqrt(1 - (1 - i / n)^2) for ring i of n. For ring 1 of 6, t = sqrt(11) / 6 = 0.553: a white
// face gives 192 + 63 * 0.553 = 226.8, so 227, and the blue of the hover face gives 192 + 34 *
// 0.553 = 210.8, so 211.
void TestGlyphButtonGeometry::ringColor_defaultColours_shadeFromFrameIntoFace_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<Channels>("reds");
    QTest::addColumn<Channels>("blues");
    QTest::newRow("white face") << QColor(255, 255, 255) << Channels{192, 227, 239, 247, 251, 254}
                                << Channels{192, 227, 239, 247, 251, 254};
    QTest::newRow("hover face") << QColor(254, 254, 226) << Channels{192, 226, 238, 246, 250, 253}
                                << Channels{192, 211, 217, 221, 224, 226};
}

void TestGlyphButtonGeometry::ringColor_defaultColours_shadeFromFrameIntoFace()
{
    QFETCH(QColor, face);
    QFETCH(Channels, reds);
    QFETCH(Channels, blues);
    const QColor frame(192, 192, 192);
    for (int i = 0; i < 6; ++i) {
        const QColor c = G::ringColor(frame, face, i, 6);
        QCOMPARE(c.red(), reds.at(i));
        // Red and green are equal in the frame and in both faces, so one list serves both
        // channels. A face where they differ would need a third column.
        QCOMPARE(c.green(), reds.at(i));
        QCOMPARE(c.blue(), blues.at(i));
    }
}

// With a face darker than the frame the difference is negative: ring 1 gives 255 - 255 * 0.661 =
// 86.3, so 86.
void TestGlyphButtonGeometry::ringColor_darkerFace_shadesDownward()
{
    // Four rings from white into black: t = 0, sqrt(7)/4, sqrt(12)/4, sqrt(15)/4.
    const Channels expected{255, 86, 34, 8};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(G::ringColor(QColor(255, 255, 255), QColor(0, 0, 0), i, 4).red(), expected.at(i));
}

void TestGlyphButtonGeometry::ringCount_oddWidth_roundsUpToEven()
{
    // An odd width gets one extra ring, an even one stays as it is, and 0 gives no rings rather
    // than some minimum.
    QCOMPARE(G::ringCount(5), 6);
    QCOMPARE(G::ringCount(6), 6);
    QCOMPARE(G::ringCount(11), 12);
    QCOMPARE(G::ringCount(0), 0);
}

// Left and right centre glyph, space and caption as one group. For left the group is 16 + 2 + 24 =
// 42 wide, the margin (75 - 42) / 2 = 16 and the caption x 16 + 16 + 2 = 34. Down the button each
// part is centred by itself: (22 - 16) / 2 = 3 and (22 - 12) / 2 = 5.
void TestGlyphButtonGeometry::calcLayout_placements_matchLayoutRules_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("glyphHeight");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<QPoint>("glyph");
    QTest::addColumn<QPoint>("caption");
    // 75 x 22 button, GlyphSpace 2, caption 24 x 12, stock glyph cell 16 x 16.
    QTest::newRow("left") << int(GlyphLayout::Left) << 16 << 16 << 24 << QPoint(16, 3)
                          << QPoint(34, 5);
    QTest::newRow("right") << int(GlyphLayout::Right) << 16 << 16 << 24 << QPoint(43, 3)
                           << QPoint(17, 5);
    // Both parts are centred on their own and overlap: (75 - 16) / 2 = 29 and (75 - 24) / 2 = 25.
    // The space plays no part across.
    QTest::newRow("center") << int(GlyphLayout::Center) << 16 << 16 << 24 << QPoint(29, 3)
                            << QPoint(25, 5);
    // Vertical groups do not fit 22 high (16 + 2 + 12 >= 22): m = 0.
    QTest::newRow("top") << int(GlyphLayout::Top) << 16 << 16 << 24 << QPoint(29, 0)
                         << QPoint(25, 18);
    // Bottom works up from the lower edge: the glyph at 22 - 16 = 6 and the caption at 6 - 2 - 12
    // = -8, partly above the button. Top counts down from 0, so its caption lands at 16 + 2 = 18.
    QTest::newRow("bottom") << int(GlyphLayout::Bottom) << 16 << 16 << 24 << QPoint(29, 6)
                            << QPoint(25, -8);
    // Without a glyph the caption stands right of centre by half the space.
    QTest::newRow("left, no glyph")
        << int(GlyphLayout::Left) << 0 << 0 << 24 << QPoint(24, 11) << QPoint(26, 5);
    // A caption wider than the button: no centring, negative caption x.
    QTest::newRow("left, too wide")
        << int(GlyphLayout::Left) << 16 << 16 << 90 << QPoint(0, 3) << QPoint(18, 5);
    // Center has no floor at 0: (75 - 91) / 2 = -8, while the left group above starts at 0. The
    // odd 91 makes the difference even, so the result does not depend on how a negative half is
    // rounded.
    QTest::newRow("center, too wide")
        << int(GlyphLayout::Center) << 16 << 16 << 91 << QPoint(29, 3) << QPoint(-8, 5);
}

void TestGlyphButtonGeometry::calcLayout_placements_matchLayoutRules()
{
    QFETCH(int, layout);
    QFETCH(int, cell);
    QFETCH(int, glyphHeight);
    QFETCH(int, textWidth);
    QFETCH(QPoint, glyph);
    QFETCH(QPoint, caption);
    G::LayoutInput in;
    in.width = 75;
    in.height = 22;
    in.glyphSpace = 2;
    // With a cell width of 0 the space still counts: (75 - 0 - 2 - 24) / 2 = 24, so the caption
    // starts at 24 + 2 = 26.
    in.cellWidth = cell;
    in.glyphHeight = glyphHeight;
    in.textWidth = textWidth;
    in.textHeight = 12;
    in.layout = GlyphLayout(layout);
    const G::Layout out = G::calcLayout(in);
    QCOMPARE(out.glyph, glyph);
    QCOMPARE(out.caption, caption);
}

void TestGlyphButtonGeometry::clamps_outOfRange_areClamped_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");
    QTest::newRow("GlyphsNum 0") << "GlyphsNum" << 0 << 75 << 22 << 1;
    QTest::newRow("GlyphsNum 3") << "GlyphsNum" << 3 << 75 << 22 << 3;
    QTest::newRow("GlyphsNum 7") << "GlyphsNum" << 7 << 75 << 22 << 3;
    QTest::newRow("GlyphSpace -3") << "GlyphSpace" << -3 << 75 << 22 << 0;
    QTest::newRow("GlyphSpace 1") << "GlyphSpace" << 1 << 75 << 22 << 1;
    QTest::newRow("FrameWidth 2") << "FrameWidth" << 2 << 75 << 22 << 4;
    QTest::newRow("FrameWidth 20") << "FrameWidth" << 20 << 75 << 22 << 11;
    QTest::newRow("FrameWidth 5") << "FrameWidth" << 5 << 75 << 22 << 5;
    // Here the upper limit, 6 / 2 = 3, is below the usual minimum of 4 and wins, so a low button
    // can have a frame narrower than 4.
    QTest::newRow("FrameWidth small button") << "FrameWidth" << 2 << 40 << 6 << 3;
    QTest::newRow("CornerRadius 0") << "CornerRadius" << 0 << 75 << 22 << 2;
    QTest::newRow("CornerRadius 40") << "CornerRadius" << 40 << 75 << 22 << 22;
    QTest::newRow("CornerRadius 7") << "CornerRadius" << 7 << 75 << 22 << 7;
}

void TestGlyphButtonGeometry::clamps_outOfRange_areClamped()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, expected);
    int actual = -1;
    if (property == "GlyphsNum")
        actual = G::clampGlyphsNum(value);
    else if (property == "GlyphSpace")
        actual = G::clampGlyphSpace(value);
    else if (property == "FrameWidth")
        actual = G::clampFrameWidth(value, width, height);
    else
        actual = G::clampCornerRadius(value, width, height);
    QCOMPARE(actual, expected);
}

void TestGlyphButtonGeometry::glyphCell_stateAndCellCount_choosesCell_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("expected");
    QTest::newRow("rest, 2 cells") << false << true << 2 << 0;
    QTest::newRow("pressed, 2 cells") << true << true << 2 << 0;
    // The pressed picture is the third cell, so it needs three cells; with two, a pressed button
    // keeps cell 0.
    QTest::newRow("pressed, 3 cells") << true << true << 3 << 2;
    QTest::newRow("disabled, 2 cells") << false << false << 2 << 1;
    // There is no second cell to show, so the choice falls back to cell 0; an index of 1 would lie
    // past the picture.
    QTest::newRow("disabled, 1 cell") << false << false << 1 << 0;
    // With three cells, pressed wins over disabled when both apply.
    QTest::newRow("disabled and pressed, 3 cells") << true << false << 3 << 2;
}

void TestGlyphButtonGeometry::glyphCell_stateAndCellCount_choosesCell()
{
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    QFETCH(int, cells);
    QFETCH(int, expected);
    QCOMPARE(G::glyphCell(pressed, enabled, cells), expected);
}

// Two ampersands in a row form a pair that gives no accelerator. Of the single ones the last
// counts.
void TestGlyphButtonGeometry::accelerator_caption_isCharacterAfterLastSingleAmpersand_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "OK"
                           << "";
    QTest::newRow("first") << "&OK"
                           << "O";
    QTest::newRow("middle") << "Cl&ose"
                            << "o";
    QTest::newRow("last of two") << "&Save &as"
                                 << "a";
    QTest::newRow("double ampersand") << "A&&B"
                                      << "";
    // The first two ampersands pair up, which leaves the third to mark B.
    QTest::newRow("double then single") << "A&&&B"
                                        << "B";
    QTest::newRow("double after single") << "&x&&y"
                                         << "x";
    QTest::newRow("trailing") << "Go&"
                              << "";
    QTest::newRow("chinese") << QString::fromUtf8("确定(&O)") << "O";
}

void TestGlyphButtonGeometry::accelerator_caption_isCharacterAfterLastSingleAmpersand()
{
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    const QChar acc = G::accelerator(caption);
    // The null character is mapped by hand: QString(QChar()) would be a string of length 1, not an
    // empty one.
    QCOMPARE(acc.isNull() ? QString() : QString(acc), expected);
}

void TestGlyphButtonGeometry::isAccelerator_otherCase_matches()
{
    QVERIFY(G::isAccelerator("&OK", QLatin1Char('o')));
    QVERIFY(G::isAccelerator("Cl&ose", QLatin1Char('O')));
    QVERIFY(!G::isAccelerator("Cl&ose", QLatin1Char('C')));
    QVERIFY(!G::isAccelerator("OK", QLatin1Char('O')));
}

// Names are G plus the enumerator in capitals, with an underscore before an inner capital letter.
// A digit gets none, as Exit1 shows.
void TestGlyphButtonGeometry::resourceName_kind_isEnumeratorWithoutFirstLetterInCapitals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << int(Glyph::None) << "";
    QTest::newRow("add") << int(Glyph::Add) << "GADD";
    QTest::newRow("ok") << int(Glyph::Ok) << "GOK";
    QTest::newRow("arrow down") << int(Glyph::ArrowDown) << "GARROW_DOWN";
    QTest::newRow("out right") << int(Glyph::OutRight) << "GOUT_RIGHT";
    QTest::newRow("exit1") << int(Glyph::Exit1) << "GEXIT1";
    QTest::newRow("write") << int(Glyph::Write) << "GWRITE";
}

void TestGlyphButtonGeometry::resourceName_kind_isEnumeratorWithoutFirstLetterInCapitals()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QCOMPARE(G::resourceName(Glyph(kind)), name);
}

void TestGlyphButtonGeometry::resourceName_allKinds_areDistinctAndRoundTripIgnoringCase()
{
    QSet<QString> names;
    // Starts at 1 because None has an empty name, which would fail the check for G.
    for (int k = 1; k < GlyphCount; ++k) {
        const QString name = G::resourceName(Glyph(k));
        QVERIFY(name.startsWith('G'));
        names.insert(name);
        QCOMPARE(int(G::kindFromResourceName(name.toLower())), k);
    }
    // A set drops repeats, so 43 entries for kinds 1 to 43 mean that the names are distinct.
    QCOMPARE(names.size(), 43);
    QCOMPARE(int(G::kindFromResourceName("GNOSUCH")), int(Glyph::None));
}

// A 75 x 22 outline covers x 0 to 73 and y 0 to 20, one short on both axes. The widget test that
// presses at x = 74 and sees no pressed look depends on this.
void TestGlyphButtonGeometry::outline_rectangle_leavesLastColumnAndRowOutside()
{
    const QRegion r = O::outline(ButtonShape::Rectangle, 75, 22, 2);
    QVERIFY(r.contains(QPoint(0, 10)));
    QVERIFY(r.contains(QPoint(73, 10)));
    QVERIFY(r.contains(QPoint(30, 20)));
    QVERIFY(!r.contains(QPoint(74, 10)));
    QVERIFY(!r.contains(QPoint(30, 21)));
    QVERIFY(!r.contains(QPoint(0, 0))); // rounded corner
    const QRegion plain = O::roundRect(QRect(0, 0, 10, 5), 0, 0);
    QCOMPARE(plain, QRegion(0, 0, 10, 5));
}

// ringArea shrinks as the ring index grows, and border keeps its one-pixel edge. Ring 0 runs along
// x = 1 and 73 and y = 1 and 20. Ring 5 is five further in: 1 + 5 = 6 and 73 - 5 = 68. The
// painting tests read the rings at these columns.
void TestGlyphButtonGeometry::ringBorder_rectangle_coversSecondRowAndColumn()
{
    const QRegion ring0 = O::border(O::ringArea(ButtonShape::Rectangle, 75, 22, 2, 0));
    for (const QPoint& p : {QPoint(1, 10), QPoint(73, 10), QPoint(30, 1), QPoint(30, 20)})
        QVERIFY2(ring0.contains(p), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    QVERIFY(!ring0.contains(QPoint(2, 10)));
    QVERIFY(!ring0.contains(QPoint(0, 10)));
    const QRegion ring5 = O::border(O::ringArea(ButtonShape::Rectangle, 75, 22, 2, 5));
    QVERIFY(ring5.contains(QPoint(6, 10)));
    QVERIFY(ring5.contains(QPoint(68, 10)));
    QVERIFY(!ring5.contains(QPoint(7, 10)));
}

void TestGlyphButtonGeometry::outline_oval_isInscribedEllipse()
{
    const QRegion r = O::outline(ButtonShape::Oval, 41, 21, 2);
    QVERIFY(r.contains(QPoint(20, 0)));
    QVERIFY(r.contains(QPoint(0, 10)));
    QVERIFY(r.contains(QPoint(39, 10)));
    QVERIFY(!r.contains(QPoint(2, 2)));
    QVERIFY(!r.contains(QPoint(40, 10)));
    // The last column and row are left out here as well: 41 x 21 gives x 0 to 39 and y 0 to 19. A
    // QRect built from two points includes both corners.
    QCOMPARE(r.boundingRect(), QRect(QPoint(0, 0), QPoint(39, 19)));
}

// Builds a bitmap in memory: 40 bytes of header, 256 colours of 4 bytes, then the rows. The bits
// argument changes just the header field; the rows are laid out for 8 bits whatever it says, which
// is enough for a rejection test.
static QByteArray makeDib(int width, int height, int bits = 8)
{
    // Rows are padded to a multiple of 4 bytes: width 3 gives (24 + 31) / 32 = 1, so 4 bytes, and
    // width 32 gives 32 bytes. A 32 x 16 picture thus takes 40 + 1024 + 512 = 1576 bytes.
    const int stride = ((width * 8 + 31) / 32) * 4;
    QByteArray dib(40 + 1024 + stride * height, '\0');
    auto* p = reinterpret_cast<uchar*>(dib.data());
    qToLittleEndian<quint32>(40, p);
    qToLittleEndian<qint32>(width, p + 4);
    // A positive height means that the rows are stored bottom first.
    qToLittleEndian<qint32>(height, p + 8);
    qToLittleEndian<quint16>(1, p + 12);
    qToLittleEndian<quint16>(quint16(bits), p + 14);
    qToLittleEndian<quint32>(256, p + 32);
    // Colour 1 is red (stored blue, green, red, 0).
    p[40 + 4 + 2] = 255;
    return dib;
}

void TestGlyphButtonGeometry::dibDecode_bottomUpRows_putsFirstStoredRowAtBottom()
{
    QByteArray dib = makeDib(3, 2);
    // Offset 1064 is the first byte of pixel data. With a height of 2 this row is the lower one,
    // so the red pixel has to come out at (0, 1).
    dib[40 + 1024 + 0] = 1; // first stored row, first pixel
    const QImage image = GlyphDib::decode(dib);
    QCOMPARE(image.size(), QSize(3, 2));
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QCOMPARE(image.pixelColor(0, 1), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(0, 0), QColor(0, 0, 0));
    QCOMPARE(GlyphDib::GlyphDibSize, 1576);
}

void TestGlyphButtonGeometry::dibDecode_malformed_givesNullImage_data()
{
    QTest::addColumn<QByteArray>("dib");
    QTest::newRow("empty") << QByteArray();
    // 76 bytes short of the 1576 that the header calls for, so the length has to be checked
    // against the header before rows are read.
    QTest::newRow("truncated pixels") << makeDib(32, 16).left(1500);
    QTest::newRow("24-bit") << makeDib(32, 16, 24);
    QByteArray wrongHeader = makeDib(32, 16);
    // The header size is stored little-endian, so changing its lowest byte turns 40 into 12.
    wrongHeader[0] = 12;
    QTest::newRow("core header") << wrongHeader;
}

void TestGlyphButtonGeometry::dibDecode_malformed_givesNullImage()
{
    QFETCH(QByteArray, dib);
    QVERIFY(GlyphDib::decode(dib).isNull());
}

QTEST_GUILESS_MAIN(TestGlyphButtonGeometry)
#include "tst_glyphbuttongeometry.moc"
