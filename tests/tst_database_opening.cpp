#include "app/DatabaseOpening.h"
#include "common/AppError.h"
#include "store/Database.h"
#include "store/DatabaseOpenError.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <optional>

// The program keys the database on a worker thread while the window is built.
// Whatever the file, the window must end up exactly where opening it in place
// would have left it: the same data sets open, or the same error.
class TestDatabaseOpening : public QObject {
    Q_OBJECT

    struct Outcome {
        bool open = false;
        int rows = -1;             // of the first catalogue's first page
        std::optional<int> reason; // a DatabaseOpenError's
        QString message;
    };

    static Outcome outcome(Database& db, const std::function<void()>& open)
    {
        Outcome o;
        try {
            open();
            o.open = db.isOpen();
            db.catalogue(0).openTable(QStringLiteral("POST"));
            o.rows = db.catalogue(0).recordCount();
        } catch (const DatabaseOpenError& e) {
            o.reason = int(e.reason());
            o.message = QString::fromStdString(e.what());
        }
        return o;
    }

private Q_SLOTS:
    void openAhead_anyFile_sameOutcomeAsOpenInPlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opens");
        QTest::newRow("our database") << "good" << true;
        QTest::newRow("file missing") << "missing" << false;
        QTest::newRow("wrong password") << "wrong key" << false;
        QTest::newRow("a table missing") << "no KH" << false;
        QTest::newRow("a folder in its place") << "folder" << false;
    }
    void openAhead_anyFile_sameOutcomeAsOpenInPlace()
    {
        QFETCH(QString, file);
        QFETCH(bool, opens);
        TestDatabase t;
        QString password = TestDatabase::password();
        if (file == QLatin1String("folder")) {
            QVERIFY(QDir(t.dir.path()).mkdir(Database::fileName()));
        } else if (file != QLatin1String("missing")) {
            t.build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065"),
                     QStringLiteral("2-2,读者,兰州,文学,月,5,10,120,,半月刊,期刊,CN 62-1118")});
            if (file == QLatin1String("wrong key"))
                password = QStringLiteral("another");
            if (file == QLatin1String("no KH")) {
                Connection c;
                c.open(t.dbPath(), password);
                c.exec(QStringLiteral("DROP TABLE KH"));
            }
        }

        Database inPlace;
        const Outcome expected = outcome(inPlace, [&] { inPlace.open(t.dir.path(), password); });
        inPlace.close();
        Database ahead;
        DatabaseOpening opening(Database::pathIn(t.dir.path()), password);
        const Outcome got = outcome(ahead, [&] { opening.finishInto(ahead); });

        QCOMPARE(expected.open, opens);
        QCOMPARE(got.open, expected.open);
        QCOMPARE(got.rows, expected.rows);
        QCOMPARE(got.reason, expected.reason);
        QCOMPARE(got.message, expected.message);
        if (opens) {
            QCOMPARE(got.rows, 2);
            // The order list and customer record are open over the taken connection.
            QVERIFY(ahead.orders.isActive());
            QVERIFY(ahead.customer.isActive());
        }
    }

    void finishInto_secondTime_refusedAndDatabaseKept()
    {
        TestDatabase t;
        t.build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065")});
        Database db;
        DatabaseOpening opening(Database::pathIn(t.dir.path()), TestDatabase::password());
        opening.finishInto(db);
        QVERIFY(db.isOpen());
        QVERIFY_THROWS_EXCEPTION(AppError, opening.finishInto(db));
        QVERIFY(db.isOpen());
        QCOMPARE(db.connection.path(), t.dbPath());
    }

    void destroyed_unfinished_joinsWorkerAndLeavesFile()
    {
        TestDatabase t;
        t.build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065")});
        const QDateTime before = QFileInfo(t.dbPath()).lastModified();
        // Destroyed at once, while the worker is still keying: it must wait
        // for the worker rather than end the program or free what it uses.
        {
            DatabaseOpening opening(Database::pathIn(t.dir.path()), TestDatabase::password());
        }
        QCOMPARE(QFileInfo(t.dbPath()).lastModified(), before);
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        QVERIFY(db.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseOpening)
#include "tst_database_opening.moc"
