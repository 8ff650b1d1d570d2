#include "renewal/OrderHistory.h"

#include "backup/Backups.h"
#include "common/AppError.h"
#include "renewal/RenewalPlanTable.h"
#include "store/Connection.h"
#include "store/OrderSerial.h"
#include "store/RowChangedError.h"
#include "store/Statement.h"

namespace OrderHistory {
namespace {

const QString schemaPart = QStringLiteral("order_history");

// Plan lines posted per statement.
constexpr int chunkLines = 1024;

QString orderColumnsDefinition()
{
    return QStringLiteral("\"报刊代号\" TEXT, \"报刊名称\" TEXT, \"份数\" INTEGER, \"报刊类型\" "
                          "INTEGER, \"订期\" TEXT, \"全年价\" REAL, \"月价\" REAL, \"金额\" REAL");
}

QString orderColumnList(const QString& prefix = QString())
{
    QStringList quoted;
    for (const QString& c : StoredOrders::columns())
        quoted << prefix + quotedIdentifier(c);
    return quoted.join(QLatin1Char(','));
}

// " AND o.column IS l.column" for the order list's columns and `other`,
// column by column: the row still holds those values, nulls and types
// included. `quote`: the other table's columns are the order list's names.
QString sameAsColumns(const QString& order, const QString& otherAlias, const QStringList& other,
                      bool quote = false)
{
    QString sql;
    const QStringList& columns = StoredOrders::columns();
    for (int c = 0; c < columns.size(); ++c)
        sql += QStringLiteral(" AND %1%2 IS %3%4")
                   .arg(order, quotedIdentifier(columns.at(c)), otherAlias,
                        quote ? quotedIdentifier(other.at(c)) : other.at(c));
    return sql;
}

bool hasTable(const Connection& db, const QString& name)
{
    Statement st(db.handle(),
                 QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    st.bind(1, name);
    return st.step();
}

// Inside the caller's transaction.
void ensureTables(Connection& db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (part TEXT PRIMARY KEY, "
                           "version INTEGER NOT NULL)"));
    Statement version(db.handle(),
                      QStringLiteral("SELECT version FROM schema_version WHERE part=?"));
    version.bind(1, schemaPart);
    if (version.step()) {
        if (version.int64(0) > schemaVersion)
            throw AppError(QStringLiteral("这个文件的历年订单由较新版本的程序写入（版本 %1），"
                                          "本程序不能改动它。")
                               .arg(version.int64(0)));
        return;
    }
    db.exec(QStringLiteral("CREATE TABLE OrderHistory (%1, \"订阅年度\" INTEGER NOT NULL, "
                           "\"归档时间\" TEXT NOT NULL, renewal INTEGER, source_row INTEGER)")
                .arg(orderColumnsDefinition()));
    db.exec(QStringLiteral("CREATE INDEX OrderHistory_year ON OrderHistory (\"订阅年度\")"));
    db.exec(QStringLiteral("CREATE TABLE Renewal (id INTEGER PRIMARY KEY, from_year INTEGER NOT "
                           "NULL, to_year INTEGER NOT NULL, made TEXT NOT NULL, last_serial "
                           "INTEGER NOT NULL)"));
    db.exec(QStringLiteral("CREATE TABLE RenewalAdded (renewal INTEGER NOT NULL, serial INTEGER "
                           "NOT NULL, %1)")
                .arg(orderColumnsDefinition()));
    Statement insert(db.handle(),
                     QStringLiteral("INSERT INTO schema_version (part, version) VALUES (?, ?)"));
    insert.bindAll({schemaPart, qint64(schemaVersion)});
    insert.run();
}

int changes(const Connection& db)
{
    return db.changes();
}

qint64 lastSerial(const Connection& db)
{
    Statement st(db.handle(),
                 QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name='order_serial'"));
    return st.step() ? st.int64(0) : 0;
}

const QString planIncompleteMessage = QStringLiteral("续订的计划读不全，续订没有进行。");

const QString renewedChangedMessage =
    QStringLiteral("续订之后新年度的订单已经改动过（修改、退订或新订），不能撤销这次续订。");

} // namespace

QString table()
{
    return QStringLiteral("OrderHistory");
}

bool present(const Connection& db)
{
    return hasTable(db, table());
}

std::vector<int> years(const Connection& db)
{
    std::vector<int> list;
    if (!present(db))
        return list;
    Statement st(db.handle(), QStringLiteral("SELECT DISTINCT \"订阅年度\" FROM OrderHistory "
                                             "ORDER BY \"订阅年度\" DESC"));
    while (st.step())
        list.push_back(int(st.int64(0)));
    return list;
}

std::vector<Row> rows(const Connection& db, int year, int kind)
{
    std::vector<Row> list;
    if (!present(db))
        return list;
    Statement st(db.handle(),
                 QStringLiteral("SELECT %1, \"订阅年度\", \"归档时间\" FROM OrderHistory WHERE "
                                "\"订阅年度\" = ? AND (? < 0 OR \"报刊类型\" = ?) ORDER BY rowid")
                     .arg(orderColumnList()));
    st.bindAll({qint64(year), qint64(kind), qint64(kind)});
    const int n = int(StoredOrders::columns().size());
    while (st.step()) {
        Row r;
        for (int c = 0; c < n; ++c)
            r.values << st.value(c);
        r.year = int(st.int64(n));
        r.archived = st.value(n + 1).toString();
        list.push_back(std::move(r));
    }
    return list;
}

qint64 post(Connection& db, const Posting& posting)
{
    if (!posting.plan)
        throw AppError(QStringLiteral("续订没有计划，没有进行。"));
    if (!OrderSerial::ensure(db))
        throw AppError(QStringLiteral("这个文件不能写入，续订没有进行。"));
    const RenewalPlanTable& plan = *posting.plan;
    const QString lines = plan.lineTable();
    Connection::Transaction tx(db);
    ensureTables(db);

    Statement renewal(db.handle(), QStringLiteral("INSERT INTO Renewal (from_year, to_year, made, "
                                                  "last_serial) VALUES (?, ?, ?, 0)"));
    const QString when = posting.when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    renewal.bindAll({qint64(posting.fromYear), qint64(posting.toYear), when});
    renewal.run();
    const qint64 id = db.lastInsertRowid();

    // One statement per step and chunk of the plan, not one per row: each
    // statement journals a page it changes once, and the engine keeps that
    // journal in memory, so a chunk bounds it however long the plan is.
    const QString chunk = QStringLiteral("seq >= ? AND seq < ?");
    Statement expected(db.handle(),
                       QStringLiteral("SELECT count(*), count(nullif(renewed, 0)) FROM %1 WHERE %2")
                           .arg(lines, chunk));
    Statement archive(db.handle(),
                      QStringLiteral("INSERT INTO OrderHistory (%1, \"订阅年度\", \"归档时间\", "
                                     "renewal, source_row) SELECT %2, ?, ?, ?, source_row FROM %3 "
                                     "WHERE %4 ORDER BY seq")
                          .arg(orderColumnList(),
                               RenewalPlanTable::oldValueColumns().join(QLatin1Char(',')), lines,
                               chunk));
    // Only old orders that still hold what the plan read are touched: each
    // one's serial (or its rowid alone, read before the file had serials)
    // and every field, checked once for the chunk. The write lock is held
    // from the insert above, so nothing else changes the file meanwhile.
    const QString lineChunk =
        QString(chunk).replace(QStringLiteral("seq"), QStringLiteral("l.seq"));
    Statement asRead(
        db.handle(),
        QStringLiteral("SELECT count(*) FROM %1 l JOIN tOrder o ON o.rowid = l.source_row WHERE "
                       "%2 AND (l.serial = 0 OR o.rowid = (SELECT row FROM order_serial WHERE "
                       "serial = l.serial))%3")
            .arg(lines, lineChunk,
                 sameAsColumns(QStringLiteral("o."), QStringLiteral("l."),
                               RenewalPlanTable::oldValueColumns())));
    // An order that is not renewed leaves the list.
    Statement remove(db.handle(),
                     QStringLiteral("DELETE FROM tOrder WHERE rowid IN (SELECT source_row FROM "
                                    "%1 WHERE %2 AND NOT renewed)")
                         .arg(lines, chunk));
    // A renewed order becomes its new year's row where it stands, keeping its
    // rowid and serial as an edit does: the list keeps its order, and no
    // row is deleted and inserted again (with the serial triggers' work)
    // for each order. A window still showing the old row finds its serial
    // holding other values and refuses to change it.
    Statement renew(db.handle(),
                    QStringLiteral("UPDATE tOrder SET (%1) = (SELECT %2 FROM %3 l WHERE "
                                   "l.source_row = tOrder.rowid) WHERE rowid IN (SELECT "
                                   "source_row FROM %3 WHERE %4 AND renewed)")
                        .arg(orderColumnList(),
                             RenewalPlanTable::newRowColumns().join(QLatin1Char(',')), lines,
                             chunk));
    Statement record(
        db.handle(),
        QStringLiteral("INSERT INTO RenewalAdded (renewal, serial, %1) SELECT ?, s.serial, %2 "
                       "FROM %3 l JOIN tOrder o ON o.rowid = l.source_row JOIN order_serial s ON "
                       "s.row = o.rowid WHERE l.renewed AND %4 ORDER BY l.seq")
            .arg(orderColumnList(), orderColumnList(QStringLiteral("o.")), lines, lineChunk));
    const int count = plan.lineCount();
    for (int first = 0; first < count; first += chunkLines) {
        const qint64 end = qMin(first + chunkLines, count);
        expected.reset();
        expected.bindAll({qint64(first), end});
        expected.step();
        const qint64 inChunk = expected.int64(0);
        const qint64 renewed = expected.int64(1);
        if (inChunk != end - first)
            throw AppError(planIncompleteMessage);
        archive.reset();
        archive.bindAll({qint64(posting.fromYear), when, id, qint64(first), end});
        archive.run();
        if (changes(db) != inChunk)
            throw AppError(planIncompleteMessage);
        asRead.reset();
        asRead.bindAll({qint64(first), end});
        asRead.step();
        if (asRead.int64(0) != inChunk)
            throw RowChangedError();
        remove.reset();
        remove.bindAll({qint64(first), end});
        remove.run();
        if (changes(db) != inChunk - renewed)
            throw RowChangedError();
        renew.reset();
        renew.bindAll({qint64(first), end});
        renew.run();
        if (changes(db) != renewed)
            throw AppError(planIncompleteMessage);
        record.reset();
        record.bindAll({id, qint64(first), end});
        record.run();
        if (changes(db) != renewed)
            throw AppError(QStringLiteral("新订单没有得到编号，续订没有进行。"));
    }

    Statement mark(db.handle(), QStringLiteral("UPDATE Renewal SET last_serial = ? WHERE id = ?"));
    mark.bindAll({lastSerial(db), id});
    mark.run();
    tx.commit();
    return id;
}

std::optional<Renewal> lastRenewal(const Connection& db)
{
    if (!hasTable(db, QStringLiteral("Renewal")))
        return std::nullopt;
    Statement st(db.handle(),
                 QStringLiteral("SELECT id, from_year, to_year, made, (SELECT count(*) FROM "
                                "RenewalAdded a WHERE a.renewal = r.id), (SELECT count(*) FROM "
                                "OrderHistory h WHERE h.renewal = r.id) FROM Renewal r ORDER BY "
                                "id DESC LIMIT 1"));
    if (!st.step())
        return std::nullopt;
    return Renewal{st.int64(0),      int(st.int64(1)), int(st.int64(2)), st.value(3).toString(),
                   int(st.int64(4)), int(st.int64(5))};
}

void undo(Connection& db, qint64 renewalId)
{
    const auto latest = [&] {
        std::optional<Renewal> last = lastRenewal(db);
        if (!last || last->id != renewalId)
            throw AppError(QStringLiteral("只能撤销最近的一次续订。"));
        return last;
    };
    // A copy of the file before the year's orders go back, made outside the
    // transaction below (which checks again).
    latest();
    Backups::automatic(db, Backups::Command::undoRenewal);
    Connection::Transaction tx(db);
    const std::optional<Renewal> last = latest();

    // An order of the new year posted after the renewal (by subscribing,
    // modifying or another program) means the year has moved on.
    Statement info(db.handle(), QStringLiteral("SELECT last_serial FROM Renewal WHERE id = ?"));
    info.bind(1, renewalId);
    info.step();
    Statement later(db.handle(),
                    QStringLiteral("SELECT count(*) FROM tOrder o JOIN order_serial s ON s.row = "
                                   "o.rowid WHERE s.serial > ? AND substr(o.\"订期\", 1, 4) = ?"));
    later.bindAll({info.int64(0), QString::number(last->toYear)});
    later.step();
    if (later.int64(0) > 0)
        throw AppError(renewedChangedMessage);

    // Every row the renewal posted is still there, named by its serial and
    // holding what was posted.
    Statement same(db.handle(),
                   QStringLiteral("SELECT count(*) FROM RenewalAdded a JOIN order_serial s ON "
                                  "s.serial = a.serial JOIN tOrder o ON o.rowid = s.row WHERE "
                                  "a.renewal = ?%1")
                       .arg(sameAsColumns(QStringLiteral("o."), QStringLiteral("a."),
                                          StoredOrders::columns(), true)));
    same.bind(1, renewalId);
    same.step();
    if (same.int64(0) != last->added)
        throw AppError(renewedChangedMessage);
    Statement remove(db.handle(),
                     QStringLiteral("DELETE FROM tOrder WHERE rowid IN (SELECT s.row FROM "
                                    "RenewalAdded a JOIN order_serial s ON s.serial = a.serial "
                                    "WHERE a.renewal = ?)"));
    remove.bind(1, renewalId);
    remove.run();
    if (changes(db) != last->added)
        throw AppError(renewedChangedMessage);

    // Back in its old place when that is free, so the list reads as before;
    // the others after the last row. Which places are free is decided before
    // any row comes back (the history rows are dropped below anyway).
    for (const QString& sql :
         {QStringLiteral("UPDATE OrderHistory SET source_row = NULL WHERE renewal = ? AND "
                         "source_row IN (SELECT rowid FROM tOrder)"),
          QStringLiteral("INSERT INTO tOrder (rowid, %1) SELECT source_row, %1 FROM OrderHistory "
                         "WHERE renewal = ? AND source_row IS NOT NULL ORDER BY rowid")
              .arg(orderColumnList()),
          QStringLiteral("INSERT INTO tOrder (%1) SELECT %1 FROM OrderHistory WHERE renewal = ? "
                         "AND source_row IS NULL ORDER BY rowid")
              .arg(orderColumnList()),
          QStringLiteral("DELETE FROM OrderHistory WHERE renewal = ?"),
          QStringLiteral("DELETE FROM RenewalAdded WHERE renewal = ?"),
          QStringLiteral("DELETE FROM Renewal WHERE id = ?")}) {
        Statement st(db.handle(), sql);
        st.bind(1, renewalId);
        st.run();
    }
    tx.commit();
}

} // namespace OrderHistory
