// Times Backups::copyTo (the file's bytes read under the engine's shared lock,
// written through FileReplacer and synced) on a file
// of N orders against `cp` of the same file followed by `sync -f` of the copy
// (a copy that is on the disk, as the backup's is). Prints medians, bests, the
// ratio of the medians and the load average.
#include "BenchSupport.h"
#include "backup/Backups.h"
#include "catalogue/CatalogueBuilder.h"
#include "store/Connection.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int orders = 300000;
    int runs = 7;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--orders"))
            orders = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
    }
    TestDatabase t;
    const QString password = QStringLiteral("benchpw");
    t.build({QStringLiteral("1-1,人民日报,北京,综合,日,1,15,180,,日刊,报纸,CN")});
    CatalogueBuilder::build(t.csvDir(), t.dbPath(), password, true);
    {
        Connection c;
        c.open(t.dbPath(), password);
        Connection::Transaction tx(c);
        c.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO tOrder SELECT '1-' || i, '报刊第' || i || '号', i % 5 + 1, 0, "
                   "'2027.01.01-12.31', 180, 15, (i % 5 + 1) * 180 FROM n")
                   .arg(orders));
        tx.commit();
    }
    const qint64 size = QFile(t.dbPath()).size();
    const QString target = t.dir.filePath(QStringLiteral("backup.gdb"));
    const QString copied = t.dir.filePath(QStringLiteral("copied.gdb"));
    Connection db;
    db.open(t.dbPath(), password);
    const auto backup = BenchSupport::timeMs(runs, [&] {
        QFile::remove(target);
        Backups::copyTo(db, target);
    });
    const auto cp = BenchSupport::timeMs(runs, [&] {
        QFile::remove(copied);
        QProcess::execute(QStringLiteral("cp"), {t.dbPath(), copied});
        QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-f"), copied});
    });
    const double ratio = backup.median / cp.median;
    std::printf("file of %d orders, %.1f MB\n", orders, double(size) / 1e6);
    std::printf("backup: median %.1f ms, best %.1f ms\n", backup.median, backup.best);
    std::printf("cp + sync: median %.1f ms, best %.1f ms\n", cp.median, cp.best);
    std::printf("ratio of medians %.2f (target <= 1.5: %s); load %s\n", ratio,
                ratio <= 1.5 ? "met" : "MISSED", BenchSupport::loadAverage().constData());
    return 0;
}
