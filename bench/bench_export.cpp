// Measures the grid export of the order list:
//  - time of exporting N orders to a file, against writing the very same bytes
//    with one buffered fwrite, and against the fair floor: the same bytes
//    written as safely as the export writes them (temporary file in the same
//    folder, write, fsync, rename, fsync of the folder);
//  - the resident memory the export adds at 2,000 and 20,000 orders, read from
//    /proc/self/status after resetting the peak, each size in a fresh child
//    process so one run's heap does not flatter the next.
#include "MemoryTable.h"
#include "output/GridExport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    std::printf("  %-44s median %8.2f      best %8.2f\n", what, a.median / b.median,
                a.best / b.best);
}

[[noreturn]] void fail(const char* what, const QByteArray& path)
{
    std::fprintf(stderr, "bench_export: %s %s: %s\n", what, path.constData(), std::strerror(errno));
    std::exit(1);
}

// One buffered fwrite of `bytes` over `path`: the least any program can do.
void plainWrite(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    FILE* file = std::fopen(target.constData(), "wb");
    if (!file)
        fail("cannot create", target);
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) != size_t(bytes.size()))
        fail("cannot write", target);
    if (std::fclose(file) != 0)
        fail("cannot close", target);
}

// The same bytes written as safely as the export writes them, by hand: a
// temporary file in the target's folder, write, fsync, close, rename over the
// target, fsync the folder so the rename itself is on disk. This is the fair
// floor for an export that never leaves a half-written file behind.
void durableWrite(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".bench-tmp";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("cannot create", temp);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail("cannot write", temp);
        done += n;
    }
    if (::fsync(fd) != 0)
        fail("cannot fsync", temp);
    if (::close(fd) != 0)
        fail("cannot close", temp);
    if (std::rename(temp.constData(), target.constData()) != 0)
        fail("cannot rename", temp);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        fail("cannot open folder", folder);
    if (::fsync(dir) != 0)
        fail("cannot fsync folder", folder);
    ::close(dir);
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
    const Timing plain = timeMs(runs, [&] { plainWrite(target, bytes); });
    const Timing durable = timeMs(runs, [&] { durableWrite(target, bytes); });

    std::printf("export of %d orders, %lld bytes, %d runs each\n", count,
                static_cast<long long>(bytes.size()), runs);
    report("export to file (temp file, fsync, rename)", toFile);
    report("export to memory buffer (no file)", toMemory);
    report("  of which reading the source's cells", reading);
    report("one plain fwrite of the same bytes", plain);
    report("write + fsync + rename + folder fsync", durable);
    ratio("ratio export / plain fwrite", toFile, plain);
    ratio("ratio export / durable write (fair floor)", toFile, durable);
    ratio("ratio export to memory / plain fwrite", toMemory, plain);

    measureMemory(2000, dir.path());
    measureMemory(20000, dir.path());
    measureMemory(60000, dir.path()); // near the format's row limit: shows the trend
    return 0;
}
