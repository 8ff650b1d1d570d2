// The glyph resource set as built into the program.
#include "common/AppError.h"
#include "controls/GlyphLibrary.h"
#include "glyph/GlyphButtonGeometry.h"
#include "glyph/GlyphDib.h"

#include <QtTest>

// Every expected value below is checked against the bitmaps linked into the test program, so a
// bitmap that is redrawn, resized or renamed has to keep to these rules.
class TstGlyphResources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void load_everyKind_isBareDibOf32x16In256Colours_data();
    void load_everyKind_isBareDibOf32x16In256Colours();
    void load_lowerCaseName_findsSameBitmap();
    void load_unknownName_raisesResourceNotFound();
};

void TstGlyphResources::load_everyKind_isBareDibOf32x16In256Colours_data()
{
    QTest::addColumn<QString>("name");
    // Starts at 1, so the glyph with value 0 gets no row and needs no bitmap. A glyph added before
    // GlyphCount is tested without a change here.
    for (int k = 1; k < GlyphCount; ++k) {
        const QString name = GlyphButtonGeometry::resourceName(Glyph(k));
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TstGlyphResources::load_everyKind_isBareDibOf32x16In256Colours()
{
    QFETCH(QString, name);
    const QByteArray raw = GlyphLibrary::rawData(name);
    // 40 bytes of header, 256 palette entries of 4 bytes and 32 x 16 pixels of one byte: 40 + 1024
    // + 512 = 1576.
    QCOMPARE(raw.size(), 1576);
    QCOMPARE(raw.at(0), char(40)); // information header first, no file header

    const QImage image = GlyphLibrary::load(name);
    QCOMPARE(image.size(), QSize(32, 16));
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QCOMPARE(image.colorCount(), 256);

    // Left cell in colour on white, right cell the same shape in pale grey.
    const QColor white(255, 255, 255);
    QCOMPARE(image.pixelColor(0, 15), white); // the bottom-left pixel: background
    int drawn = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor left = image.pixelColor(x, y);
            const QColor right = image.pixelColor(x + 16, y);
            // Background must fall on the same pixels in both cells, which is what makes the two
            // shapes equal.
            QCOMPARE(left == white, right == white);
            QCOMPARE(right.red(), right.green());
            QCOMPARE(right.green(), right.blue());
            QVERIFY(right.red() >= 120); // pale
            if (left != white)
                ++drawn;
        }
    }
    QVERIFY2(drawn >= 20, "glyph nearly empty");
}

void TstGlyphResources::load_lowerCaseName_findsSameBitmap()
{
    QCOMPARE(GlyphLibrary::load("gok"), GlyphLibrary::load("GOK"));
    // Without this, a loader that returned one bitmap for all names would pass.
    QVERIFY(GlyphLibrary::load("GOK") != GlyphLibrary::load("GNO"));
}

void TstGlyphResources::load_unknownName_raisesResourceNotFound()
{
    try {
        GlyphLibrary::load("GNOSUCH");
        QFAIL("no error raised");
    } catch (const AppError& e) {
        QCOMPARE(e.message(), QString("Resource GNOSUCH not found"));
    }
}

QTEST_GUILESS_MAIN(TstGlyphResources)
#include "tst_glyphresources.moc"
