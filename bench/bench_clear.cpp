// Measures "清空" on a large order list: a database with 10,000 orders of
// kind 0 and a few hundred of kinds 1 and 2 is opened as the program opens
// it, the order list is filtered to kind 0, and OrderListCommands::clear()
// is timed (target: under 1 s). During the clear the order list must send
// rowsChanged exactly once, so the grid and its footer repaint once; after
// it the orders of kinds 1 and 2 must still be there, in memory and in the
// file. Each run clears a fresh copy of the same file.
// As a note it also times one subscribe: OrderListCommands::subscribe()
// with a confirming stand-in dialog, and the bare append + 8 × setField +
// post it ends in, each on the full order list and committed to the file.
// Usage: bench_clear [--orders N] [--runs N]
#include "catalogue/CatalogueBuilder.h"
#include "common/AppError.h"
#include "orders/OrderListCommands.h"
#include "orders/OrderUndo.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "support/FakeDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

using namespace BenchSupport;

const QString Password = QStringLiteral("bench-clear");

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void appendOrder(DataSet& orders, int n, int kind)
{
    orders.append();
    orders.setField(QStringLiteral("报刊代号"), QStringLiteral("%1-%2").arg(kind + 1).arg(n));
    orders.setField(QStringLiteral("报刊名称"), QStringLiteral("测试报刊第%1号").arg(n));
    orders.setField(QStringLiteral("份数"), 1 + n % 5);
    orders.setField(QStringLiteral("报刊类型"), kind);
    orders.setField(QStringLiteral("订期"), QStringLiteral("2027年1月至12月"));
    orders.setField(QStringLiteral("全年价"), 36.25);
    orders.setField(QStringLiteral("月价"), 3.0);
    orders.setField(QStringLiteral("金额"), 36.25 * (1 + n % 5));
    orders.post();
}

// An empty database with one catalogue row per kind and the given orders,
// all inserted in one transaction (setup, not measured).
void buildDatabase(const QString& dir, const std::array<int, 3>& orders)
{
    {
        Connection c;
        c.create(Database::pathIn(dir), Password);
        CatalogueBuilder::createSchema(c);
    }
    Database db;
    db.open(dir, Password);
    Connection::Transaction tx(db.connection);
    db.postCatalogue.openTable(QStringLiteral("POST"));
    db.postCatalogue.append();
    db.postCatalogue.setField(QStringLiteral("报刊代号"), QStringLiteral("1-1"));
    db.postCatalogue.setField(QStringLiteral("报刊名称"), QStringLiteral("人民日报"));
    db.postCatalogue.setField(QStringLiteral("全年价"), 360.0);
    db.postCatalogue.setField(QStringLiteral("月价"), 30.0);
    db.postCatalogue.post();
    for (int kind = 0; kind < 3; ++kind)
        for (int n = 0; n < orders[size_t(kind)]; ++n)
            appendOrder(db.orders, n, kind);
    tx.commit();
}

std::array<int, 3> countByKind(DataSet& orders)
{
    std::array<int, 3> counts{0, 0, 0};
    for (int row = 0; row < orders.recordCount(); ++row) {
        const int kind = orders.value(row, QStringLiteral("报刊类型")).toInt();
        if (kind >= 0 && kind < 3)
            ++counts[size_t(kind)];
    }
    return counts;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::array<int, 3> orders{10000, 300, 200};
    int runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--orders"))
            orders[0] = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
    }

    try {
        QTemporaryDir master;
        QElapsedTimer setup;
        setup.start();
        buildDatabase(master.path(), orders);
        std::printf(
            "bench_clear: %d orders of kind 0, %d of kind 1, %d of kind 2 (built in %.0f ms)\n",
            orders[0], orders[1], orders[2], msSince(setup));

        std::vector<double> clearMs;
        bool ok = true;
        for (int run = 0; run < runs; ++run) {
            QTemporaryDir dir;
            QFile::copy(Database::pathIn(master.path()), Database::pathIn(dir.path()));
            Database db;
            db.open(dir.path(), Password);
            db.orders.setFilter(QStringLiteral("报刊类型"), 0);
            db.orders.setFiltered(true);
            if (db.orders.recordCount() != orders[0]) {
                std::printf("  run %d: the filter shows %d rows, expected %d\n", run,
                            db.orders.recordCount(), orders[0]);
                return 1;
            }
            int signals = 0;
            QObject::connect(&db.orders, &DataSet::rowsChanged, [&signals] { ++signals; });
            OrderListCommands commands(db, QLatin1Char('.'));
            QElapsedTimer timer;
            timer.start();
            commands.clear();
            clearMs.push_back(msSince(timer));
            const int signalsDuringClear = signals;

            const int leftVisible = db.orders.recordCount();
            db.orders.setFiltered(false);
            const std::array<int, 3> inMemory = countByKind(db.orders);
            Database reopened;
            reopened.open(dir.path(), Password);
            const std::array<int, 3> inFile = countByKind(reopened.orders);
            const std::array<int, 3> expected{0, orders[1], orders[2]};
            const bool good = signalsDuringClear == 1 && leftVisible == 0 && inMemory == expected &&
                              inFile == expected;
            std::printf("  run %d: clear %8.2f ms   rowsChanged %d   left: shown %d, kinds 0/1/2 "
                        "in memory %d/%d/%d, "
                        "in file %d/%d/%d   %s\n",
                        run, clearMs.back(), signalsDuringClear, leftVisible, inMemory[0],
                        inMemory[1], inMemory[2], inFile[0], inFile[1], inFile[2],
                        good ? "ok" : "WRONG");
            ok = ok && good;
        }
        const Timing clear = summarize(clearMs);
        std::printf("clear of %d orders: median %.2f ms, best %.2f ms (target < 1000 ms: %s)\n",
                    orders[0], clear.median, clear.best, clear.median < 1000 ? "met" : "MISSED");

        // 清空 as the window runs it (the rows read before they go), then
        // undone: every row inserted again, in one transaction.
        std::vector<double> recordedMs, undoMs, ratios;
        for (int run = 0; run < runs; ++run) {
            QTemporaryDir dir;
            QFile::copy(Database::pathIn(master.path()), Database::pathIn(dir.path()));
            Database db;
            db.open(dir.path(), Password);
            db.orders.setFilter(QStringLiteral("报刊类型"), 0);
            db.orders.setFiltered(true);
            OrderListCommands commands(db, QLatin1Char('.'));
            OrderUndo undo(db, commands);
            std::optional<OrderChange> change;
            QElapsedTimer timer;
            timer.start();
            undo.clear(change);
            recordedMs.push_back(msSince(timer));
            if (run == 0 && change) {
                // The writing alone, without the list read again, on a copy.
                std::vector<StoredOrder> from = change->after;
                std::vector<StoredOrder> to = change->before;
                timer.restart();
                OrderUndo::apply(db.connection, from, to);
                const double writing = msSince(timer);
                timer.restart();
                db.orders.reload();
                std::printf("  note: the undo's writing %.2f ms, the list read again %.2f ms\n",
                            writing, msSince(timer));
                db.orders.disableControls();
                undo.clear(change);
                db.orders.enableControls();
            }
            timer.restart();
            const bool undone = change && undo.undo(*change) == OrderListCommands::Result::Done;
            undoMs.push_back(msSince(timer));
            ratios.push_back(undoMs.back() / recordedMs.back());
            bool good = undone && db.orders.recordCount() == orders[0];
            if (run == 0 && undone) {
                // As a note: the 清空 made again, every row deleted by its serial.
                timer.restart();
                good = good && undo.redo(*change) == OrderListCommands::Result::Done &&
                       db.orders.recordCount() == 0;
                std::printf("  note: the 清空 made again %.2f ms\n", msSince(timer));
                good = good && undo.undo(*change) == OrderListCommands::Result::Done &&
                       db.orders.recordCount() == orders[0];
            }
            std::printf("  run %d: clear %8.2f ms   undo %8.2f ms   ratio %.2f   shown again %d   "
                        "%s\n",
                        run, recordedMs.back(), undoMs.back(), ratios.back(),
                        db.orders.recordCount(), good ? "ok" : "WRONG");
            ok = ok && good;
        }
        const Timing ratio = summarize(ratios);
        std::printf("undo of clear of %d orders: median %.2f ms (clear %.2f ms), ratio median "
                    "%.2f (target <= 2: %s)\n",
                    orders[0], summarize(undoMs).median, summarize(recordedMs).median, ratio.median,
                    ratio.median <= 2 ? "met" : "MISSED");

        // One subscribe on the full order list, each posted to the file on its own.
        QTemporaryDir dir;
        QFile::copy(Database::pathIn(master.path()), Database::pathIn(dir.path()));
        Database db;
        db.open(dir.path(), Password);
        db.orders.setFilter(QStringLiteral("报刊类型"), 0);
        db.orders.setFiltered(true);
        db.postCatalogue.openTable(QStringLiteral("POST"));
        OrderListCommands commands(db, QLatin1Char('.'));
        FakeOrderDialog dialog;
        std::vector<double> subscribeMs, postMs;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer timer;
            timer.start();
            if (commands.subscribe(0, dialog) != OrderListCommands::Result::Done) {
                std::printf("subscribe did not add a row\n");
                return 1;
            }
            subscribeMs.push_back(msSince(timer));
            timer.restart();
            appendOrder(db.orders, 100000 + i, 0);
            postMs.push_back(msSince(timer));
        }
        const Timing subscribe = summarize(subscribeMs);
        const Timing post = summarize(postMs);
        std::printf("note: one subscribe (command, stand-in dialog) median %.2f ms, best %.2f ms\n",
                    subscribe.median, subscribe.best);
        std::printf("note: append + 8 x setField + post          median %.2f ms, best %.2f ms\n",
                    post.median, post.best);
        return ok ? 0 : 1;
    } catch (const AppError& e) {
        std::fprintf(stderr, "bench_clear: %s\n", qPrintable(e.message()));
        return 1;
    }
}
