// Laying out 20,000 order rows: time to the first page and to the last, the
// memory one page holds (items, not bitmaps), and the preview's pagination
// alone. Then printing to a PDF file at 2,000 and 60,000 orders, each in a
// child process of its own: peak resident memory (VmHWM) and its ratio, which
// stays near 1 because pages are painted and dropped one by one, and the time
// to the first page painted.
#include "BenchSupport.h"
#include "ComputedOrders.h"
#include "print/OrderListPdf.h"
#include "print/PageLayouter.h"
#include "print/PdfDocumentWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr qreal kDpi = 1200; // what a PDF printer reports
const QSizeF kA4(21.0 / 2.54 * kDpi, 29.7 / 2.54 * kDpi);
const ComputedOrders kRows(20000);

size_t bytesHeld(const LaidOutPage& page)
{
    size_t bytes = sizeof(LaidOutPage) + page.items.capacity() * sizeof(PageItem);
    for (const PageItem& item : page.items)
        bytes += size_t(item.text.capacity()) * sizeof(QChar);
    return bytes;
}

void BM_FirstPage(benchmark::State& state)
{
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the loop counts rounds
        PageLayouter layouter(ComputedOrders::columns(), &kRows, PrintSettings{}, kA4, kDpi);
        const std::optional<LaidOutPage> page = layouter.nextPage();
        benchmark::DoNotOptimize(page->items.data());
    }
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);

// Every page laid out in order and dropped, as the printer and the PDF file get them.
void BM_AllPages(benchmark::State& state)
{
    size_t pages = 0, items = 0, largest = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the loop counts rounds
        PageLayouter layouter(ComputedOrders::columns(), &kRows, PrintSettings{}, kA4, kDpi);
        pages = items = largest = 0;
        while (const std::optional<LaidOutPage> page = layouter.nextPage()) {
            ++pages;
            items += page->items.size();
            largest = std::max(largest, bytesHeld(*page));
        }
    }
    state.counters["pages"] = double(pages);
    state.counters["items"] = double(items);
    state.counters["KiB_largest_page_held"] = double(largest) / 1024.0;
}
BENCHMARK(BM_AllPages)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the preview does before it can say "Page 1 of N": the rows of every
// page, nothing laid out.
void BM_PreviewPagination(benchmark::State& state)
{
    size_t ranges = 0, bytes = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the loop counts rounds
        PageLayouter layouter(ComputedOrders::columns(), &kRows, PrintSettings{}, kA4, kDpi);
        std::vector<PageLayouter::RowRange> kept;
        while (std::optional<PageLayouter::RowRange> rows = layouter.nextRows())
            kept.push_back(std::move(*rows));
        ranges = kept.size();
        bytes = kept.capacity() * sizeof(PageLayouter::RowRange);
        for (const PageLayouter::RowRange& r : kept)
            bytes += r.heights.capacity() * sizeof(qreal) + r.sums.heldBytes();
    }
    state.counters["pages"] = double(ranges);
    state.counters["KiB_kept"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_PreviewPagination)->Unit(benchmark::kMillisecond)->Iterations(3);

PrintJob jobOf(const TableSource* rows)
{
    PrintJob job;
    job.columns = ComputedOrders::columns();
    job.source = rows;
    job.settings.header.centre = QStringLiteral("报刊订阅清单（邮发报刊）");
    job.settings.resolution = 1200;
    return job;
}

// In a child process: prints `count` orders to a PDF file and reports the
// milliseconds to the first page painted, to the end, and VmHWM in kB.
int printChild(int count, const QString& dir)
{
    const ComputedOrders rows(count);
    const PrintJob job = jobOf(&rows);
    const long before = BenchSupport::statusKb("VmHWM:");

    // The first page the way writeOrderListPdf writes it; the timer runs from
    // the layouter's construction (fonts and widths are measured on demand).
    QElapsedTimer timer;
    timer.start();
    double firstMs = 0;
    {
        QFile file(dir + QStringLiteral("/first.pdf"));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const QPageLayout paper(job.settings.pageSize, job.settings.orientation, QMarginsF());
        const int dpi = job.settings.resolution;
        PageLayouter layouter(job.columns, job.source, job.settings,
                              paper.fullRectPixels(dpi).size(), dpi);
        PdfDocumentWriter pdf(file, paper.fullRectPoints().size(), dpi, job.title);
        pdf.addPage(*layouter.nextPage());
        pdf.finish();
        firstMs = timer.nsecsElapsed() / 1e6;
    }
    timer.restart();
    const int pages = writeOrderListPdf(job, dir + QStringLiteral("/orders.pdf"));
    const double allMs = timer.nsecsElapsed() / 1e6;
    std::printf("%d %d %.1f %.1f %ld %ld\n", count, pages, firstMs, allMs, before,
                BenchSupport::statusKb("VmHWM:"));
    return 0;
}

struct ChildResult {
    int orders = 0, pages = 0;
    double firstMs = 0, allMs = 0;
    long hwmBeforeKb = 0, hwmKb = 0;
};

ChildResult runChild(int count, const QString& dir)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--print-child"), QString::number(count), dir});
    ChildResult r;
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return r;
    std::sscanf(child.readAllStandardOutput().constData(), "%d %d %lf %lf %ld %ld", &r.orders,
                &r.pages, &r.firstMs, &r.allMs, &r.hwmBeforeKb, &r.hwmKb);
    return r;
}

void printMemory(int runs)
{
    QTemporaryDir dir;
    std::printf("\nprint to PDF (1200 dpi, A4), a fresh process per run; load %s\n",
                BenchSupport::loadAverage().constData());
    std::vector<double> ratios;
    std::map<int, std::vector<ChildResult>> results;
    for (int run = 0; run < runs; ++run) {
        // Alternate the order so neither size always runs on a warmer machine.
        const std::vector<int> sizes =
            run % 2 ? std::vector<int>{60000, 2000} : std::vector<int>{2000, 60000};
        for (int size : sizes)
            results[size].push_back(runChild(size, dir.path()));
        const ChildResult& small = results[2000].back();
        const ChildResult& large = results[60000].back();
        if (small.hwmKb > 0 && large.hwmKb > 0)
            ratios.push_back(double(large.hwmKb) / double(small.hwmKb));
    }
    for (auto& [size, list] : results) {
        std::vector<double> hwm, first, all;
        for (const ChildResult& r : list) {
            if (r.hwmKb <= 0)
                continue;
            hwm.push_back(double(r.hwmKb) / 1024.0);
            first.push_back(r.firstMs);
            all.push_back(r.allMs);
        }
        if (hwm.empty()) {
            std::printf("  %6d orders: the child failed\n", size);
            continue;
        }
        std::sort(hwm.begin(), hwm.end());
        std::sort(first.begin(), first.end());
        std::sort(all.begin(), all.end());
        std::printf("  %6d orders, %4d pages: peak RSS %.1f MiB (%.1f-%.1f; %.1f MiB before "
                    "printing), first page %.0f ms (%.0f-%.0f), all %.0f ms (%.0f-%.0f)\n",
                    size, list.front().pages, hwm[hwm.size() / 2], hwm.front(), hwm.back(),
                    list.front().hwmBeforeKb / 1024.0, first[first.size() / 2], first.front(),
                    first.back(), all[all.size() / 2], all.front(), all.back());
    }
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        const double median = ratios[ratios.size() / 2];
        std::printf("  peak RSS 60,000 / 2,000 orders: %.2fx (%.2f-%.2f over %zu runs), target <= "
                    "1.3x: %s\n",
                    median, ratios.front(), ratios.back(), ratios.size(),
                    median <= 1.3 ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv); // fonts
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QStringLiteral("--print-child"))
        return printChild(args[2].toInt(), args[3]);
    {
        // Cold: the first layout of the run also loads and measures the fonts.
        QElapsedTimer timer;
        timer.start();
        PageLayouter layouter(ComputedOrders::columns(), &kRows, PrintSettings{}, kA4, kDpi);
        int pages = layouter.nextPage() ? 1 : 0;
        const double first = timer.nsecsElapsed() / 1e6;
        while (layouter.nextPage())
            ++pages;
        std::printf("cold run, 20000 rows: first page %.1f ms, all %d pages %.1f ms\n", first,
                    pages, timer.nsecsElapsed() / 1e6);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printMemory(5);
    return 0;
}
