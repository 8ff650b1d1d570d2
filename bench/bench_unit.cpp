// A unit's summary at a city bureau's scale (5,000 departments of 40 lines):
//  lists DB PASSWORD DIR FILES   writes FILES department lists, exported .xls
//      as our writer makes them, ordering kind-0 codes of the database DB at
//      its prices; what `vedosys-cli unit add` and bench/unit_peer.py read.
//  summary FOLDER PASSWORD       the consolidated order of the clerk's file in
//      FOLDER computed and exported to .xls in this process: CPU time and
//      peak resident memory (the CLI's own run is bench/compare case v).
//  window FOLDER PASSWORD [--runs N]   the summary window's first show
//      against the main window's start-up on the same file, in one process,
//      wall and CPU time to the first shown frame (offscreen); target <= 1.3x.
//      Prints "main_ms M main_cpu_ms C summary_ms S summary_cpu_ms D" last.
//  repeated LINES                one department's CSV list of LINES lines
//      all of one code (half of them overlapping months) read at the door
//      and checked for overlaps as `unit add` does: wall milliseconds of the
//      read and of the check (the check was quadratic in the lines of a code).
#include "BenchSupport.h"

#include "MemoryTable.h"
#include "app/MainWindow.h"
#include "app/unit/UnitSummaryWindow.h"
#include "catalogue/CatalogueLookup.h"
#include "controls/Prompter.h"
#include "orders/OrderGrid.h"
#include "orders/PeriodRules.h"
#include "output/GridExport.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "unit/UnitListFile.h"
#include "unit/UnitOrder.h"
#include "unit/UnitSheet.h"
#include "unit/UnitStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

constexpr int linesPerDepartment = 40;

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Code {
    QString code;
    QString name;
    double annual = 0;
    double monthly = 0;
};

int lists(const QString& db, const QString& password, const QString& dir, int files)
{
    Connection c;
    c.openReadOnly(db, password);
    std::vector<Code> codes;
    Statement s(c.handle(), QStringLiteral("SELECT \"报刊代号\", \"报刊名称\", \"全年价\", "
                                           "\"月价\" FROM POST ORDER BY rowid"));
    while (s.step()) {
        const QString code = s.value(0).toString();
        if (!codes.empty() && codes.back().code == code)
            continue;
        codes.push_back({code, s.value(1).toString(), s.real(2), s.real(3)});
    }
    if (codes.empty()) {
        std::fprintf(stderr, "bench_unit: %s holds no kind-0 codes\n", qPrintable(db));
        return 1;
    }
    QDir().mkpath(dir);
    for (int d = 0; d < files; ++d) {
        MemoryTable t = orderTable();
        for (int n = 0; n < linesPerDepartment; ++n) {
            // Departments share codes (so the order sums them), each code once
            // per department; a third of the lines from July.
            const Code& code = codes[size_t(d * 7 + n * 13) % codes.size()];
            // The first line's copies make every list's bytes its own.
            const int copies = 1 + (d + n) % 5 + (n == 0 ? d / int(codes.size()) : 0);
            const int start = n % 3 == 0 ? 7 : 1;
            t.addRow({code.code, code.name, qint64(copies),
                      PeriodRules::periodText(2027, start, 12),
                      PeriodRules::amount(copies, start, 12, code.annual, code.monthly)});
        }
        const QString path = QDir(dir).filePath(
            QStringLiteral("部门%1（邮发报刊）.xls").arg(d, 5, 10, QLatin1Char('0')));
        exportGrid(OrderGrid::columns(), t, path, ExportFormat::Xls);
    }
    std::printf("%d lists of %d lines from %zu codes in %s\n", files, linesPerDepartment,
                codes.size(), qPrintable(dir));
    return 0;
}

int summary(const QString& folder, const QString& password)
{
    Database db;
    db.open(folder, password);
    const QString out = QDir::temp().filePath(QStringLiteral("bench_unit_order.xls"));
    const double before = cpuMs();
    const UnitSheet sheet(UnitOrder::of(UnitStore(db.connection), CatalogueLookup(db.connection)));
    exportGrid(sheet.columns(), sheet, out, ExportFormat::Xls);
    const double cpu = cpuMs() - before;
    std::printf("consolidated order: %d rows exported, %.0f ms CPU, peak %ld kB, load %s\n",
                sheet.rowCount(), cpu, BenchSupport::statusKb("VmHWM:"),
                BenchSupport::loadAverage().constData());
    QFile::remove(out);
    return 0;
}

struct Shown {
    double ms = 0;
    double cpu = 0;
};

Shown show(const std::function<QWidget*()>& make)
{
    Shown s;
    const double cpu = cpuMs();
    s.ms = BenchSupport::elapsedMs([&] {
        QWidget* w = make();
        w->show();
        QCoreApplication::processEvents();
        delete w;
    });
    s.cpu = cpuMs() - cpu;
    return s;
}

int window(const QString& folder, const QString& password, int runs)
{
    Prompter::instance().setScripted(true);
    QDir::setCurrent(folder);
    Settings settings;
    settings.databasePassword = password;
    Database db;
    db.open(folder, password);
    std::vector<double> mainMs, mainCpu, unitMs, unitCpu;
    for (int r = 0; r < runs + 1; ++r) {
        const Shown m = show([&] {
            auto* w = new MainWindow(settings);
            w->show();
            w->openDatabase();
            return w;
        });
        const Shown u = show([&] { return new UnitSummaryWindow(db, settings); });
        if (r == 0)
            continue; // warm-up: fonts and plugins load once
        mainMs.push_back(m.ms);
        mainCpu.push_back(m.cpu);
        unitMs.push_back(u.ms);
        unitCpu.push_back(u.cpu);
    }
    const double main = BenchSupport::summarize(mainMs).median;
    const double unit = BenchSupport::summarize(unitMs).median;
    std::printf("main window start-up: median %.1f ms; summary window first show: median %.1f "
                "ms; ratio %.2f, target <= 1.3: %s; load %s\n",
                main, unit, unit / main, unit / main <= 1.3 ? "met" : "NOT met",
                BenchSupport::loadAverage().constData());
    std::printf("main_ms %.3f main_cpu_ms %.3f summary_ms %.3f summary_cpu_ms %.3f\n", main,
                BenchSupport::summarize(mainCpu).median, unit,
                BenchSupport::summarize(unitCpu).median);
    return 0;
}

int repeated(int count)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("同号（邮发报刊）.csv"));
    {
        QByteArray csv("报刊代号,报刊名称,份数,订期,金额\n");
        for (int i = 0; i < count; ++i)
            csv += i % 2 ? "1-1,a,1,2027.01.01-06.30,1\n" : "1-1,a,1,2027.07.01-12.31,1\n";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
            return 1;
    }
    QElapsedTimer t;
    t.start();
    const UnitList list = UnitListFile::read(path, QString(), CatalogueLookup());
    const double readMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const UnitSummary::DepartmentTotal checked = UnitSummary::checkedList(list, CatalogueLookup());
    const double checkMs = double(t.nsecsElapsed()) / 1e6;
    size_t marked = 0;
    for (const UnitSummary::DepartmentLine& l : checked.lines)
        marked += l.duplicate ? 1 : 0;
    std::printf("%d lines of one code: read %.1f ms, overlap check %.1f ms, %zu marked\n", count,
                readMs, checkMs, marked);
    return marked == size_t(count) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("lists"))
        return lists(args[2], args[3], args[4], args[5].toInt());
    if (args.size() == 4 && args[1] == QLatin1String("summary"))
        return summary(args[2], args[3]);
    if ((args.size() == 4 || args.size() == 6) && args[1] == QLatin1String("window"))
        return window(args[2], args[3], args.size() == 6 ? qMax(1, args[5].toInt()) : 5);
    if (args.size() == 3 && args[1] == QLatin1String("repeated"))
        return repeated(args[2].toInt());
    std::fprintf(stderr, "usage: bench_unit lists DB PASSWORD DIR FILES | summary FOLDER PASSWORD "
                         "| window FOLDER PASSWORD [--runs N] | repeated LINES\n");
    return 2;
}
