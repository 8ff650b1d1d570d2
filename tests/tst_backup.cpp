// Backups: the engine's online backup is one moment of the file however another
// connection writes; each risky command leaves one in 备份 and the oldest go
// beyond Backup/Keep; a backup that cannot be written stops the command; a
// restore brings back exactly the backed-up orders and refuses files that are
// not a sound database of ours.
#include "backup/Backups.h"
#include "backup/Restore.h"
#include "catalogue/CatalogueBuilder.h"
#include "orders/OrderListCommands.h"
#include "orders/PeriodRules.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/OrderSerial.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"
#include "support/ChildRun.h"
#include "support/FileTargets.h"
#include "support/TestDatabase.h"
#include "unit/UnitList.h"
#include "unit/UnitStore.h"

#include <QFileInfo>
#include <QtTest>
#include <atomic>
#include <thread>

class TestBackup : public QObject {
    Q_OBJECT

    static QString password() { return ChildRun::iniPassword(); }

    // A file of ours with `orders` order rows of year `year`.
    static void makeFile(TestDatabase& t, int orders, int year)
    {
        t.writeCsv(QStringLiteral("POST"),
                   TestDatabase::header(0) +
                       QStringLiteral("\n1-1,人民日报,北京,综合,日,1,15,180,,日刊,报纸,CN\n"));
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        CatalogueBuilder::build(t.csvDir(), t.dbPath(), password(), true);
        Connection c;
        c.open(t.dbPath(), password());
        // As every file the program has opened once: its orders have serials.
        QVERIFY(OrderSerial::ensure(c));
        Connection::Transaction tx(c);
        for (int i = 0; i < orders; ++i)
            c.exec(QStringLiteral("INSERT INTO tOrder VALUES ('1-1','人民日报',%1,0,"
                                  "'%2.01.01-12.31',180,15,%3)")
                       .arg(i % 5 + 1)
                       .arg(year)
                       .arg((i % 5 + 1) * 180));
        tx.commit();
    }

    static QStringList orderRows(const QString& path)
    {
        Connection c;
        c.openReadOnly(path, password());
        Statement st(c.handle(), QStringLiteral("SELECT * FROM tOrder ORDER BY rowid"));
        QStringList rows;
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < 8; ++i)
                cells << st.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    static QString integrity(const QString& path)
    {
        Connection c;
        c.openReadOnly(path, password());
        Statement st(c.handle(), QStringLiteral("PRAGMA integrity_check"));
        return st.step() ? st.value(0).toString() : QString();
    }

    static QStringList backupCommands(const QString& dbPath)
    {
        QStringList commands;
        for (const Backups::Entry& e : Backups::list(dbPath))
            commands << e.command;
        return commands;
    }

    static ChildRun::Result cli(const QStringList& args, const QString& folder,
                                const std::function<void()>& setup = {})
    {
        return ChildRun::run(QStringLiteral(VEDOSYS_CLI),
                             args + QStringList{QStringLiteral("--folder"), folder}, folder,
                             QProcessEnvironment::systemEnvironment(), setup);
    }

private Q_SLOTS:
    void backup_whileAnotherConnectionWrites_isWholeAndSound()
    {
        TestDatabase t;
        makeFile(t, 2000, 2026);
        std::atomic<bool> stop{false};
        std::atomic<int> inserted{0};
        std::thread writer([&] {
            Connection w;
            w.open(t.dbPath(), password());
            while (!stop) {
                try {
                    Connection::Transaction tx(w);
                    for (int i = 0; i < 50; ++i)
                        w.exec(QStringLiteral("INSERT INTO tOrder VALUES ('1-1','人民日报',1,0,"
                                              "'2027.01.01-12.31',180,15,180)"));
                    tx.commit();
                    inserted += 50;
                } catch (const AppError&) {
                    // Busy while the backup reads: try again.
                }
            }
        });
        Connection reader;
        reader.open(t.dbPath(), password());
        QStringList failures;
        for (int round = 0; round < 8; ++round) {
            const QString target =
                QDir(t.dir.path()).filePath(QStringLiteral("copy%1.gdb").arg(round));
            Backups::copyTo(reader, target);
            const QString check = integrity(target);
            const int rows = orderRows(target).size();
            // Whole transactions only: 2,000 rows and a multiple of 50 more.
            if (check != QLatin1String("ok") || rows < 2000 || (rows - 2000) % 50 != 0)
                failures << QStringLiteral("%1: %2, %3 rows").arg(target, check).arg(rows);
        }
        stop = true;
        writer.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QVERIFY(inserted > 0);
        // Keyed as the file is: the same password opens it, and its page size is the file's.
        Connection copy;
        copy.open(QDir(t.dir.path()).filePath(QStringLiteral("copy0.gdb")), password());
        QCOMPARE(copy.cipherPageSize(), reader.cipherPageSize());
    }

    void backup_afterWriterDiedMidTransaction_copiesTheFileRolledBack()
    {
        TestDatabase t;
        makeFile(t, 2000, 2026);
        const QStringList before = orderRows(t.dbPath());
        const QByteArray original = FileTargets::bytes(t.dbPath());
        const QString journalPath = t.dbPath() + QStringLiteral("-journal");
        // Open and idle, as a window is while another program writes.
        Connection reader;
        reader.open(t.dbPath(), password());
        QVERIFY_THROWS_EXCEPTION(AppError, [&] {
            Connection::Transaction tx(reader);
            Backups::copyTo(reader, QDir(t.dir.path()).filePath(QStringLiteral("inside.gdb")));
        }());
        // What a writer killed inside its transaction leaves: its cache spilled
        // into the file, half changed, and the journal that undoes it.
        QByteArray torn;
        QByteArray journal;
        {
            Connection w;
            w.open(t.dbPath(), password());
            w.exec(QStringLiteral("PRAGMA cache_size = 5"));
            w.exec(QStringLiteral("BEGIN"));
            w.exec(QStringLiteral("UPDATE tOrder SET \"份数\" = 99"));
            w.exec(QStringLiteral("INSERT INTO tOrder SELECT * FROM tOrder"));
            torn = FileTargets::bytes(t.dbPath());
            journal = FileTargets::bytes(journalPath);
            w.exec(QStringLiteral("ROLLBACK"));
        }
        QVERIFY(torn != original);
        QVERIFY(journal.size() > 512);
        {
            QFile file(t.dbPath()); // in place: the reader has this file open
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(torn), qint64(torn.size()));
            QFile j(journalPath);
            QVERIFY(j.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            QCOMPARE(j.write(journal), qint64(journal.size()));
        }
        const QString target = QDir(t.dir.path()).filePath(QStringLiteral("copy.gdb"));
        Backups::copyTo(reader, target);
        QCOMPARE(integrity(target), QStringLiteral("ok"));
        QCOMPARE(orderRows(target), before);
        // The file's own bytes, the journal played back: salt, key and pages as they are.
        QCOMPARE(FileTargets::bytes(target), FileTargets::bytes(t.dbPath()));
        QVERIFY(!QFile::exists(journalPath) || QFileInfo(journalPath).size() == 0);
    }

    void restore_bringsBackTheBackedUpOrders()
    {
        TestDatabase t;
        makeFile(t, 30, 2026);
        const QStringList before = orderRows(t.dbPath());
        const ChildRun::Result b = cli({QStringLiteral("backup")}, t.dir.path());
        QVERIFY2(b.code == 0, qPrintable(b.err));
        QCOMPARE(backupCommands(t.dbPath()), QStringList{Backups::Command::byUser});
        {
            Connection c;
            c.open(t.dbPath(), password());
            c.exec(QStringLiteral("DELETE FROM tOrder WHERE rowid % 3 = 0"));
            c.exec(QStringLiteral("UPDATE tOrder SET \"份数\" = 9 WHERE rowid = 1"));
        }
        QVERIFY(orderRows(t.dbPath()) != before);
        const QString chosen = Backups::list(t.dbPath()).front().path;
        const ChildRun::Result r = cli({QStringLiteral("restore"), chosen}, t.dir.path());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(orderRows(t.dbPath()), before);
        // The replaced file was kept first, and it holds the changed orders.
        const std::vector<Backups::Entry> all = Backups::list(t.dbPath());
        QCOMPARE(backupCommands(t.dbPath()),
                 (QStringList{Backups::Command::byUser, Backups::Command::restore}));
        QCOMPARE(orderRows(all.back().path).size(), 20);
        const ChildRun::Result list = cli({QStringLiteral("backups")}, t.dir.path());
        QCOMPARE(list.code, 0);
        QCOMPARE(list.out.count(QLatin1Char('\n')), 3); // the header and two backups
        QVERIFY(list.out.contains(QStringLiteral("\t恢复\t")));
    }

    void restore_windowOnTheFile_noticesTheNewFile()
    {
        TestDatabase t;
        makeFile(t, 5, 2026);
        const QString copy = QDir(t.dir.path()).filePath(QStringLiteral("five.gdb"));
        {
            Connection c;
            c.open(t.dbPath(), password());
            Backups::copyTo(c, copy);
            c.exec(QStringLiteral("DELETE FROM tOrder"));
        }
        Database db;
        db.open(t.dir.path(), password());
        QCOMPARE(db.orders.recordCount(), 0);
        QVERIFY(!db.fileReplaced());
        Restore::run(t.dbPath(), password(), copy);
        QVERIFY(db.fileReplaced());
        db.open(t.dir.path(), password());
        QVERIFY(!db.fileReplaced());
        QCOMPARE(db.orders.recordCount(), 5);
    }

    void riskyCommand_leavesAutomaticBackup_data()
    {
        QTest::addColumn<QStringList>("commands"); // CLI lines, run in order
        QTest::addColumn<QStringList>("expected"); // the commands of the backups after them
        const int newYear = PeriodRules::subscriptionYear(QDate::currentDate());
        Q_UNUSED(newYear);
        QTest::newRow("renew") << QStringList{QStringLiteral("renew")}
                               << QStringList{Backups::Command::renew};
        QTest::newRow("renew, renew --undo")
            << QStringList{QStringLiteral("renew"), QStringLiteral("renew --undo")}
            << QStringList{Backups::Command::renew, Backups::Command::undoRenewal};
        QTest::newRow("update-catalogue")
            << QStringList{QStringLiteral("update-catalogue --catalogue csv")}
            << QStringList{Backups::Command::updateCatalogue};
        QTest::newRow("backup, restore") << QStringList{QStringLiteral("backup --out kept.gdb"),
                                                        QStringLiteral("restore kept.gdb")}
                                         << QStringList{Backups::Command::restore};
    }
    void riskyCommand_leavesAutomaticBackup()
    {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, expected);
        TestDatabase t;
        makeFile(t, 4, PeriodRules::subscriptionYear(QDate::currentDate()) - 1);
        for (const QString& line : commands) {
            const ChildRun::Result r = cli(line.split(QLatin1Char(' ')), t.dir.path());
            QVERIFY2(r.code == 0, qPrintable(line + QStringLiteral(": ") + r.err));
        }
        QCOMPARE(backupCommands(t.dbPath()), expected);
        for (const Backups::Entry& e : Backups::list(t.dbPath()))
            QCOMPARE(integrity(e.path), QStringLiteral("ok"));
    }

    void clearAndUnitRemove_leaveAutomaticBackup()
    {
        TestDatabase t;
        makeFile(t, 6, 2026);
        {
            Database db;
            db.open(t.dir.path(), password());
            OrderListCommands commands(db, QLatin1Char('.'));
            QCOMPARE(commands.clear().result, OrderListCommands::Result::Done);
            QCOMPARE(db.orders.recordCount(), 0);
        }
        QCOMPARE(backupCommands(t.dbPath()), QStringList{Backups::Command::clear});
        QCOMPARE(orderRows(Backups::list(t.dbPath()).front().path).size(), 6);

        Connection c;
        c.open(t.dbPath(), password());
        UnitStore store(c);
        UnitList list;
        list.department = QStringLiteral("财务处");
        list.kind = 0;
        list.fileName = QStringLiteral("财务处（邮发报刊）.csv");
        list.checksum = "00";
        list.lines.push_back({0, QStringLiteral("1-1"), QStringLiteral("人民日报"), 2,
                              QStringLiteral("2026.01.01-12.31"), 180.0, 15.0, 360.0, 2});
        store.add(list);
        // An unknown department is refused before any backup.
        QVERIFY_THROWS_EXCEPTION(AppError, store.remove(QStringLiteral("教务处")));
        QCOMPARE(backupCommands(t.dbPath()).size(), 1);
        store.remove(QStringLiteral("财务处"));
        QCOMPARE(backupCommands(t.dbPath()),
                 (QStringList{Backups::Command::clear, Backups::Command::removeDepartment}));
    }

    void automaticBackups_beyondKeep_oldestGo_othersStay()
    {
        TestDatabase t;
        makeFile(t, 3, 2026);
        Connection c;
        c.open(t.dbPath(), password());
        const QString folder = Backups::folderFor(t.dbPath());
        QDir().mkpath(folder);
        const QString foreign = QDir(folder).filePath(QStringLiteral("我的备份.gdb"));
        const QString lookalike =
            QDir(folder).filePath(QStringLiteral("vedosys-2020-01-01-000000-清空.txt"));
        for (const QString& path : {foreign, lookalike}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not ours");
        }
        const QString byUser = Backups::newPath(t.dbPath(), Backups::Command::byUser);
        Backups::copyTo(c, byUser);
        QStringList made;
        for (int i = 0; i < 5; ++i)
            made << Backups::automatic(c, Backups::Command::clear, 3);
        // Five in one second: numbered, each its own file.
        QCOMPARE(QSet<QString>(made.begin(), made.end()).size(), 5);
        QStringList left;
        for (const Backups::Entry& e : Backups::list(t.dbPath()))
            left << e.path;
        QCOMPARE(left, (QStringList{byUser, made[2], made[3], made[4]}));
        QVERIFY(QFile::exists(foreign));
        QVERIFY(QFile::exists(lookalike));
    }

    void backupCannotBeWritten_commandStops_nothingChanged_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("folderIsFile"); // else: a file size limit in the child
        QTest::addColumn<QString>("where");     // the file the message names; 备份 when empty
        QTest::newRow("update-catalogue, 备份 is a file")
            << QStringLiteral("update-catalogue --catalogue csv") << true << QString();
        QTest::newRow("renew, 备份 is a file") << QStringLiteral("renew") << true << QString();
        QTest::newRow("update-catalogue, file size limit")
            << QStringLiteral("update-catalogue --catalogue csv") << false << QString();
        QTest::newRow("backup, file size limit") << QStringLiteral("backup") << false << QString();
        // The renewal's plan is written into the temporary folder before the
        // backup is made: that write is the one refused, and it is named.
        QTest::newRow("renew, file size limit")
            << QStringLiteral("renew") << false
            << QDir::tempPath() + QStringLiteral("/.renewal-plan.");
    }
    void backupCannotBeWritten_commandStops_nothingChanged()
    {
        QFETCH(QString, line);
        QFETCH(bool, folderIsFile);
        QFETCH(QString, where);
        TestDatabase t;
        makeFile(t, 400, PeriodRules::subscriptionYear(QDate::currentDate()) - 1);
        const QString folder = Backups::folderFor(t.dbPath());
        if (folderIsFile) {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QByteArray before = FileTargets::bytes(t.dbPath());
        const ChildRun::Result r =
            cli(line.split(QLatin1Char(' ')), t.dir.path(),
                folderIsFile ? std::function<void()>()
                             : FileTargets::childFileSizeLimit(rlim_t(before.size() / 2)));
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(where.isEmpty() ? folder : where), qPrintable(r.err));
        QVERIFY2(r.err.contains(folderIsFile ? QStringLiteral("Not a directory")
                                             : QStringLiteral("File too large")),
                 qPrintable(r.err));
        QCOMPARE(FileTargets::bytes(t.dbPath()), before);
        if (!folderIsFile)
            QCOMPARE(FileTargets::entries(folder), QStringList());
    }

    void restore_refusesFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another password") << "password"
                                          << "damaged, or the settings hold another";
        QTest::newRow("a table missing") << "table"
                                         << "no table KH";
        QTest::newRow("damaged") << "damaged"
                                 << "damaged";
        QTest::newRow("not a file") << "missing"
                                    << "no such file";
    }
    void restore_refusesFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestDatabase t;
        makeFile(t, 50, 2026);
        const QString source = QDir(t.dir.path()).filePath(QStringLiteral("source.gdb"));
        if (kind == QLatin1String("password")) {
            Connection c;
            c.create(source, QStringLiteral("another"));
            c.exec(QStringLiteral("CREATE TABLE KH(a)"));
        } else if (kind == QLatin1String("table")) {
            Connection c;
            c.open(t.dbPath(), password());
            Backups::copyTo(c, source);
            Connection s;
            s.open(source, password());
            s.exec(QStringLiteral("DROP TABLE KH"));
        } else if (kind == QLatin1String("damaged")) {
            {
                Connection c;
                c.open(t.dbPath(), password());
                Backups::copyTo(c, source);
            }
            // A page of the orders overwritten: its check fails.
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 size = f.size();
            QVERIFY(size > qint64(4) * 4096);
            f.seek(size - qint64(2) * 4096 + 100);
            f.write(QByteArray(200, 'x'));
        }
        const QByteArray before = FileTargets::bytes(t.dbPath());
        const ChildRun::Result r = cli({QStringLiteral("restore"), source}, t.dir.path());
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Cannot restore")) && r.err.contains(reason),
                 qPrintable(r.err));
        QCOMPARE(FileTargets::bytes(t.dbPath()), before);
        QCOMPARE(Backups::list(t.dbPath()).size(), size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
