// Helper of tst_crash_safety: opens FOLDER/vedosys.gdb and posts orders in a
// loop through the order data set as the order dialog does, numbered from
// FIRST. It prints "ready" once the database is open, then each order's
// number once post() has returned, flushed at once, so the test killing it
// knows which orders were committed. Runs until killed (or COUNT orders).
//
//   crash_order_writer FOLDER PASSWORD FIRST [COUNT]
#include "common/AppError.h"
#include "store/Database.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: crash_order_writer FOLDER PASSWORD FIRST [COUNT]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    const long first = std::atol(argv[3]);
    const long count = argc > 4 ? std::atol(argv[4]) : -1;
    try {
        Database db;
        db.open(folder, password);
        DataSet& orders = db.orders;
        std::printf("ready\n");
        std::fflush(stdout);
        for (long id = first; count < 0 || id < first + count; ++id) {
            orders.append();
            orders.setField(QStringLiteral("报刊代号"), QStringLiteral("crash-%1").arg(id));
            orders.setField(QStringLiteral("报刊名称"), QStringLiteral("人民日报"));
            orders.setField(QStringLiteral("份数"), 1);
            orders.setField(QStringLiteral("报刊类型"), 0);
            orders.setField(QStringLiteral("订期"), QStringLiteral("2011.06.01-12.31"));
            orders.setField(QStringLiteral("全年价"), 180.0);
            orders.setField(QStringLiteral("月价"), 10.0);
            orders.setField(QStringLiteral("金额"), 70.0);
            orders.post();
            std::printf("%ld\n", id);
            std::fflush(stdout);
        }
    } catch (const AppError& e) {
        std::fprintf(stderr, "crash_order_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
