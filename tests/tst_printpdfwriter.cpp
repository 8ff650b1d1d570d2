#include "FailingDevice.h"
#include "OrderRowsFixture.h"
#include "print/OrderListHeader.h"
#include "print/OrderListPages.h"
#include "print/OrderListPdf.h"
#include "print/PdfFontSet.h"
#include "print/PdfObjectWriter.h"
#include "print/PdfTextShaper.h"
#include "print/PrintFonts.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Our PDF writer: texts laid out where QPainter puts them, the file whole and
// readable by other programs, its text extractable, a refused write reported.
class tst_PrintPdfWriter : public QObject {
    Q_OBJECT

    struct Tool {
        int code = -1;
        QString out;
    };
    static Tool run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput())};
    }
    static bool has(const char* program)
    {
        return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
    }

    // Rows that mix Chinese, Latin (with a ligature pair), digits and
    // full-width punctuation, in the cells and in the page header.
    static OrderRowsFixture mixedRows(int count)
    {
        OrderRowsFixture fixture;
        fixture.fill(count);
        fixture.rows[0].name = QStringLiteral("China Daily 中国日报 office");
        fixture.rows[1].name = QStringLiteral("《读者》（合订本）2012");
        fixture.rows[2].amount = 12.5;
        return fixture;
    }
    static PrintJob jobOf(const OrderRowsFixture& rows)
    {
        PrintJob job{OrderRowsFixture::orderColumns(), &rows, {}};
        job.settings.header =
            orderListHeader(QStringLiteral("（邮发报刊）"), QStringLiteral("Office 某单位"),
                            QStringLiteral("北京市 Haidian 1号"), QStringLiteral("010-62512345"));
        return job;
    }

    static QFont gridFontAt(qreal dpi)
    {
        return PrintFonts::atResolution(PrintFonts::gridFont(), dpi);
    }
    static QFont headerFontAt(qreal dpi)
    {
        return PrintFonts::atResolution(PrintSettings::defaultHeaderFont(), dpi);
    }

    static QImage render(const QString& pdf, int page, const QString& prefix)
    {
        const Tool r = run(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                            QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                            QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
        if (r.code != 0)
            return {};
        return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    }

    // What a text's runs draw: each glyph with its font, size and pen
    // position, read back from the TJ operations with the fonts' widths.
    struct Drawn {
        int font;
        double size;
        quint32 glyph;
        double x, y;
    };
    static std::vector<Drawn> drawn(const PdfShapedText& text, const PdfFontSet& fonts)
    {
        std::vector<Drawn> out;
        for (const PdfGlyphRun& run : text.runs) {
            double x = run.origin.x();
            const QByteArray show = QByteArray::fromStdString(run.show);
            int i = show.indexOf('[') + 1;
            while (i < show.size() && show[i] != ']') {
                if (show[i] == '<') {
                    const int end = show.indexOf('>', i);
                    for (int g = i + 1; g + 4 <= end; g += 4) {
                        const quint32 glyph = show.mid(g, 4).toUInt(nullptr, 16);
                        out.push_back({run.font, run.size, glyph, x, run.origin.y()});
                        x += fonts.width(run.font, glyph) * run.size / 1000.0;
                    }
                    i = end + 1;
                } else {
                    int end = i;
                    while (end < show.size() && show[end] != '<' && show[end] != ']')
                        ++end;
                    x -= show.mid(i, end - i).toDouble() * run.size / 1000.0;
                    i = end;
                }
            }
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase() { PrintFonts::registerSubstitutes(); }

    // Where shaping cannot change a text, the writer skips it; the glyphs,
    // their positions and the text's box must then be exactly Qt's.
    void unshapedLayout_sameAsQtLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("header");  // the header's font, else the grid's
        QTest::addColumn<int>("unshaped"); // 1: must skip shaping, 0: must not, -1: either
        QTest::newRow("Chinese and digits") << "人民日报（合订本）123" << false << 1;
        QTest::newRow("code") << "12-345" << false << 1;
        QTest::newRow("period") << "2012.01.01-12.31" << false << 1;
        QTest::newRow("amount") << "1234567.89" << false << 1;
        QTest::newRow("full-width letters") << "ＡＢＣ：《读者》" << false << 1;
        QTest::newRow("spaces inside and after") << "中国 日报  " << false << 1;
        QTest::newRow("Latin words") << "China Daily" << false << -1;
        QTest::newRow("a ligature pair") << "office file" << false << -1;
        QTest::newRow("Greek and Cyrillic") << "αβγ Жук" << false << -1;
        QTest::newRow("a combining accent") << QStringLiteral("Cafe\u0301") << false << 0;
        QTest::newRow("right to left") << QStringLiteral("\u05D0\u05D1 12") << false << 0;
        QTest::newRow("outside the plane") << QStringLiteral("\U00020000字") << false << 0;
        QTest::newRow("a character the font lacks") << QStringLiteral("中\u0E01") << false << 0;
        QTest::newRow("header, kerned Latin") << "AVAV Office" << true << 0;
        QTest::newRow("header, Chinese") << "报刊订阅清单（邮发报刊）" << true << -1;
    }
    void unshapedLayout_sameAsQtLayout()
    {
        QFETCH(QString, text);
        QFETCH(bool, header);
        QFETCH(int, unshaped);
        for (const qreal dpi : {600.0, 1200.0}) {
            QBuffer sink;
            sink.open(QIODevice::WriteOnly);
            PdfObjectWriter writer(sink);
            PdfFontSet fonts(writer);
            PdfTextShaper shaper(fonts);
            const QFont font = header ? headerFontAt(dpi) : gridFontAt(dpi);
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
            const std::optional<PdfShapedText> direct = shaper.layoutUnshaped(font, text, flags);
            if (unshaped >= 0)
                QCOMPARE(direct.has_value(), unshaped == 1);
            if (!direct)
                continue;
            const PdfShapedText qt = shaper.layoutWithQt(font, text, flags, 0);
            QCOMPARE(direct->width, qt.width);
            QCOMPARE(direct->height, qt.height);
            QCOMPARE(direct->lineAdvance, qt.lineAdvance);
            // Qt may cut a line into more runs (one per script); the
            // glyphs drawn must be the same, each within 1/2000 of the em.
            const std::vector<Drawn> a = drawn(*direct, fonts);
            const std::vector<Drawn> b = drawn(qt, fonts);
            QCOMPARE(a.size(), size_t(text.size()));
            QCOMPARE(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i) {
                QCOMPARE(a[i].font, b[i].font);
                QCOMPARE(a[i].size, b[i].size);
                QCOMPARE(a[i].glyph, b[i].glyph);
                QVERIFY2(std::abs(a[i].x - b[i].x) < a[i].size / 2000 && a[i].y == b[i].y,
                         qPrintable(QStringLiteral("glyph %1 at %2,%3 instead of %4,%5")
                                        .arg(i)
                                        .arg(a[i].x)
                                        .arg(a[i].y)
                                        .arg(b[i].x)
                                        .arg(b[i].y)));
            }
        }
    }

    // The same pages through Qt's PDF engine and through ours, rendered:
    // same fonts at the same places, so only anti-aliasing differs.
    void pages_renderLikeQtEngine_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("plain") << "plain";
        QTest::newRow("coloured rows") << "coloured";
        QTest::newRow("long titles wrapped") << "wrapped";
        QTest::newRow("scaled to the page width") << "scaled";
        QTest::newRow("1200 dpi, landscape") << "1200";
    }
    void pages_renderLikeQtEngine()
    {
        QFETCH(QString, variant);
        if (!has("pdftoppm"))
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QTemporaryDir dir;
        OrderRowsFixture rows = mixedRows(70);
        PrintJob job = jobOf(rows);
        if (variant == QLatin1String("coloured")) {
            job.settings.colored = true; // fills under the rows as well
        } else if (variant == QLatin1String("wrapped")) {
            job.settings.stretchLongLines = true;
            for (int i = 3; i < 70; i += 4)
                rows.rows[size_t(i)].name =
                    QStringLiteral("中国青年报（合订本）第%1期 China Youth Daily, bound volume")
                        .arg(i);
        } else if (variant == QLatin1String("scaled")) {
            job.columns[1].width = 900; // wider than the paper: everything shrinks
            job.settings.fitsWidthToPage = true;
        } else if (variant == QLatin1String("1200")) {
            job.settings.resolution = 1200;
            job.settings.orientation = QPageLayout::Landscape;
        }
        const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
        const int pages = writeOrderListPdf(job, ours);
        QVERIFY(pages >= 1);
        const QString theirs = dir.filePath(QStringLiteral("qt.pdf"));
        {
            QPdfWriter writer(theirs);
            writer.setResolution(job.settings.resolution);
            writer.setPageLayout(
                QPageLayout(job.settings.pageSize, job.settings.orientation, QMarginsF()));
            QCOMPARE(paintOrderListPages(job, writer, writer.resolution()),
                     std::optional<int>(pages));
        }
        for (const int page : {1, pages}) {
            const QImage a = render(ours, page, dir.filePath(QStringLiteral("a")));
            const QImage b = render(theirs, page, dir.filePath(QStringLiteral("b")));
            QVERIFY(!a.isNull() && !b.isNull());
            QCOMPARE(a.size(), b.size());
            qint64 inked = 0, differing = 0;
            int worst = 0;
            for (int y = 0; y < a.height(); ++y) {
                const uchar* p = a.constScanLine(y);
                const uchar* q = b.constScanLine(y);
                for (int x = 0; x < a.width(); ++x) {
                    const int d = std::abs(int(p[x]) - int(q[x]));
                    worst = std::max(worst, d);
                    differing += d > 26; // more than a tenth of black
                    inked += q[x] < 128;
                }
            }
            QVERIFY2(inked > 10000, "the reference page is blank");
            // A glyph a pixel off would differ by most of black at its edges.
            QVERIFY2(worst < 64, qPrintable(QString::number(worst)));
            QVERIFY2(differing * 200 < inked, qPrintable(QString::number(differing)));
        }
    }

    void document_validWithFontsEmbeddedAndTextReadBack()
    {
        if (!has("pdftotext") || !has("pdffonts") || !has("pdfinfo"))
            QSKIP("poppler-utils are not installed");
        QTemporaryDir dir;
        const OrderRowsFixture rows = mixedRows(130);
        const QString path = dir.filePath(QStringLiteral("orders.pdf"));
        const int pages = writeOrderListPdf(jobOf(rows), path);
        QCOMPARE(pages, 3);

        const Tool info = run(QStringLiteral("pdfinfo"), {path});
        QCOMPARE(info.code, 0);
        QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))),
                 qPrintable(info.out));
        QVERIFY2(info.out.contains(QStringLiteral("报刊订阅清单（邮发报刊）")),
                 qPrintable(info.out));
        if (has("qpdf")) {
            const Tool check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
            QVERIFY2(check.code == 0, qPrintable(check.out));
        }

        // Every font embedded as a subset with a map back to Unicode.
        const Tool fonts = run(QStringLiteral("pdffonts"), {path});
        QCOMPARE(fonts.code, 0);
        const QStringList lines = fonts.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines)
            QVERIFY2(line.contains(QRegularExpression(
                         QStringLiteral("CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"))),
                     qPrintable(line));
        // One text font for the page, the header's digits and Latin letters
        // included: its Chinese, digits and letters are all in it.
        QVERIFY2(lines.size() == 1, qPrintable(fonts.out));

        const Tool text =
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        QCOMPARE(text.code, 0);
        for (const char* expected :
             {"China Daily 中国日报 office", "Office 某单位", "《读者》（合订本）2012",
              "客户名称：Office 某单位", "北京市 Haidian 1号", "010-62512345", "2011.03.01-12.31",
              "报刊第130号", "2-30"})
            QVERIFY2(text.out.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(text.out.count(QStringLiteral("报刊订阅清单（邮发报刊）")), pages);
        QVERIFY(text.out.contains(QStringLiteral("4688.75"))); // 129 × 36.25 + 12.5
    }

    // A print font with CFF outlines cannot be embedded by our writer: the
    // document goes through Qt's engine, whole and readable all the same.
    void document_cffPrintFont_writtenByQtEngine()
    {
        if (!has("pdftotext") || !has("pdfinfo"))
            QSKIP("poppler-utils are not installed");
        const QString family = QStringLiteral("Noto Serif CJK SC");
        if (!QFontDatabase::hasFamily(family))
            QSKIP("Noto Serif CJK SC (fonts-noto-cjk) is not installed");
        QTemporaryDir dir;
        const OrderRowsFixture rows = mixedRows(10);
        PrintJob job = jobOf(rows);
        job.settings.usePrintFont = true;
        job.settings.printFont = QFont(family, 9);
        const QString path = dir.filePath(QStringLiteral("orders.pdf"));
        QCOMPARE(writeOrderListPdf(job, path), 1);
        const Tool info = run(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("Producer:\\s+Qt"))),
                 qPrintable(info.out));
        const Tool text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.out.contains(QStringLiteral("《读者》（合订本）2012")), qPrintable(text.out));
    }

    void write_refusedAnywhere_reportsNoPages_data()
    {
        QTest::addColumn<qint64>("capacity");
        QTest::newRow("nothing") << qint64(0);
        QTest::newRow("the first block") << qint64(1000);
        QTest::newRow("all but the end") << qint64(-100); // short of the whole file
    }
    void write_refusedAnywhere_reportsNoPages()
    {
        QFETCH(qint64, capacity);
        const OrderRowsFixture rows = mixedRows(200);
        const PrintJob job = jobOf(rows);
        if (capacity < 0) {
            QBuffer whole;
            whole.open(QIODevice::WriteOnly);
            QVERIFY(writeOrderListPdf(job, whole).has_value());
            capacity += whole.size();
        }
        FailingDevice device(capacity);
        QCOMPARE(writeOrderListPdf(job, device), std::optional<int>());
    }
};

QTEST_MAIN(tst_PrintPdfWriter)
#include "tst_printpdfwriter.moc"
