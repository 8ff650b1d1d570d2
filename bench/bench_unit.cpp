// A unit's summary at a city bureau's scale:
//  1. the consolidated order of 20,000 and of 200,000 stored lines (5,000
//     departments of 40 lines at the larger size) computed and exported to
//     .xls: CPU time (target <= 1 s at 200,000) and peak resident memory of a
//     separate run per size (the target is <= 1.3x from 20,000 to 200,000).
//  2. taking in N exported .xls lists (UnitIntake::addFiles), wall time, for
//     bench/unit_peer.py to be compared against.
// Run by hand:  build/bin/bench_unit summary LINES | intake DIR FILES
#include "BenchSupport.h"

#include "MemoryTable.h"
#include "orders/OrderGrid.h"
#include "orders/PeriodRules.h"
#include "output/GridExport.h"
#include "output/UnitIntake.h"
#include "store/CatalogueLookup.h"
#include "store/Connection.h"
#include "store/UnitStore.h"
#include "support/TestDatabase.h"
#include "unit/UnitSummary.h"
#include "unit/UnitViews.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <ctime>

namespace {

constexpr int linesPerDepartment = 40;
constexpr int codes = 700; // about the demo catalogue's size

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QString code(int i)
{
    return QStringLiteral("%1-%2").arg(i % 90 + 1).arg(i);
}

CatalogueLookup catalogue()
{
    CatalogueLookup c;
    for (int i = 0; i < codes; ++i)
        c.insert(i % 3, code(i),
                 {QStringLiteral("报刊%1").arg(i), 12.0 * (i % 50 + 1), double(i % 50 + 1),
                  i % 4 == 0 ? QStringLiteral("报纸") : QStringLiteral("期刊")});
    return c;
}

UnitLine line(int department, int n)
{
    const int i = (department * 7 + n * 13) % codes;
    UnitLine l;
    l.kind = i % 3;
    l.code = code(i);
    l.name = QStringLiteral("报刊%1").arg(i);
    l.copies = 1 + (department + n) % 5;
    const int start = n % 3 == 0 ? 7 : 1;
    l.period = PeriodRules::periodText(2027, start, 12);
    l.amount = PeriodRules::amount(l.copies, start, 12, 12.0 * (i % 50 + 1), double(i % 50 + 1));
    l.line = n + 2;
    return l;
}

int summary(int lines)
{
    const CatalogueLookup c = catalogue();
    std::vector<UnitSummary::Department> departments;
    std::vector<UnitSummary::Line> stored;
    const int count = lines / linesPerDepartment;
    for (int d = 0; d < count; ++d) {
        departments.push_back(
            {d + 1, QStringLiteral("部门%1").arg(d, 5, 10, QLatin1Char('0')), {}});
        for (int n = 0; n < linesPerDepartment; ++n)
            stored.push_back({d + 1, line(d, n)});
    }
    const QString out = QDir::temp().filePath(QStringLiteral("bench_unit_order.xls"));
    const double before = cpuMs();
    const UnitSummary s(departments, stored, c);
    const UnitSheet sheet(UnitSheet::View::Order, s);
    exportGrid(sheet.columns(), sheet, out, ExportFormat::Xls);
    const double cpu = cpuMs() - before;
    std::printf("summary of %d lines (%d departments): %d order rows, %.0f ms CPU, peak %ld kB, "
                "load %s\n",
                lines, count, sheet.rowCount(), cpu, BenchSupport::statusKb("VmHWM:"),
                BenchSupport::loadAverage().constData());
    QFile::remove(out);
    return 0;
}

// Writes FILES exported lists into DIR (once), then takes them into a fresh
// clerk's database and prints the wall time of the taking in.
int intake(const QString& dir, int files)
{
    QDir().mkpath(dir);
    for (int d = 0; d < files; ++d) {
        const QString path = QDir(dir).filePath(
            QStringLiteral("部门%1（邮发报刊）.xls").arg(d, 5, 10, QLatin1Char('0')));
        if (QFile::exists(path))
            continue;
        MemoryTable t = orderTable();
        for (int n = 0; n < linesPerDepartment; ++n) {
            const UnitLine l = line(d, n);
            t.addRow({l.code, l.name, qint64(l.copies), l.period, l.amount});
        }
        exportGrid(OrderGrid::columns(), t, path, ExportFormat::Xls);
    }
    QStringList paths;
    for (const QString& name :
         QDir(dir).entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name))
        paths << QDir(dir).filePath(name);
    TestDatabase clerk;
    clerk.build({QStringLiteral("1-1,报刊,北京,综合,每日,1.00,1.00,12.00,,日刊,报纸,CN11-0001")});
    Connection db;
    db.open(clerk.dbPath(), TestDatabase::password());
    int failed = 0;
    const double ms = BenchSupport::elapsedMs([&] {
        for (const UnitIntake::Report& r : UnitIntake::addFiles(db, paths, QString()))
            failed += r.ok ? 0 : 1;
    });
    std::printf("intake of %lld files: %.0f ms wall, %d refused, load %s\n",
                static_cast<long long>(paths.size()), ms, failed,
                BenchSupport::loadAverage().constData());
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("summary"))
        return summary(args[2].toInt());
    if (args.size() == 4 && args[1] == QLatin1String("intake"))
        return intake(args[2], args[3].toInt());
    std::fprintf(stderr, "usage: bench_unit summary LINES | intake DIR FILES\n");
    return 2;
}
