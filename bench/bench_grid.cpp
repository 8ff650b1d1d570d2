// Measures the catalogue grid over a data set of 1,000 and of 100,000 rows:
// the model reads cells on demand, so building the view and painting its
// first screen should cost the same at both sizes. For each size:
//  - a plain QTableView over DataSetModel, built and painted (grab());
//  - the application's DataGrid, built and painted;
//  - a model reset on a shown DataGrid (the rows re-read) and its repaint;
//  - scrolling that grid to the last row and painting.
// Usage: QT_QPA_PLATFORM=offscreen bench_grid [--runs N] [--shot DIR]
#include "SyntheticCatalogue.h"

#include "app/DataGrid.h"
#include "app/DataSetModel.h"
#include "catalogue/CatalogueSearch.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace BenchSupport;

GridColumns catalogueColumns()
{
    GridColumns columns;
    for (const QString& field : Kind::catalogueFields(0)) {
        GridColumn c;
        c.field = field;
        c.width = field == QStringLiteral("备注") ? 240 : 90;
        if (field == QStringLiteral("月价") || field == QStringLiteral("全年价"))
            c.displayFormat = QStringLiteral("0.00");
        columns.push_back(c);
    }
    return columns;
}

// One catalogue database of `rows` rows in POST, opened, with tab 0 listed.
struct Catalogue {
    QTemporaryDir dir;
    Database db;

    explicit Catalogue(int rows)
    {
        const int counts[3] = {rows, 10, 10};
        SyntheticCatalogue::build(dir.path(), counts);
        db.open(dir.path(), SyntheticCatalogue::password());
        CatalogueSearch::run(db.postCatalogue,
                             CatalogueSearch::makeRequest(0, 0, QString(), false));
        db.postCatalogue.fetchAll(); // the grid over every row, not just the first page
    }
};

enum Measure { PlainView, Grid, ResetRepaint, ScrollEnd, MeasureCount };
const char* const measureNames[] = {
    "QTableView + DataSetModel: build + first paint", "DataGrid: build + first paint",
    "DataGrid shown: model reset + repaint", "DataGrid shown: scroll to last row + paint"};

std::vector<double> runOnce(DataSet& ds, const GridColumns& columns, QPixmap* shot)
{
    std::vector<double> t(MeasureCount);
    t[PlainView] = elapsedMs([&] {
        QTableView view;
        auto* model = new DataSetModel(&view);
        model->setColumns(columns);
        model->setDataSet(&ds);
        view.setModel(model);
        view.resize(1000, 600);
        const QPixmap p = view.grab();
        if (p.isNull())
            std::abort();
    });
    std::unique_ptr<DataGrid> grid;
    t[Grid] = elapsedMs([&] {
        grid = std::make_unique<DataGrid>();
        grid->setColumns(columns);
        grid->setDataSet(&ds);
        grid->resize(1000, 600);
        if (grid->grab().isNull())
            std::abort();
    });
    t[ResetRepaint] = elapsedMs([&] {
        ds.setFiltered(false); // no filter to change: only the reset and the repaint
        if (grid->grab().isNull())
            std::abort();
    });
    t[ScrollEnd] = elapsedMs([&] {
        ds.setCurrentRow(ds.recordCount() - 1);
        const QPixmap p = grid->grab();
        if (p.isNull())
            std::abort();
        if (shot)
            *shot = p;
    });
    ds.setCurrentRow(0);
    return t;
}

int argValue(const QStringList& args, const QString& name, int fallback)
{
    const int at = int(args.indexOf(name));
    return (at >= 0 && at + 1 < args.size()) ? args.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                        QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("SimSun"), {QStringLiteral("AR PL UMing CN"),
                                                          QStringLiteral("Noto Serif CJK SC")});
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    const QStringList args = app.arguments();
    const int runs = std::max(1, argValue(args, QStringLiteral("--runs"), 9));
    const int shotAt = int(args.indexOf(QStringLiteral("--shot")));
    const QString shotDir =
        (shotAt >= 0 && shotAt + 1 < args.size()) ? args.at(shotAt + 1) : QString();

    const std::vector<int> sizes = {1000, 100000};
    std::vector<std::unique_ptr<Catalogue>> catalogues;
    catalogues.reserve(sizes.size());
    for (int n : sizes)
        catalogues.push_back(std::make_unique<Catalogue>(n));
    const GridColumns columns = catalogueColumns();

    // Warm-up: fonts, styles and glyph caches are loaded by the first paint.
    for (auto& c : catalogues)
        runOnce(c->db.postCatalogue, columns, nullptr);
    std::vector<std::vector<std::vector<double>>> times(
        sizes.size(), std::vector<std::vector<double>>(MeasureCount));
    for (int r = 0; r < runs; ++r) {
        for (size_t s = 0; s < sizes.size(); ++s) {
            const size_t at = (r % 2 == 0) ? s : sizes.size() - 1 - s; // alternate the order
            QPixmap shot;
            const auto t = runOnce(catalogues[at]->db.postCatalogue, columns,
                                   shotDir.isEmpty() ? nullptr : &shot);
            for (int m = 0; m < MeasureCount; ++m)
                times[at][size_t(m)].push_back(t[size_t(m)]);
            if (!shotDir.isEmpty() && r == 0)
                shot.save(QDir(shotDir).filePath(QStringLiteral("grid_%1.png").arg(sizes[at])));
        }
    }

    std::printf(
        "catalogue grid, 13 columns, 1000x600 px, %d runs each (2 shared cores: numbers move with "
        "other users' load)\n",
        runs);
    std::printf("  %-50s %16s %16s %8s\n", "", "1,000 rows", "100,000 rows", "ratio");
    for (int m = 0; m < MeasureCount; ++m) {
        const Timing small = summarize(times[0][size_t(m)]);
        const Timing large = summarize(times[1][size_t(m)]);
        std::printf("  %-50s %13.2f ms %13.2f ms %8.2f   (best %.2f / %.2f ms)\n", measureNames[m],
                    small.median, large.median, large.median / small.median, small.best,
                    large.best);
    }
    return 0;
}
