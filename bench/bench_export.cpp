// Measures the grid export of the order list:
//  - time of exporting N orders to a file, against writing the very same bytes
//    with one buffered fwrite (and against that write made as durable as the
//    export's replace-on-commit, with fsync and rename);
//  - the resident memory the export adds at 2,000 and 20,000 orders, read from
//    /proc/self/status after resetting the peak, each size in a fresh child
//    process so one run's heap does not flatter the next.
#include "MemoryTable.h"
#include "output/GridExport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "BenchSupport.h"

namespace {

using namespace BenchSupport;

MemoryTable makeOrders(int count)
{
    static const QString titles[] = {QStringLiteral("人民日报"), QStringLiteral("读者（合订本）"),
                                     QStringLiteral("中国青年报"), QStringLiteral("Science News")};
    MemoryTable table = orderTable();
    table.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int start = 1 + i % 12;
        table.addRow({QStringLiteral("%1-%2").arg(1 + i % 90).arg(i),
                      titles[i % 4] + QString::number(i), 1 + i % 5,
                      QStringLiteral("2012.%1.01-12.31").arg(start, 2, 10, QLatin1Char('0')),
                      (1 + i % 5) * 12.5 * (13 - start), 0});
    }
    return table;
}

void report(const char* what, const Timing& t)
{
    std::printf("  %-44s median %8.2f ms   best %8.2f ms\n", what, t.median, t.best);
}

void ratio(const char* what, const Timing& a, const Timing& b)
{
    std::printf("  %-44s median %8.2f      best %8.2f\n", what, a.median / b.median, a.best / b.best);
}

void plainWrite(const QString& path, const QByteArray& bytes, bool durable)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray name = durable ? target + ".tmp" : target;
    FILE* file = std::fopen(name.constData(), "wb");
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file);
    if (durable) {
        std::fflush(file);
        fsync(fileno(file));
    }
    std::fclose(file);
    if (durable)
        std::rename(name.constData(), target.constData());
}

void resetPeak()
{
    // Writing 5 to clear_refs resets VmHWM to the current resident size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void measureMemory(int count, const QString& dir)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const MemoryTable table = makeOrders(count);
        const long before = statusKb("VmRSS:");
        resetPeak();
        exportGrid(orderGridColumns(), table, dir + QStringLiteral("/mem.xls"));
        const long peak = statusKb("VmHWM:");
        const qint64 size = QFile(dir + QStringLiteral("/mem.xls")).size();
        std::printf("memory  %6d orders: file %8lld bytes, VmRSS before export %7ld kB, "
                    "VmHWM during export %7ld kB, added %5ld kB\n",
                    count, size, before, peak, peak - before);
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("orders.xls"));
    const int count = 20000;
    const int runs = 25;
    const MemoryTable table = makeOrders(count);
    const GridColumns columns = orderGridColumns();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exportGrid(columns, table, buffer);
    const QByteArray bytes = buffer.data();

    const Timing toFile = timeMs(runs, [&] { exportGrid(columns, table, target); });
    const Timing toMemory = timeMs(runs, [&] {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        exportGrid(columns, table, sink);
    });
    // The part of the export that is the source's own: one value() per cell.
    const Timing reading = timeMs(runs, [&] {
        qint64 seen = 0;
        for (int row = 0; row < table.rowCount(); ++row) {
            for (const GridColumn& column : columns)
                seen += table.value(row, column.field).isValid();
        }
        if (seen != qint64(table.rowCount()) * qint64(columns.size()))
            std::abort();
    });
    const Timing plain = timeMs(runs, [&] { plainWrite(target, bytes, false); });
    const Timing durable = timeMs(runs, [&] { plainWrite(target, bytes, true); });

    std::printf("export of %d orders, %lld bytes, %d runs each\n", count,
                static_cast<long long>(bytes.size()), runs);
    report("export to file (temp file, fsync, rename)", toFile);
    report("export to memory buffer (no file)", toMemory);
    report("  of which reading the source's cells", reading);
    report("one plain fwrite of the same bytes", plain);
    report("plain fwrite + fsync + rename", durable);
    ratio("ratio export / plain fwrite", toFile, plain);
    ratio("ratio export / plain fwrite+fsync+rename", toFile, durable);
    ratio("ratio export to memory / plain fwrite", toMemory, plain);

    measureMemory(2000, dir.path());
    measureMemory(20000, dir.path());
    measureMemory(60000, dir.path()); // near the format's row limit: shows the trend
    return 0;
}
