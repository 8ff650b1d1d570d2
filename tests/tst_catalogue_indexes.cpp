// The indexes behind exact search: made by makedb and update-catalogue, added
// to older files when they are opened, and actually chosen by the engine for
// the statement an exact search runs.
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueUpdate.h"
#include "common/AppError.h"
#include "store/CatalogueIndexes.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/SearchCondition.h"
#include "store/Statement.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// The rows follow the column order of their catalogue files. A POST row has twelve fields, a
// NOPOST row thirteen, with the ISSN (1005-1805) just before the CN number.
const QString postRow = QStringLiteral("1-1,人民日报,北京,综合,每日,1,20,240,,日刊,报纸,CN11-0065");
const QString nopostRow =
    QStringLiteral("ZB1,读者,兰州,文摘,每月1日,5,5,60,,半月刊,期刊,1005-1805,CN62-1118");

QStringList indexNames(const Connection& db)
{
    Statement st(db.handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                             "AND name LIKE '%_exact' ORDER BY name"));
    QStringList names;
    while (st.step())
        names << st.value(0).toString();
    return names;
}

// What the engine plans for the paged statement a search reads its rows with.
QString planOf(const Connection& db, int kind, const QString& field, const QString& keyword,
               TextMatch match)
{
    const QString table = Kind::table(kind);
    // The condition comes from the same builder for every case, so the plan is that of generated
    // SQL and not of a statement written by hand here.
    const SearchCondition::Sql c =
        SearchCondition::build(&db, table, RowCondition::on(field, match, keyword));
    Statement st(
        db.handle(),
        QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid, * FROM %1 WHERE (%2) AND rowid > ? "
                       "ORDER BY rowid LIMIT ?")
            .arg(table, c.where));
    // Placeholders are bound by position: first those inside the condition, then 0 for the rowid
    // to start after, then 256 for the row limit. The order must follow the text of the statement.
    QVariantList values = c.params;
    values << 0 << 256;
    st.bindAll(values);
    QStringList details;
    // The last column of EXPLAIN QUERY PLAN holds the readable description of a step, including
    // the name of an index it uses.
    while (st.step())
        details << st.value(st.columnCount() - 1).toString();
    return details.join(QLatin1Char('\n'));
}

// Turns a freshly built file into one without the indexes. The connection is local, so it is gone
// before the caller opens the file again.
void dropIndexes(const QString& path)
{
    Connection db;
    db.open(path, TestDatabase::password());
    CatalogueIndexes::drop(db);
}

} // namespace

class TestCatalogueIndexes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makedb_everyTable_indexesItsNearlyUniqueFields()
    {
        TestDatabase t;
        Connection db;
        db.open(t.build({postRow}, {nopostRow}), TestDatabase::password());
        const QStringList names = indexNames(db);
        // The code index is expected in each kind's table; the two ISSN checks below cover only
        // NOPOST and POST.
        for (int kind = 0; kind < Kind::Count; ++kind) {
            QVERIFY2(names.contains(Kind::table(kind) + QStringLiteral("_报刊代号_exact")),
                     qPrintable(names.join(QLatin1Char(' '))));
        }
        QVERIFY(names.contains(QStringLiteral("NOPOST_ISSN_exact")));
        QVERIFY(!names.contains(QStringLiteral("POST_ISSN_exact"))); // POST has no ISSN column
    }

    void exactSearch_plan_usesIndex_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("code, exact") << 0 << "报刊代号" << false << true;
        QTest::newRow("title, exact") << 1 << "报刊名称" << false << true;
        QTest::newRow("ISSN, exact") << 1 << "ISSN" << false << true;
        // A keyword that may stand anywhere in the text gives no starting value to look up in an
        // index, so a scan is expected even though this field has one.
        QTest::newRow("code, contains scans") << 0 << "报刊代号" << true << false;
        QTest::newRow("frequency, exact scans") << 0 << "刊期" << false << false;
    }
    void exactSearch_plan_usesIndex()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(bool, contains);
        QFETCH(bool, indexed);
        TestDatabase t;
        Connection db;
        db.open(t.build({postRow}, {nopostRow}), TestDatabase::password());
        // One keyword serves all the rows, whether or not it matches anything, since only the plan
        // is examined and no search result is read.
        const QString plan = planOf(db, kind, field, QStringLiteral("zb1"),
                                    contains ? TextMatch::Contains : TextMatch::Equals);
        // The index names end in _exact, so finding that text in the plan means one of them was
        // chosen. The comparison works both ways: a scan case fails if an index turns up.
        QCOMPARE(plan.contains(QStringLiteral("_exact")), indexed);
    }

    void open_fileWithoutIndexes_addsThem()
    {
        TestDatabase t;
        const QString path = t.build({postRow}, {nopostRow});
        // The build already makes the indexes, so without this step the check below would pass
        // even if opening added nothing.
        dropIndexes(path);
        Database opened;
        opened.open(t.dir.path(), TestDatabase::password());
        QVERIFY(indexNames(opened.connection).contains(QStringLiteral("POST_报刊代号_exact")));
    }

    void open_fileLockedByAnotherWriter_opensWithoutIndexes()
    {
        TestDatabase t;
        const QString path = t.build({postRow}, {nopostRow});
        dropIndexes(path);
        Connection writer;
        writer.open(path, TestDatabase::password());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without any change being made. Others
        // can still read the file but cannot create an index in it.
        writer.exec(QStringLiteral("BEGIN IMMEDIATE"));
        Database opened;
        // Set before open, because adding the indexes is part of opening: the attempt then gives
        // up after 50 ms.
        opened.connection.setBusyTimeout(50);
        opened.open(t.dir.path(), TestDatabase::password());
        QVERIFY(opened.connection.isOpen());
        // Empty means that the failed attempt left no index behind, and also that the file can
        // still be read while the writer holds its lock.
        QVERIFY(indexNames(opened.connection).isEmpty());
        writer.exec(QStringLiteral("ROLLBACK"));
    }

    void updateCatalogue_newRows_indexedAndFound()
    {
        TestDatabase t;
        const QString path = t.build({postRow}, {nopostRow});
        t.writeCsv(QStringLiteral("POST"),
                   TestDatabase::header(0) + QStringLiteral("\n") +
                       QStringLiteral("2-2,光明日报,北京,综合,每日,1,20,240,,日刊,报纸,CN\n"));
        CatalogueUpdate::run(path, TestDatabase::password(), t.csvDir(),
                             CatalogueBuilder::importOptions());
        Connection db;
        db.open(path, TestDatabase::password());
        QVERIFY(indexNames(db).contains(QStringLiteral("POST_报刊代号_exact")));
        Statement st(db.handle(),
                     QStringLiteral("SELECT \"报刊名称\" FROM POST WHERE \"报刊代号\" = "
                                    "'2-2' COLLATE NOCASE"));
        QVERIFY(st.step());
        QCOMPARE(st.value(0).toString(), QStringLiteral("光明日报"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueIndexes)
#include "tst_catalogue_indexes.moc"
