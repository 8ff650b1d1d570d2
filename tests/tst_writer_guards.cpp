// The writers against what happens around them: another user swapping the
// entries of a shared folder for links while an export or a database build
// runs there, a file size limit on an update of the catalogue, and a
// database file damaged before an update.
#include "OrderRowsFixture.h"
#include "catalogue/CatalogueBuilder.h"
#include "common/AppError.h"
#include "output/GridExport.h"
#include "output/ZipReader.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/ChildRun.h"
#include "support/FileTargets.h"
#include "support/LinkSwapper.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

using FileTargets::bytes;
using FileTargets::entries;

QStringList catalogueRows(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("%1-%2,人民日报%2,北京,综合,每日,1.00,30,360,备注,日刊,报纸,CN")
                    .arg(1 + i % 90)
                    .arg(i);
    return rows;
}

// Writes the three catalogue files of `t` with `rows` rows in POST.
void writeCatalogue(TestDatabase& t, int rows)
{
    t.writeCsv(QStringLiteral("POST"), TestDatabase::header(0) + QLatin1Char('\n') +
                                           catalogueRows(rows).join(QLatin1Char('\n')) +
                                           QLatin1Char('\n'));
    t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
    t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
}

// The number of POST rows; -1 when the file does not open or read.
int postRows(const QString& dbPath, const QString& password)
{
    try {
        Connection c;
        c.open(dbPath, password);
        Statement count(c.handle(), QStringLiteral("SELECT count(*) FROM POST"));
        return count.step() ? int(count.value(0).toLongLong()) : -1;
    } catch (const AppError& e) {
        qWarning("%s: %s", qPrintable(dbPath), qPrintable(e.message()));
        return -1;
    }
}

ChildRun::Result runCli(const QStringList& args, const QString& workDir,
                        const std::function<void()>& childSetup = {})
{
    return ChildRun::run(QStringLiteral(VEDOSYS_CLI), args, workDir,
                         QProcessEnvironment::systemEnvironment(), childSetup);
}

} // namespace

class TestWriterGuards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void write_sharedFolderEntriesSwappedForLinks_linkedFilesUntouched_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("xlsx export (the library writes by name)") << "xlsx";
        QTest::newRow("database build (the engine writes by name)") << "makedb";
    }
    // Another user who may write into the folder swaps every hidden entry we
    // make there for a link to a protected file or folder: neither is ever
    // written. The target gets the whole new file, or, when the swap took the
    // private folder itself before it was opened, the writer refuses and the
    // target keeps the old one; which of the two depends on timing alone.
    void write_sharedFolderEntriesSwappedForLinks_linkedFilesUntouched()
    {
        QFETCH(QString, writer);
        TestDatabase t; // its folder is the shared one
        QTemporaryDir guarded;
        const QString secret = guarded.filePath(QStringLiteral("secret"));
        QVERIFY(FileTargets::write(secret, "root's file"));
        QVERIFY(chmod(QFile::encodeName(secret).constData(), 0600) == 0);
        const QString inside = guarded.filePath(QStringLiteral("inside"));
        QVERIFY(QDir().mkdir(inside));

        OrderRowsFixture rows;
        rows.fill(20000);
        if (writer == QLatin1String("makedb"))
            writeCatalogue(t, 5000);
        const QString target = writer == QLatin1String("xlsx")
                                   ? QDir(t.dir.path()).filePath(QStringLiteral("orders.xlsx"))
                                   : t.dbPath();
        QVERIFY(FileTargets::write(target, "old"));

        int swaps = 0;
        bool refused = false;
        {
            LinkSwapper swapper(t.dir.path(), secret, inside);
            try {
                if (writer == QLatin1String("xlsx"))
                    exportGrid(OrderRowsFixture::orderColumns(), rows, target, ExportFormat::Xlsx);
                else
                    CatalogueBuilder::build(t.csvDir(), target, TestDatabase::password(), true,
                                            CatalogueBuilder::importOptions());
            } catch (const AppError&) {
                refused = true;
            }
            swaps = swapper.swaps();
        }
        QVERIFY2(swaps > 0, "the writer's temporary was never swapped");
        QCOMPARE(bytes(secret), QByteArray("root's file"));
        QCOMPARE(entries(inside), QStringList());
        if (refused) {
            QCOMPARE(bytes(target), QByteArray("old"));
            return;
        }

        if (writer == QLatin1String("xlsx")) {
            ZipReader zip;
            QVERIFY(zip.open(bytes(target)));
            QByteArray sheet;
            QVERIFY(zip.read(QStringLiteral("xl/worksheets/sheet1.xml"), sheet));
            QVERIFY(sheet.contains(QStringLiteral("报刊第20000号").toUtf8()));
        } else {
            QCOMPARE(postRows(target, TestDatabase::password()), 5000);
        }
    }

    // A file that fails the engine's quick check is refused before anything
    // is written into it: the update would spread or bury the damage.
    void updateCatalogue_damagedDatabase_refusedFileByteIdentical()
    {
        TestDatabase t;
        writeCatalogue(t, 3000);
        CatalogueBuilder::build(t.csvDir(), t.dbPath(), ChildRun::iniPassword(), true,
                                CatalogueBuilder::importOptions());
        QCOMPARE(postRows(t.dbPath(), ChildRun::iniPassword()), 3000);
        // Damage a page in the middle of the file.
        {
            QFile file(t.dbPath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 pages = file.size() / 4096;
            QVERIFY(pages > 10);
            QVERIFY(file.seek((pages / 2) * 4096 + 1000));
            QCOMPARE(file.write(QByteArray(64, '\x5a')), qint64(64));
        }
        {
            Connection c;
            c.open(t.dbPath(), ChildRun::iniPassword());
            bool damaged = false;
            try {
                Statement check(c.handle(), QStringLiteral("PRAGMA quick_check"));
                damaged = !check.step() || check.value(0).toString() != QLatin1String("ok");
            } catch (const AppError&) {
                damaged = true;
            }
            QVERIFY2(damaged, "the engine's quick check passed the damaged file");
        }
        const QByteArray before = bytes(t.dbPath());
        const QStringList entriesBefore = entries(t.dir.path());

        writeCatalogue(t, 10);
        const ChildRun::Result r = runCli({QStringLiteral("update-catalogue"),
                                           QStringLiteral("--catalogue"), QStringLiteral("csv")},
                                          t.dir.path());
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("vedosys.gdb: the database file is damaged")),
                 qPrintable(r.err));
        QVERIFY2(!r.out.contains(QStringLiteral("catalogue replaced")), qPrintable(r.out));
        QCOMPARE(bytes(t.dbPath()), before);
        QCOMPARE(entries(t.dir.path()), entriesBefore);
    }

    // `ulimit -f` in the shell: the update fails with the usual message and
    // exit code instead of dying by SIGXFSZ, and the database is as it was.
    void updateCatalogue_fileSizeLimit_failsDatabaseUnchanged()
    {
        TestDatabase t;
        writeCatalogue(t, 3);
        CatalogueBuilder::build(t.csvDir(), t.dbPath(), ChildRun::iniPassword(), true,
                                CatalogueBuilder::importOptions());
        const qint64 size = QFileInfo(t.dbPath()).size();
        const QStringList entriesBefore = entries(t.dir.path());
        writeCatalogue(t, 20000); // far more than the limit leaves room for

        const ChildRun::Result r =
            runCli({QStringLiteral("update-catalogue"), QStringLiteral("--catalogue"),
                    QStringLiteral("csv")},
                   t.dir.path(), FileTargets::childFileSizeLimit(rlim_t(size) + 8192));
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err,
                 QStringLiteral("vedosys-cli: %1: cannot write: File too large\n").arg(t.dbPath()));
        QVERIFY2(!r.out.contains(QStringLiteral("catalogue replaced")), qPrintable(r.out));
        // The engine rolls back (its journal, if the limit kept it from
        // finishing, at the next open): the same rows, the file sound. (Its
        // bytes differ: a page written back is encrypted anew.)
        QCOMPARE(postRows(t.dbPath(), ChildRun::iniPassword()), 3);
        {
            Connection c;
            c.open(t.dbPath(), ChildRun::iniPassword());
            Statement check(c.handle(), QStringLiteral("PRAGMA integrity_check"));
            QVERIFY(check.step());
            QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        }
        // Besides the automatic backup made before the update (it fits under
        // the limit: the size of the file), nothing is left in the folder.
        QStringList expected = entriesBefore + QStringList{QStringLiteral("备份")};
        expected.sort();
        QStringList now = entries(t.dir.path());
        now.sort();
        QCOMPARE(now, expected);
        const QStringList backups = entries(QDir(t.dir.path()).filePath(QStringLiteral("备份")));
        QCOMPARE(backups.size(), 1);
        QVERIFY2(backups.first().endsWith(QStringLiteral("-更新目录.gdb")),
                 qPrintable(backups.first()));
        QCOMPARE(postRows(QDir(t.dir.path()).filePath(QStringLiteral("备份/")) + backups.first(),
                          ChildRun::iniPassword()),
                 3);
    }
};

QTEST_GUILESS_MAIN(TestWriterGuards)
#include "tst_writer_guards.moc"
