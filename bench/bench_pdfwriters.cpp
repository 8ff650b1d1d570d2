// The order list's PDF made three ways from the same laid-out pages (20,000
// orders, A4 at 600 dpi as `vedosys-cli print` lays them out): Qt's PDF engine
// behind QPainter, our writer (print/PdfDocumentWriter: Qt-shaped glyphs, one
// glyph string per text, HarfBuzz font subsets), and cairo's PDF surface fed
// with the same Qt-shaped glyphs through cairo-ft on the same font files.
// Each run is a child process of its own; it reports its CPU time (user +
// system), peak resident memory and the file's size.
//
//   bench_pdfwriters [runs] [orders]         the table, every writer interleaved
//   bench_pdfwriters --child WRITER N FILE  one run
#include "BenchSupport.h"
#include "ComputedOrders.h"
#include "print/OrderListPages.h"
#include "print/OrderListPdf.h"
#include "print/PageLayouter.h"
#include "print/PrintFonts.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cmath>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace {

PrintJob jobOf(const TableSource* rows)
{
    PrintJob job;
    job.columns = ComputedOrders::columns();
    job.source = rows;
    job.settings.header.left = QStringLiteral("客户名称：某单位\n客户地址：北京市");
    job.settings.header.centre = QStringLiteral("报刊订阅清单（邮发报刊）");
    job.settings.header.right = QStringLiteral("联系电话：010-12345678");
    return job; // 600 dpi, as the command line prints
}

int writeQt(const PrintJob& job, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QPdfWriter writer(&file);
    writer.setResolution(job.settings.resolution);
    writer.setPageLayout(QPageLayout(job.settings.pageSize, job.settings.orientation, QMarginsF()));
    return paintOrderListPages(job, writer, writer.resolution()).value_or(-1);
}

// cairo: the font file of each QRawFont found through fontconfig, opened
// once; glyphs and positions are Qt's, cached per text like our writer's.
class CairoWriter {
public:
    CairoWriter(const PrintJob& job, const QString& path) : m_job(job)
    {
        const QPageLayout paper(job.settings.pageSize, job.settings.orientation, QMarginsF());
        const QSizeF points = paper.fullRectPoints().size();
        m_surface = cairo_pdf_surface_create(QFile::encodeName(path).constData(), points.width(),
                                             points.height());
        m_cr = cairo_create(m_surface);
        m_scale = 72.0 / job.settings.resolution;
        m_paper = paper.fullRectPixels(job.settings.resolution).size();
    }
    ~CairoWriter()
    {
        for (auto& [key, face] : m_faces)
            cairo_font_face_destroy(face);
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }

    int run()
    {
        PageLayouter layouter(m_job.columns, m_job.source, m_job.settings, m_paper,
                              m_job.settings.resolution);
        int pages = 0;
        while (const std::optional<LaidOutPage> page = layouter.nextPage()) {
            ++pages;
            cairo_save(m_cr);
            cairo_scale(m_cr, m_scale, m_scale);
            for (const PageItem& item : page->items)
                draw(*page, item);
            cairo_restore(m_cr);
            cairo_show_page(m_cr);
        }
        cairo_surface_finish(m_surface);
        return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS ? pages : -1;
    }

private:
    struct Run {
        cairo_font_face_t* face;
        double size;
        std::vector<cairo_glyph_t> glyphs; // relative to the text's origin
        double width;
    };

    cairo_font_face_t* faceOf(const QRawFont& raw)
    {
        const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName();
        auto found = m_faces.find(key);
        if (found != m_faces.end())
            return found->second;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(raw.familyName().toUtf8().constData()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        m_faces.emplace(key, face);
        return face;
    }

    const std::vector<Run>& shape(const PageItem& item)
    {
        const QString key = item.font.key() + QLatin1Char('|') + item.text;
        auto found = m_cache.find(key);
        if (found != m_cache.end())
            return found.value();
        if (m_cache.size() > 8192)
            m_cache.clear();
        std::vector<Run> runs;
        QTextLayout layout(item.text, item.font);
        QTextOption option;
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e7);
        line.setPosition(QPointF(0, std::ceil(QFontMetricsF(item.font).leading())));
        layout.endLayout();
        for (const QGlyphRun& glyphRun : line.glyphRuns()) {
            Run run{faceOf(glyphRun.rawFont()),
                    glyphRun.rawFont().pixelSize(),
                    {},
                    line.horizontalAdvance()};
            const QList<quint32> ids = glyphRun.glyphIndexes();
            const QList<QPointF> at = glyphRun.positions();
            for (int i = 0; i < ids.size(); ++i)
                run.glyphs.push_back({ids[i], at[i].x(), at[i].y()});
            runs.push_back(std::move(run));
        }
        return m_cache.insert(key, runs).value();
    }

    void draw(const LaidOutPage& page, const PageItem& item)
    {
        switch (item.kind) {
        case PageItem::Kind::Fill:
            cairo_set_source_rgb(m_cr, item.color.redF(), item.color.greenF(), item.color.blueF());
            cairo_rectangle(m_cr, item.rect.x(), item.rect.y(), item.rect.width(),
                            item.rect.height());
            cairo_fill(m_cr);
            break;
        case PageItem::Kind::Line:
            cairo_set_source_rgb(m_cr, 0, 0, 0);
            cairo_set_line_width(m_cr, page.lineWidth);
            cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_SQUARE);
            cairo_move_to(m_cr, item.line.x1(), item.line.y1());
            cairo_line_to(m_cr, item.line.x2(), item.line.y2());
            cairo_stroke(m_cr);
            break;
        case PageItem::Kind::Text: {
            const std::vector<Run>& runs = shape(item);
            if (runs.empty())
                break;
            const QFontMetricsF metrics(item.font);
            const double height = metrics.height();
            const double width = runs.front().width;
            double x = item.rect.x();
            if (item.flags & Qt::AlignRight)
                x += item.rect.width() - width;
            else if (item.flags & Qt::AlignHCenter)
                x += (item.rect.width() - width) / 2;
            double y = item.rect.y();
            if (item.flags & Qt::AlignVCenter)
                y += (item.rect.height() - height) / 2;
            cairo_set_source_rgb(m_cr, 0, 0, 0);
            for (const Run& run : runs) {
                cairo_set_font_face(m_cr, run.face);
                cairo_set_font_size(m_cr, run.size);
                m_placed.resize(run.glyphs.size());
                for (size_t i = 0; i < run.glyphs.size(); ++i)
                    m_placed[i] = {run.glyphs[i].index, run.glyphs[i].x + x, run.glyphs[i].y + y};
                cairo_show_glyphs(m_cr, m_placed.data(), int(m_placed.size()));
            }
            break;
        }
        }
    }

    const PrintJob& m_job;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    double m_scale = 1;
    QSizeF m_paper;
    std::map<QString, cairo_font_face_t*> m_faces;
    QHash<QString, std::vector<Run>> m_cache;
    std::vector<cairo_glyph_t> m_placed;
};

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

int child(const QString& writer, int orders, const QString& path)
{
    PrintFonts::registerSubstitutes();
    const ComputedOrders rows(orders);
    const PrintJob job = jobOf(&rows);
    const double before = cpuMs();
    int pages = -1;
    if (writer == QLatin1String("qt"))
        pages = writeQt(job, path);
    else if (writer == QLatin1String("own"))
        pages = writeOrderListPdf(job, path);
    else if (writer == QLatin1String("cairo"))
        pages = CairoWriter(job, path).run();
    std::printf("%d %.1f %ld %lld\n", pages, cpuMs() - before, BenchSupport::statusKb("VmHWM:"),
                QFileInfo(path).size());
    return pages > 0 ? 0 : 1;
}

struct Result {
    int pages = 0;
    double cpuMs = 0;
    long hwmKb = 0;
    long long bytes = 0;
};

Result runChild(const QString& writer, int orders, const QString& path)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--child"), writer, QString::number(orders), path});
    Result r;
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return r;
    std::sscanf(process.readAllStandardOutput().constData(), "%d %lf %ld %lld", &r.pages, &r.cpuMs,
                &r.hwmKb, &r.bytes);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--child"))
        return child(args[2], args[3].toInt(), args[4]);
    const int runs = args.size() > 1 ? args[1].toInt() : 5;
    const int orders = args.size() > 2 ? args[2].toInt() : 20000;
    const QStringList writers{QStringLiteral("qt"), QStringLiteral("own"), QStringLiteral("cairo")};
    QTemporaryDir dir;
    std::map<QString, std::vector<Result>> results;
    std::printf("%d orders to PDF, %d runs, each writer in a fresh process; load %s\n", orders,
                runs, BenchSupport::loadAverage().constData());
    for (int run = 0; run < runs; ++run)
        for (const QString& writer : writers)
            results[writer].push_back(
                runChild(writer, orders, dir.filePath(writer + QStringLiteral(".pdf"))));
    std::printf("%-8s %6s %22s %16s %12s\n", "writer", "pages", "CPU ms median [min]",
                "peak RSS MiB", "file KiB");
    for (const QString& writer : writers) {
        std::vector<double> cpu;
        for (const Result& r : results[writer])
            cpu.push_back(r.cpuMs);
        const BenchSupport::Timing t = BenchSupport::summarize(cpu);
        const Result& last = results[writer].back();
        std::printf("%-8s %6d %14.0f [%5.0f] %16.1f %12lld\n", qPrintable(writer), last.pages,
                    t.median, t.best, last.hwmKb / 1024.0, last.bytes / 1024);
    }
    std::printf("load at end %s\n", BenchSupport::loadAverage().constData());
    return 0;
}
