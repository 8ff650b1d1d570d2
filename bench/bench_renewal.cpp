// Renewal of a large past year: N orders of last year over a catalogue of
// 2,000 codes per kind. Timed: the renewal as the window runs it (the plan
// read from the file, the report made and every cell of it formatted as the
// dialog shows it, then the posting in one transaction), against exporting
// the same N orders to .xls as the program does (the order list read from
// the file and written through exportGrid). Target: renewal <= 2x export.
// Wall and CPU time (all threads of the process) of each run; the two sides
// alternate, and the ratio is also given as the median of the rounds' ratios.
// Memory: the peak resident size of a fresh child doing one renewal, at
// 2,000 and at 20,000 orders. Target: <= 1.3x.
// BENCH_PHASES=1 prints the time of each phase (plan, report, post).
// Also timed, for scale: the fewest plain statements any posting of the
// renewal runs in this file's form (postingFloorMs), against the export.
// Usage: bench_renewal [--runs N]
#include "catalogue/CatalogueBuilder.h"
#include "orders/OrderGrid.h"
#include "orders/PeriodRules.h"
#include "output/GridExport.h"
#include "renewal/Renewal.h"
#include "renewal/RenewalReport.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/OrderSerial.h"
#include "store/Statement.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace BenchSupport;

const QString Password = QStringLiteral("bench-renewal");
constexpr int Codes = 2000;
const QDate Today(2026, 10, 12);

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Wall and CPU milliseconds of one run of `work`.
std::pair<double, double> measure(const std::function<void()>& work)
{
    const double cpu = cpuMs();
    const double wall = elapsedMs(work);
    return {wall, cpuMs() - cpu};
}

double medianRatio(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    ratios.reserve(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        ratios.push_back(a[i] / b[i]);
    return summarize(ratios).median;
}

void buildDatabase(const QString& path, int orders)
{
    Connection c;
    c.create(path, Password);
    CatalogueBuilder::createSchema(c);
    Connection::Transaction tx(c);
    for (int kind = 0; kind < 3; ++kind) {
        const QString table = kind == 0   ? QStringLiteral("POST")
                              : kind == 1 ? QStringLiteral("NOPOST")
                                          : QStringLiteral("POSTFOREIGN");
        Statement st(c.handle(), QStringLiteral("INSERT INTO %1 (\"报刊代号\", \"报刊名称\", "
                                                "\"全年价\", \"月价\") VALUES (?,?,?,?)")
                                     .arg(table));
        for (int i = 0; i < Codes; ++i) {
            st.reset();
            const double annual = 12.0 * (5 + i % 40) * 1.07;
            st.bindAll({QStringLiteral("%1-%2").arg(kind + 1).arg(i),
                        QStringLiteral("测试报刊第%1号").arg(i), annual,
                        i % 5 == 0 ? 0.0 : annual / 12});
            st.run();
        }
    }
    Statement order(c.handle(), QStringLiteral("INSERT INTO tOrder VALUES (?,?,?,?,?,?,?,?)"));
    for (int n = 0; n < orders; ++n) {
        order.reset();
        const int kind = n % 10 < 7 ? 0 : n % 10 < 9 ? 1 : 2;
        const int code = (n * 7) % (Codes + 50); // a few codes gone
        const bool part = kind != 1 && n % 4 == 0;
        const double annual = 12.0 * (5 + code % 40);
        order.bindAll(
            {QStringLiteral("%1-%2").arg(kind + 1).arg(code),
             QStringLiteral("测试报刊第%1号").arg(code), 1 + n % 3, kind,
             part ? QStringLiteral("2026.03.01-08.31") : QStringLiteral("2026.01.01-12.31"), annual,
             annual / 12, (part ? annual / 2 : annual) * (1 + n % 3)});
        order.run();
    }
    tx.commit();
    // As the program's open leaves every file: orders with their serials.
    OrderSerial::ensure(c);
}

// Every cell of the report as text, as the dialog's table shows it.
qint64 formatReport(const TableSource& table, const GridColumns& columns)
{
    qint64 chars = 0;
    for (int r = 0; r < table.rowCount(); ++r) {
        for (const GridColumn& c : columns) {
            const QVariant v = table.value(r, c.field);
            chars += (table.fieldKind(c.field) == FieldKind::Float
                          ? QString::number(v.toDouble(), 'f', 2)
                          : v.toString())
                         .size();
        }
    }
    return chars;
}

int renew(const QString& path)
{
    Connection c;
    c.open(path, Password);
    QElapsedTimer t;
    t.start();
    const Renewal::Plan plan =
        Renewal::plan(c, Today, Renewal::Months::WholeYear, QLatin1Char('.'));
    const qint64 planned = t.elapsed();
    const RenewalReport::Rows report(plan);
    if (formatReport(report, RenewalReport::columns()) == 0)
        std::abort();
    const qint64 reported = t.elapsed();
    Renewal::apply(c, plan);
    if (qEnvironmentVariableIsSet("BENCH_PHASES"))
        std::printf("  phases: plan %lld ms, report %lld ms, post %lld ms\n", planned,
                    reported - planned, t.elapsed() - reported);
    return plan.overall.renewed;
}

void exportOrders(const QString& dir, const QString& out)
{
    Database db;
    db.open(dir, Password);
    exportGrid(OrderGrid::columns(), db.orders, out);
}

// The least any posting of a renewal does in this file's form, as plain
// statements with nothing checked and nothing planned: the old year copied
// into a history table, every order rewritten in place for the new year, the
// rewritten rows recorded for undo, the commit. Timed from BEGIN to COMMIT on
// an open file; a floor for the posting phase alone.
double postingFloorMs(const QString& path)
{
    Connection c;
    c.open(path, Password);
    OrderSerial::ensure(c);
    const QString columns =
        QStringLiteral("\"报刊代号\" TEXT, \"报刊名称\" TEXT, \"份数\" INTEGER, "
                       "\"报刊类型\" INTEGER, \"订期\" TEXT, \"全年价\" REAL, "
                       "\"月价\" REAL, \"金额\" REAL");
    c.exec(QStringLiteral("CREATE TABLE floor_history (%1, year INTEGER, archived TEXT, renewal "
                          "INTEGER, source_row INTEGER)")
               .arg(columns));
    c.exec(QStringLiteral("CREATE INDEX floor_history_year ON floor_history (year)"));
    c.exec(QStringLiteral("CREATE TABLE floor_added (renewal INTEGER, serial INTEGER, %1)")
               .arg(columns));
    return elapsedMs([&] {
        Connection::Transaction tx(c);
        c.exec(QStringLiteral("INSERT INTO floor_history SELECT *, 2026, '2026-10-12 09:00:00', "
                              "1, rowid FROM tOrder"));
        c.exec(QStringLiteral("UPDATE tOrder SET \"订期\" = '2027.01.01-12.31', \"金额\" = "
                              "\"金额\" * 1.1"));
        c.exec(QStringLiteral("INSERT INTO floor_added SELECT 1, s.serial, o.* FROM order_serial "
                              "s JOIN tOrder o ON o.rowid = s.row"));
        tx.commit();
    });
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

long renewalPeakKb(const QString& pristine, const QString& work)
{
    QFile::remove(work);
    QFile::copy(pristine, work);
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return -1;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipeFd[0]);
        resetPeak();
        renew(work);
        const long peak = statusKb("VmHWM:");
        if (::write(pipeFd[1], &peak, sizeof peak) != sizeof peak)
            _exit(1);
        _exit(0);
    }
    ::close(pipeFd[1]);
    long peak = -1;
    if (::read(pipeFd[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    ::close(pipeFd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return peak;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("--runs")));
    if (at > 0 && at + 1 < args.size())
        runs = qMax(1, args.at(at + 1).toInt());
    std::printf("load average: %s\n", loadAverage().constData());

    QTemporaryDir tmp;
    long peaks[2] = {0, 0};
    const int sizes[2] = {2000, 20000};
    for (int s = 0; s < 2; ++s) {
        const int orders = sizes[s];
        const QString pristine = tmp.filePath(QStringLiteral("pristine-%1.gdb").arg(orders));
        buildDatabase(pristine, orders);
        const QString workDir = tmp.filePath(QStringLiteral("work"));
        QDir().mkpath(workDir);
        const QString work = Database::pathIn(workDir);
        int renewed = 0;
        std::vector<double> renewWall, exportWall, renewCpu, exportCpu, floorWall;
        for (int r = 0; r < runs; ++r) {
            QFile::remove(work);
            QFile::copy(pristine, work);
            const auto [rw, rc] = measure([&] { renewed = renew(work); });
            QFile::remove(work);
            QFile::copy(pristine, work);
            const auto [ew, ec] =
                measure([&] { exportOrders(workDir, tmp.filePath(QStringLiteral("out.xls"))); });
            QFile::remove(work);
            QFile::copy(pristine, work);
            floorWall.push_back(postingFloorMs(work));
            renewWall.push_back(rw);
            renewCpu.push_back(rc);
            exportWall.push_back(ew);
            exportCpu.push_back(ec);
        }
        const Timing rt = summarize(renewWall), et = summarize(exportWall);
        const Timing rc = summarize(renewCpu), ec = summarize(exportCpu);
        const Timing ft = summarize(floorWall);
        std::printf("%6d orders (%d renewed): renewal wall median %7.1f ms best %7.1f ms, CPU "
                    "median %7.1f ms; export .xls wall median %7.1f ms best %7.1f ms, CPU median "
                    "%7.1f ms\n",
                    orders, renewed, rt.median, rt.best, rc.median, et.median, et.best, ec.median);
        std::printf("%6d orders: ratio per round (median): wall %.2f, CPU %.2f; of the best: wall "
                    "%.2f  [target <= 2]\n",
                    orders, medianRatio(renewWall, exportWall), medianRatio(renewCpu, exportCpu),
                    rt.best / et.best);
        std::printf("%6d orders: the fewest posting statements alone (history copy, rows "
                    "rewritten in place, undo record, commit): wall median %7.1f ms; ratio to "
                    "the export per round (median) %.2f\n",
                    orders, ft.median, medianRatio(floorWall, exportWall));
        peaks[s] = renewalPeakKb(pristine, work);
        std::printf("%6d orders: peak resident size of a renewal %ld kB\n", orders, peaks[s]);
    }
    std::printf("memory 20,000 / 2,000 orders: %.2f  [target <= 1.3]\n",
                double(peaks[1]) / double(peaks[0]));
    return 0;
}
