// Laying out 20,000 order rows: time to the first page (what the preview
// waits for before it shows anything) and to the last, and the memory the
// pages hold (items, not bitmaps).
#include "output/PageLayouter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <benchmark/benchmark.h>

namespace {

class Rows : public TableSource {
public:
    explicit Rows(int count) : m_count(count) {}
    int rowCount() const override { return m_count; }
    QVariant value(int row, const QString& field) const override
    {
        if (field == QStringLiteral("报刊代号")) return QStringLiteral("%1-%2").arg(row / 100 + 1).arg(row % 100);
        if (field == QStringLiteral("报刊名称")) return QStringLiteral("报刊名称第%1号").arg(row);
        if (field == QStringLiteral("份数")) return row % 7 + 1;
        if (field == QStringLiteral("订期")) return QStringLiteral("2011.03.01-12.31");
        if (field == QStringLiteral("金额")) return 36.25 + row % 13;
        return {};
    }
    FieldKind fieldKind(const QString& field) const override
    {
        if (field == QStringLiteral("份数")) return FieldKind::Integer;
        if (field == QStringLiteral("金额")) return FieldKind::Float;
        return FieldKind::Text;
    }

private:
    int m_count;
};

GridColumns columns()
{
    GridColumn code{QStringLiteral("报刊代号"), {}, 66};
    code.footer = FooterKind::StaticText;
    code.footerText = QStringLiteral("合计");
    GridColumn copies{QStringLiteral("份数"), {}, 50};
    copies.footer = FooterKind::Sum;
    GridColumn amount{QStringLiteral("金额"), {}, 60, QStringLiteral("0.00")};
    amount.footer = FooterKind::Sum;
    return {code, GridColumn{QStringLiteral("报刊名称"), {}, 250}, copies,
            GridColumn{QStringLiteral("订期"), {}, 130}, amount};
}

constexpr qreal kDpi = 1200; // what a PDF printer reports
const QSizeF kA4(21.0 / 2.54 * kDpi, 29.7 / 2.54 * kDpi);
const Rows kRows(20000);

size_t bytesHeld(const std::deque<LaidOutPage>& pages)
{
    size_t bytes = pages.size() * sizeof(LaidOutPage);
    for (const LaidOutPage& page : pages) {
        bytes += page.items.capacity() * sizeof(PageItem);
        for (const PageItem& item : page.items)
            bytes += size_t(item.text.capacity()) * sizeof(QChar);
    }
    return bytes;
}

void BM_FirstPage(benchmark::State& state)
{
    for (auto _ : state) {
        PageLayouter layouter(columns(), &kRows, PrintSettings{}, kA4, kDpi);
        layouter.layoutNextPage();
        benchmark::DoNotOptimize(layouter.pages().front().items.data());
    }
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);

void BM_AllPages(benchmark::State& state)
{
    size_t pages = 0, items = 0, bytes = 0;
    for (auto _ : state) {
        PageLayouter layouter(columns(), &kRows, PrintSettings{}, kA4, kDpi);
        layouter.layoutAll();
        pages = layouter.pages().size();
        items = 0;
        for (const LaidOutPage& page : layouter.pages())
            items += page.items.size();
        bytes = bytesHeld(layouter.pages());
    }
    state.counters["pages"] = double(pages);
    state.counters["items"] = double(items);
    state.counters["MiB_held"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["KiB_per_page"] = double(bytes) / 1024.0 / double(pages);
}
BENCHMARK(BM_AllPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv); // fonts
    {
        // Cold: the first layout of the run also loads and measures the fonts.
        QElapsedTimer timer;
        timer.start();
        PageLayouter layouter(columns(), &kRows, PrintSettings{}, kA4, kDpi);
        layouter.layoutNextPage();
        const double first = timer.nsecsElapsed() / 1e6;
        layouter.layoutAll();
        std::printf("cold run, 20000 rows: first page %.1f ms, all %zu pages %.1f ms\n", first,
                    layouter.pages().size(), timer.nsecsElapsed() / 1e6);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
