#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/CatalogueUpdate.h"
#include "store/Connection.h"
#include "store/DataSet.h"
#include "store/Database.h"
#include "store/DatabaseOpenError.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <QtTest>
#include <sqlcipher/sqlite3.h>

// Catalogues read page by page, and the encrypted page size of the file.
class TestPaging : public QObject {
    Q_OBJECT

    static constexpr int page = DataSet::defaultPageSize;

    // Row i: every third a daily whose pinyin is "rmrb", every fifth a title in
    // Latin letters that a pinyin search also finds, the rest "读者" (the exact
    // search) or another title. The matches cross the page boundaries.
    static QString title(int i)
    {
        // The order of these checks matters for multiples of 15: row 15 becomes a Latin title, not
        // a daily. A search for "日报" therefore finds 3, 6, 9 and 12 but not 15, while "rmrb" finds
        // 15 as well as 5 and 10.
        if (i % 5 == 0)
            return QStringLiteral("RMRB周刊%1").arg(i);
        if (i % 3 == 0)
            return QStringLiteral("人民日报%1").arg(i);
        return i % 2 ? QStringLiteral("读者") : QStringLiteral("参考消息%1").arg(i);
    }
    static QStringList rows(int n)
    {
        QStringList lines;
        // Row i carries the code C-i, so a list of codes shows both which rows came back and in
        // what order. With n = 0 the catalogue has no rows.
        for (int i = 0; i < n; ++i)
            lines << QStringLiteral("C-%1,%2,北京,a,b,1,1,12,,日刊,报纸,CN").arg(i).arg(title(i));
        return lines;
    }
    static bool matches(int i, const QString& keyword, bool contains)
    {
        if (keyword.isEmpty())
            return true;
        // Handled apart because title(i).contains("rmrb") could not find the dailies, whose titles
        // hold no Latin letters, nor the weeklies, whose letters are upper case.
        if (keyword == QLatin1String("rmrb")) // the Latin title, or the daily by its pinyin
            return i % 5 == 0 || i % 3 == 0;
        return contains ? title(i).contains(keyword) : title(i) == keyword;
    }
    static QStringList codes(const DataSet& ds)
    {
        QStringList found;
        // Walks only the rows fetched so far, so on a paged set the result is complete only after
        // the last page has been read.
        for (int r = 0; r < ds.recordCount(); ++r)
            found << ds.value(r, QStringLiteral("报刊代号")).toString();
        return found;
    }
    // The 1,024-byte-page copy of a database, as files were made before
    // 4,096-byte pages, put in the original's place.
    static void rewriteWithPageSize(const QString& path, int size)
    {
        const QString copy = path + QStringLiteral(".copy");
        {
            // An attached file opens with the connection's flags, which never
            // create one: start from an empty file.
            QFile empty(copy);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        {
            // The connection lives in its own block so that it is gone before the original file is
            // removed and replaced below.
            Connection c;
            c.open(path, TestDatabase::password());
            c.exec(QStringLiteral("ATTACH DATABASE '%1' AS copy KEY '%2'")
                       .arg(copy, TestDatabase::password()));
            // SQLCipher takes the page size of an attached database only before that database is
            // first used, so this has to stand between ATTACH and the export.
            c.exec(QStringLiteral("PRAGMA copy.cipher_page_size = %1").arg(size));
            // Copies schema and rows from the main database into the attached one, which writes
            // them with its own page size. The key is the same, so the result opens with the usual
            // password.
            c.exec(QStringLiteral("SELECT sqlcipher_export('copy')"));
            c.exec(QStringLiteral("DETACH DATABASE copy"));
        }
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(copy, path));
    }
    // Whether a plain connection keyed with `size`-byte pages reads the schema.
    static int rawReadWithPageSize(const QString& path, int size)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        // sqlite3_key only records the key. A wrong key or page size shows up at the first read,
        // which is why the schema is queried below and why its result code, SQLITE_OK or
        // SQLITE_NOTADB, is the answer.
        const QByteArray key = TestDatabase::password().toUtf8();
        sqlite3_key(db, key.constData(), int(key.size()));
        // The page size must follow the key and precede the first read, since the first page is
        // decrypted with whatever size is set by then.
        const QByteArray pragma = "PRAGMA cipher_page_size = " + QByteArray::number(size);
        int rc = sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    }

private Q_SLOTS:
    void paging_anySizeAndSearch_sameRowsInSameOrderAsWholeRead_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("keyword"); // empty: the whole listing
        QTest::addColumn<bool>("contains");
        // The sizes sit on and around the page boundary, where an off-by-one would lose or repeat
        // a row or offer an empty extra page. Each is combined with four kinds of request, giving
        // 24 data rows.
        const QList<int> sizes{0, 1, page - 1, page, page + 1, 3 * page + 7};
        for (int n : sizes) {
            QTest::addRow("listing %d", n) << n << QString() << false;
            QTest::addRow("contains %d", n) << n << QStringLiteral("日报") << true;
            QTest::addRow("exact %d", n) << n << QStringLiteral("读者") << false;
            QTest::addRow("pinyin %d", n) << n << QStringLiteral("rmrb") << true;
        }
    }
    void paging_anySizeAndSearch_sameRowsInSameOrderAsWholeRead()
    {
        QFETCH(int, n);
        QFETCH(QString, keyword);
        QFETCH(bool, contains);
        TestDatabase t;
        t.build(rows(n));
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        const auto request = CatalogueSearch::makeRequest(0, 1, keyword, contains);

        // What the rows should be, worked out from the catalogue itself: file order.
        QStringList expected;
        // The expected codes come from matches() and not from a query, so an error shared by the
        // whole and the paged read would still be noticed.
        for (int i = 0; i < n; ++i) {
            if (matches(i, keyword, contains))
                expected << QStringLiteral("C-%1").arg(i);
        }

        // The reference read: this set must hold everything straight after run(), without any
        // fetchMore().
        DataSet whole;
        whole.setConnection(&db.connection);
        CatalogueSearch::run(whole, request);
        QVERIFY(whole.isFullyFetched());
        QCOMPARE(codes(whole), expected);

        DataSet& paged = db.postCatalogue;
        QCOMPARE(paged.pageSize(), page);
        CatalogueSearch::run(paged, request);
        // After run() the paged set holds one page at most. More is offered only when matches are
        // left over, so exactly `page` matches must not promise another page.
        QCOMPARE(paged.recordCount(), qMin(page, int(expected.size())));
        QCOMPARE(paged.canFetchMore(), expected.size() > page);
        int pages = 1;
        while (paged.canFetchMore()) {
            QVERIFY(paged.fetchMore() > 0);
            ++pages;
        }
        // Rounds up to whole pages: page + 1 matches give 2 * page / page = 2, and exactly `page`
        // matches give 1. The first read counts even when nothing matches, hence the minimum of 1.
        QCOMPARE(pages, qMax(1, int((expected.size() + page - 1) / page)));
        QCOMPARE(codes(paged), expected);
        // Asking again after the end is harmless and reports no new rows.
        QCOMPARE(paged.fetchMore(), 0);
    }

    void paging_betweenPages_noReadTransactionAndOrdersWritable()
    {
        TestDatabase t;
        t.build(rows(3 * page + 7));
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        Connection other;
        other.setBusyTimeout(0); // a reader left open would make COMMIT fail at once
        other.open(t.dbPath(), TestDatabase::password());

        // Either term may match. Of every 15 rows 7 qualify (0, 3, 5, 6, 9, 10 and 12), so 3 *
        // page + 7 rows yield about 1.4 pages and the loop below gets past the first one.
        RowCondition condition = RowCondition::on(QStringLiteral("报刊名称"), TextMatch::Contains,
                                                  QStringLiteral("日报"));
        condition.anyOf << RowCondition::Term{QStringLiteral("报刊名称"), TextMatch::Contains,
                                              QStringLiteral("rmrb"), true};
        db.postCatalogue.openMatching(QStringLiteral("POST"), condition);
        int pages = 0;
        do {
            ++pages;
            // Autocommit being on means that no explicit transaction is open on the reading
            // connection.
            QCOMPARE(sqlite3_get_autocommit(db.connection.handle()), 1);
            // A statement that was stepped but neither finished nor reset keeps its read lock even
            // in autocommit mode, so every statement of the connection is checked.
            for (sqlite3_stmt* st = sqlite3_next_stmt(db.connection.handle(), nullptr); st;
                 st = sqlite3_next_stmt(db.connection.handle(), st))
                QCOMPARE(sqlite3_stmt_busy(st), 0);
            // Takes the write lock at once. With no busy timeout, any lock held by the reader
            // turns into an error here or at COMMIT instead of a wait.
            other.exec(QStringLiteral("BEGIN IMMEDIATE"));
            other.exec(
                QStringLiteral("INSERT INTO tOrder (\"报刊代号\", \"报刊类型\") VALUES ('x%1', 0)")
                    .arg(pages));
            other.exec(QStringLiteral("COMMIT"));
            // The same connection writes as well.
            db.orders.append();
            db.orders.setField(QStringLiteral("报刊代号"), QStringLiteral("y%1").arg(pages));
            db.orders.post();
        } while (db.postCatalogue.fetchMore() > 0);
        QVERIFY(pages >= 2);
        QVERIFY(db.postCatalogue.isFullyFetched());
        // Read afresh, because the "x" rows were inserted through the other connection. Each pass
        // wrote one "x" and one "y" row, hence 2 * pages.
        db.orders.openTable(QStringLiteral("tOrder"));
        QCOMPARE(db.orders.recordCount(), 2 * pages);
    }

    void paging_appendToPartlyReadSet_readsTheRestFirst()
    {
        TestDatabase t;
        t.build(rows(page + 3));
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        DataSet& c = db.postCatalogue;
        c.openTable(QStringLiteral("POST"));
        QVERIFY(c.canFetchMore());
        // The spy is attached after the first page has been read, so it counts only the fetch that
        // append() triggers for the remaining three rows.
        QSignalSpy appended(&c, &DataSet::rowsAppended);
        c.append();
        QCOMPARE(appended.count(), 1);
        // Indexes start at 0, so the new row comes after all page + 3 catalogue rows. Had the rest
        // not been read first, it would have landed at index `page`, in the middle of the listing.
        QCOMPARE(c.currentRow(), page + 3);
        QVERIFY(!c.canFetchMore());
        // Cancelling drops only the new row. The rows fetched on its behalf stay, with C-(page +
        // 2) last.
        c.cancel();
        QCOMPARE(c.recordCount(), page + 3);
        QCOMPARE(c.value(page + 2, QStringLiteral("报刊代号")).toString(),
                 QStringLiteral("C-%1").arg(page + 2));
    }

    void open_pageSizeAndKey_classifiedAsBefore_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("kind");
        for (int size : {Connection::pageSize, Connection::legacyPageSize}) {
            QTest::addRow("%d right key", size) << size << "right";
            QTest::addRow("%d wrong key", size) << size << "wrong";
            QTest::addRow("%d in use", size) << size << "locked";
        }
    }
    void open_pageSizeAndKey_classifiedAsBefore()
    {
        QFETCH(int, pageSize);
        QFETCH(QString, kind);
        TestDatabase t;
        t.build(rows(3));
        if (pageSize != Connection::pageSize)
            rewriteWithPageSize(t.dbPath(), pageSize);
        Connection holder;
        // The holder is declared outside this block so that its exclusive lock lasts until the
        // test ends, while the second connection tries to open the file.
        if (kind == QLatin1String("locked")) {
            holder.open(t.dbPath(), TestDatabase::password());
            holder.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        }
        Connection c;
        c.setBusyTimeout(50);
        try {
            c.open(t.dbPath(), kind == QLatin1String("wrong") ? QStringLiteral("nope")
                                                              : TestDatabase::password());
            // Reached only if open() succeeded, which is right for the "right" rows alone. For the
            // other two kinds this comparison fails the test.
            QCOMPARE(kind, QStringLiteral("right"));
            QCOMPARE(c.cipherPageSize(), pageSize);
            QVERIFY(c.tables().contains(QStringLiteral("tOrder")));
        } catch (const DatabaseOpenError& e) {
            QVERIFY2(kind != QLatin1String("right"), qPrintable(e.message()));
            // A wrong key decrypts to something that is not a database, just as a damaged file
            // does, so it is reported as Damaged. A lock must be reported as InUse for either page
            // size.
            QCOMPARE(e.reason(), kind == QLatin1String("wrong") ? DatabaseOpenError::Reason::Damaged
                                                                : DatabaseOpenError::Reason::InUse);
        }
    }

    void legacyPages_openReadAcceptOrdersAndUpdate_keepTheirSize()
    {
        TestDatabase t;
        t.build(rows(page + 1));
        rewriteWithPageSize(t.dbPath(), Connection::legacyPageSize);
        QCOMPARE(rawReadWithPageSize(t.dbPath(), Connection::pageSize), SQLITE_NOTADB);
        {
            Database db;
            db.open(t.dir.path(), TestDatabase::password());
            QCOMPARE(db.connection.cipherPageSize(), Connection::legacyPageSize);
            db.postCatalogue.openTable(QStringLiteral("POST"));
            db.postCatalogue.fetchAll();
            QCOMPARE(db.postCatalogue.recordCount(), page + 1);
            db.orders.append();
            db.orders.setField(QStringLiteral("报刊代号"), QStringLiteral("C-1"));
            db.orders.setField(QStringLiteral("报刊类型"), 0);
            db.orders.post();
        }
        t.writeCsv(QStringLiteral("POST"), TestDatabase::header(0) + QLatin1Char('\n') +
                                               rows(2).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        CatalogueUpdate::run(t.dbPath(), TestDatabase::password(), t.csvDir(),
                             CatalogueBuilder::importOptions());
        QCOMPARE(rawReadWithPageSize(t.dbPath(), Connection::legacyPageSize), SQLITE_OK);
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        QCOMPARE(db.connection.cipherPageSize(), Connection::legacyPageSize);
        QCOMPARE(db.orders.recordCount(), 1);
        db.postCatalogue.openTable(QStringLiteral("POST"));
        QCOMPARE(db.postCatalogue.recordCount(), 2);
    }

    void makedb_newFile_has4096BytePages()
    {
        TestDatabase t;
        t.build(rows(page));
        // Literal sizes on purpose: changing the constants in Connection would not carry this test
        // along with them.
        QCOMPARE(rawReadWithPageSize(t.dbPath(), 4096), SQLITE_OK);
        QCOMPARE(rawReadWithPageSize(t.dbPath(), 1024), SQLITE_NOTADB);
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        QCOMPARE(db.connection.cipherPageSize(), 4096);
    }
};

// Supplies a main() without a GUI, so the tests run without a display. The .moc include is needed
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestPaging)
#include "tst_paging.moc"
