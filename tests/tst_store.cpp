/*
 * Checks opening, typed reading, filtering, editing, deleting and searching on real database files
 * that TestDatabase builds from CSV rows. Each test has its own folder and Database as locals,
 * declared in that order so that the database goes before its folder. Changes to a DataSet follow
 * one path: append or edit, then setField, then post, which writes the row, or cancel, which drops
 * it. Several tests open the file a second time to prove that changes reached it and not just the
 * rows in memory.
 */
#include "common/AppError.h"
#include "store/Connection.h"
#include "store/DataSet.h"
#include "store/Database.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <QtTest>

class TestStore : public QObject {
    Q_OBJECT

    QStringList sampleRows()
    {
        // The second row leaves the monthly price empty and has a quoted remark with a comma
        // inside, for the null and CSV quoting checks below.
        return {
            QStringLiteral("1-1,人民日报,北京,综合类报纸,每日,1.00,30,360,,日刊,报纸,CN 11-0065"),
            QStringLiteral(
                "82-421,读者,兰州,文学艺术,每月1日,5.00,,96,\"长,备注\",半月刊,期刊,CN 62-1118")};
    }

    // Adds one order through the data set itself, the way the program writes, with only the fields
    // these tests look at. The row stays pending from append until post.
    void addOrder(DataSet& orders, const QString& code, int kind, double amount)
    {
        orders.append();
        orders.setField(QStringLiteral("报刊代号"), code);
        orders.setField(QStringLiteral("份数"), 1);
        orders.setField(QStringLiteral("报刊类型"), kind);
        orders.setField(QStringLiteral("金额"), amount);
        orders.post();
    }

private Q_SLOTS:
    void open_rightPassword_readsCatalogue()
    {
        TestDatabase t;
        t.build(sampleRows());
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        db.postCatalogue.openTable(QStringLiteral("POST"));
        QCOMPARE(db.postCatalogue.recordCount(), 2);
        // The first row is current right after opening, with no call to setCurrentRow.
        QCOMPARE(db.postCatalogue.text(QStringLiteral("报刊名称")), QStringLiteral("人民日报"));
        QCOMPARE(db.postCatalogue.number(QStringLiteral("全年价")), 360.0);
        QCOMPARE(db.postCatalogue.fieldKind(QStringLiteral("全年价")), FieldKind::Float);
        db.postCatalogue.setCurrentRow(1);
        QCOMPARE(db.postCatalogue.text(QStringLiteral("备注")), QStringLiteral("长,备注"));
        // The empty CSV field is stored as null, and number() reads a null as 0.0.
        QVERIFY(db.postCatalogue.field(QStringLiteral("月价")).isNull());
        QCOMPARE(db.postCatalogue.number(QStringLiteral("月价")), 0.0);
    }

    void open_badFile_fails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("wrong password") << "wrong";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("corrupt file") << "corrupt";
        QTest::newRow("directory") << "directory";
    }
    // Each kind spoils one thing about a good file, so the failure can be put down to that alone.
    // The password and folder stay right except where the kind says otherwise.
    void open_badFile_fails()
    {
        QFETCH(QString, kind);
        TestDatabase t;
        t.build(sampleRows());
        QString password = TestDatabase::password();
        QString dir = t.dir.path();
        if (kind == QLatin1String("wrong"))
            password = QStringLiteral("abcdef");
        if (kind == QLatin1String("missing"))
            QFile::remove(t.dbPath());
        if (kind == QLatin1String("corrupt")) {
            QFile f(t.dbPath());
            // ReadWrite keeps the existing content, so only the first 4096 bytes are overwritten
            // and the rest of the file stays as built.
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.write(QByteArray(4096, 'x'));
        }
        if (kind == QLatin1String("directory")) {
            // The file has to go first, as a folder cannot be made under a name already taken.
            QFile::remove(t.dbPath());
            QVERIFY(QDir(dir).mkdir(Database::fileName()));
        }
        Database db;
        QVERIFY_THROWS_EXCEPTION(AppError, db.open(dir, password));
        // A failed open must leave the object closed, not half open.
        QVERIFY(!db.isOpen());
        // Nothing was created in place of a missing file.
        if (kind == QLatin1String("missing"))
            QVERIFY(!QFile::exists(t.dbPath()));
    }

    void filter_kindWithoutOrders_countsZero()
    {
        TestDatabase t;
        t.build(sampleRows());
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        addOrder(db.orders, QStringLiteral("1-1"), 0, 360);
        addOrder(db.orders, QStringLiteral("ZB1"), 1, 100);
        // Setting the condition and switching it on are separate steps; the rows are narrowed only
        // once both are done.
        db.orders.setFilter(QStringLiteral("报刊类型"), 2);
        db.orders.setFiltered(true);
        QCOMPARE(db.orders.filterText(), QStringLiteral("报刊类型=2"));
        QCOMPARE(db.orders.recordCount(), 0);
        // With filtering already on, a new condition takes effect at once.
        db.orders.setFilter(QStringLiteral("报刊类型"), 1);
        QCOMPARE(db.orders.recordCount(), 1);
        QCOMPARE(db.orders.text(QStringLiteral("报刊代号")), QStringLiteral("ZB1"));
        // Switching the filter off brings both orders back, so it hides rows without deleting
        // them.
        db.orders.setFiltered(false);
        QCOMPARE(db.orders.recordCount(), 2);
    }

    void orders_appendEditDelete_seenAfterReopen()
    {
        TestDatabase t;
        t.build(sampleRows());
        {
            // Each block destroys its Database at the end, so the next one has to read everything
            // from the file.
            Database db;
            db.open(t.dir.path(), TestDatabase::password());
            addOrder(db.orders, QStringLiteral("1-1"), 0, 360);
            addOrder(db.orders, QStringLiteral("82-421"), 0, 96);
            addOrder(db.orders, QStringLiteral("9-9"), 2, 12.5);
        }
        {
            Database db;
            db.open(t.dir.path(), TestDatabase::password());
            QCOMPARE(db.orders.recordCount(), 3);
            // Row 1 is 82-421, since the orders come back in the order they were added.
            db.orders.setCurrentRow(1);
            db.orders.edit();
            db.orders.setField(QStringLiteral("份数"), 4);
            db.orders.setField(QStringLiteral("订期"), QStringLiteral("2012.01.01-12.31"));
            db.orders.post();
            // Deleting row 0, the 1-1 order, moves the current position to the row that followed
            // it.
            db.orders.setCurrentRow(0);
            db.orders.removeCurrent();
            QCOMPARE(db.orders.text(QStringLiteral("报刊代号")),
                     QStringLiteral("82-421")); // next row current
        }
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        QCOMPARE(db.orders.recordCount(), 2);
        QCOMPARE(db.orders.text(QStringLiteral("报刊代号")), QStringLiteral("82-421"));
        QCOMPARE(db.orders.integer(QStringLiteral("份数")), 4);
        QCOMPARE(db.orders.text(QStringLiteral("订期")), QStringLiteral("2012.01.01-12.31"));
        // Only the copies and the period were edited. The amount stays at 96 although there are
        // now 4 copies, so post does not recalculate it.
        QCOMPARE(db.orders.number(QStringLiteral("金额")), 96.0);
        // The integer type survives reopening too.
        QCOMPARE(db.orders.fieldKind(QStringLiteral("份数")), FieldKind::Integer);
    }

    void post_databaseError_keepsRowInInsertState()
    {
        TestDatabase t;
        t.build(sampleRows());
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        // Makes the engine refuse each insert into tOrder, which stands in for a write error such
        // as a full disk.
        db.connection.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tOrder BEGIN "
                                          "SELECT RAISE(ABORT, 'disk full'); END"));
        db.orders.append();
        db.orders.setField(QStringLiteral("报刊代号"), QStringLiteral("1-1"));
        QVERIFY_THROWS_EXCEPTION(AppError, db.orders.post());
        // The row stays pending after the error, so what was entered is not lost and the caller
        // can post again or cancel.
        QCOMPARE(db.orders.state(), DataSet::State::Insert);
        // Cancelling drops the pending row and returns to browsing, with nothing added.
        db.orders.cancel();
        QCOMPARE(db.orders.recordCount(), 0);
        QCOMPARE(db.orders.state(), DataSet::State::Browse);
    }

    void removeAllVisible_onlyFilteredKind_inOneGo()
    {
        TestDatabase t;
        t.build(sampleRows());
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        // The kinds run 0, 1, 2, 0, 1, so one order has kind 2 and four have another.
        for (int i = 0; i < 5; ++i)
            addOrder(db.orders, QStringLiteral("k%1").arg(i % 3), i % 3, 1);
        db.orders.setFilter(QStringLiteral("报刊类型"), 2);
        db.orders.setFiltered(true);
        // Attached after the setup, so only signals from the deletion are counted.
        QSignalSpy spy(&db.orders, &DataSet::rowsChanged);
        // Between these two calls the change signals are held back; a single rowsChanged follows
        // at the end, however many rows go.
        db.orders.disableControls();
        db.orders.removeAllVisible();
        db.orders.enableControls();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(db.orders.recordCount(), 0);
        db.orders.setFiltered(false);
        // The hidden orders of the other kinds must survive: 5 - 1 = 4.
        QCOMPARE(db.orders.recordCount(), 4);
        // A second Database opened while the first is still in use sees the deletion, so it was
        // committed and not merely pending.
        Database again;
        again.open(t.dir.path(), TestDatabase::password());
        QCOMPARE(again.orders.recordCount(), 4);
    }

    void search_keywordWithQuotesAndWildcards_matchesLiterally_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<int>("rows");
        QTest::newRow("apostrophe exact") << "O'Neil" << false << 1;
        // Taken as a title this matches nothing; taken as SQL its condition would be true for all
        // rows.
        QTest::newRow("injection attempt") << "x' OR '1'='1" << false << 0;
        QTest::newRow("double quote") << "say \"hi\"" << true << 1;
        // Only the title "100% 好" holds a percent sign. As a wildcard it would match all five
        // rows.
        QTest::newRow("percent literal") << "%" << true << 1;
        // Only "a_b" has an underscore; as a wildcard it would match any title with at least one
        // character.
        QTest::newRow("underscore literal") << "_" << true << 1;
        QTest::newRow("semicolon") << "a; DROP TABLE POST" << true << 0;
        QTest::newRow("contains plain") << "日报" << true << 1;
        // The same keyword finds 人民日报 in the contains search above, but an exact search needs the
        // whole title.
        QTest::newRow("exact plain is not contains") << "日报" << false << 0;
    }
    void search_keywordWithQuotesAndWildcards_matchesLiterally()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, contains);
        QFETCH(int, rows);
        TestDatabase t;
        // Each title carries one kind of special character. In the third, doubled quotes inside a
        // quoted CSV field stand for single ones, so the stored title is say "hi".
        t.build({QStringLiteral("1-1,人民日报,北京,a,b,1,1,12,,日刊,报纸,CN"),
                 QStringLiteral("1-2,O'Neil,北京,a,b,1,1,12,,日刊,报纸,CN"),
                 QStringLiteral("1-3,\"say \"\"hi\"\"\",北京,a,b,1,1,12,,日刊,报纸,CN"),
                 QStringLiteral("1-4,100% 好,北京,a,b,1,1,12,,日刊,报纸,CN"),
                 QStringLiteral("1-5,a_b,北京,a,b,1,1,12,,日刊,报纸,CN")});
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        db.postCatalogue.openMatching(
            QStringLiteral("POST"),
            RowCondition::on(QStringLiteral("报刊名称"),
                             contains ? TextMatch::Contains : TextMatch::Equals, keyword));
        QCOMPARE(db.postCatalogue.recordCount(), rows);
        // Opening the whole table again replaces the search result, and all five rows must still
        // be there.
        db.postCatalogue.openTable(QStringLiteral("POST"));
        QCOMPARE(db.postCatalogue.recordCount(), 5); // the table is intact
    }

    void search_unknownField_refused()
    {
        TestDatabase t;
        t.build(sampleRows());
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        // POST has no column called ISSN, and the search must fail instead of returning an empty
        // result.
        QVERIFY_THROWS_EXCEPTION(
            AppError,
            db.postCatalogue.openMatching(
                QStringLiteral("POST"),
                RowCondition::on(QStringLiteral("ISSN"), TextMatch::Equals, QStringLiteral("x"))));
        // After the refusal the data set is closed and offers no rows.
        QVERIFY(!db.postCatalogue.isActive());
    }
    void search_containsKeywordBeyondPatternLimit_refusedClearly_data()
    {
        QTest::addColumn<int>("extra"); // bytes beyond the engine's limit, pattern's % included
        QTest::addColumn<bool>("refused");
        QTest::newRow("at the limit") << 0 << false;
        QTest::newRow("one byte over") << 1 << true;
    }
    void search_containsKeywordBeyondPatternLimit_refusedClearly()
    {
        QFETCH(int, extra);
        QFETCH(bool, refused);
        TestDatabase t;
        t.build(sampleRows());
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        // Asked from the connection instead of written as a number, so the test follows whatever
        // limit the engine is set to.
        const int limit = db.connection.likePatternLimit();
        QVERIFY(limit > 2);
        // "\\" is escaped to two bytes; the pattern adds a % on each side.
        const QString keyword = QStringLiteral("\\") + QString(limit - 4 + extra, QLatin1Char('a'));
        // The escaped backslash and the two % signs take 4 bytes. With a limit of 100 the keyword
        // has 96 letters and the pattern is exactly 100 bytes long; one extra letter makes 101,
        // which must be refused.
        try {
            db.postCatalogue.openMatching(
                QStringLiteral("POST"),
                RowCondition::on(QStringLiteral("报刊名称"), TextMatch::Contains, keyword));
            // Getting this far means that the search was accepted, which is right only for the row
            // at the limit.
            QVERIFY(!refused);
            // No title contains such a keyword, so an accepted search finds nothing.
            QCOMPARE(db.postCatalogue.recordCount(), 0);
        } catch (const AppError& e) {
            QVERIFY2(refused, qPrintable(e.message()));
            // The message has to name the cause and, checked next, the limit itself, so the user
            // can tell how far to shorten the keyword.
            QVERIFY2(
                e.message().startsWith(QStringLiteral("Keyword too long for a contains search")),
                qPrintable(e.message()));
            QVERIFY2(e.message().contains(QString::number(limit)), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
