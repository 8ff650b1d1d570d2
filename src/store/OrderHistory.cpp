#include "store/OrderHistory.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/OrderSerial.h"
#include "store/RowChangedError.h"
#include "store/Statement.h"

#include <sqlcipher/sqlite3.h>

namespace OrderHistory {
namespace {

const QString schemaPart = QStringLiteral("order_history");

QString orderColumnsDefinition()
{
    return QStringLiteral("\"报刊代号\" TEXT, \"报刊名称\" TEXT, \"份数\" INTEGER, \"报刊类型\" "
                          "INTEGER, \"订期\" TEXT, \"全年价\" REAL, \"月价\" REAL, \"金额\" REAL");
}

QString orderColumnList()
{
    QStringList quoted;
    for (const QString& c : StoredOrders::columns())
        quoted << quotedIdentifier(c);
    return quoted.join(QLatin1Char(','));
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// " AND every column IS ?": the row still holds what was read.
QString sameValuesCondition()
{
    QString sql;
    for (const QString& c : StoredOrders::columns())
        sql += QStringLiteral(" AND %1 IS ?").arg(quotedIdentifier(c));
    return sql;
}

// A row named by its serial, which is never reused. Binds: serial, values.
QString sameRowCondition()
{
    return QStringLiteral("rowid = (SELECT row FROM order_serial WHERE serial = ?)") +
           sameValuesCondition();
}

// A row as read: by its serial, or by its rowid alone when it was read
// before the file had serials (serial 0). Binds: rowid, serial, serial, values.
QString readRowCondition()
{
    return QStringLiteral("rowid = ? AND (? = 0 OR rowid = (SELECT row FROM order_serial WHERE "
                          "serial = ?))") +
           sameValuesCondition();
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
    return sqlite3_changes(db.handle());
}

qint64 lastSerial(const Connection& db)
{
    Statement st(db.handle(),
                 QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name='order_serial'"));
    return st.step() ? st.int64(0) : 0;
}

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
    if (!OrderSerial::ensure(db))
        throw AppError(QStringLiteral("这个文件不能写入，续订没有进行。"));
    const int n = int(StoredOrders::columns().size());
    Connection::Transaction tx(db);
    ensureTables(db);

    Statement renewal(db.handle(), QStringLiteral("INSERT INTO Renewal (from_year, to_year, made, "
                                                  "last_serial) VALUES (?, ?, ?, 0)"));
    const QString when = posting.when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    renewal.bindAll({qint64(posting.fromYear), qint64(posting.toYear), when});
    renewal.run();
    const qint64 id = sqlite3_last_insert_rowid(db.handle());

    Statement remove(db.handle(),
                     QStringLiteral("DELETE FROM tOrder WHERE %1").arg(readRowCondition()));
    Statement archive(db.handle(),
                      QStringLiteral("INSERT INTO OrderHistory (%1, \"订阅年度\", \"归档时间\", "
                                     "renewal, source_row) VALUES (%2)")
                          .arg(orderColumnList(), placeholders(n + 4)));
    for (const StoredOrder& o : posting.archived) {
        remove.reset();
        remove.bindAll(QVariantList{o.rowid, o.serial, o.serial} + o.values);
        remove.run();
        if (changes(db) != 1)
            throw RowChangedError();
        archive.reset();
        archive.bindAll(o.values + QVariantList{qint64(posting.fromYear), when, id, o.rowid});
        archive.run();
    }

    Statement insert(db.handle(), QStringLiteral("INSERT INTO tOrder (%1) VALUES (%2)")
                                      .arg(orderColumnList(), placeholders(n)));
    Statement serialOf(db.handle(),
                       QStringLiteral("SELECT serial FROM order_serial WHERE row = ?"));
    Statement record(db.handle(), QStringLiteral("INSERT INTO RenewalAdded (renewal, serial, %1) "
                                                 "VALUES (%2)")
                                      .arg(orderColumnList(), placeholders(n + 2)));
    for (const QVariantList& values : posting.added) {
        insert.reset();
        insert.bindAll(values);
        insert.run();
        serialOf.reset();
        serialOf.bind(1, qint64(sqlite3_last_insert_rowid(db.handle())));
        if (!serialOf.step())
            throw AppError(QStringLiteral("新订单没有得到编号，续订没有进行。"));
        const qint64 serial = serialOf.int64(0);
        record.reset();
        record.bindAll(QVariantList{id, serial} + values);
        record.run();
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
    const int n = int(StoredOrders::columns().size());
    Connection::Transaction tx(db);
    const std::optional<Renewal> last = lastRenewal(db);
    if (!last || last->id != renewalId)
        throw AppError(QStringLiteral("只能撤销最近的一次续订。"));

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

    Statement added(db.handle(), QStringLiteral("SELECT serial, %1 FROM RenewalAdded WHERE "
                                                "renewal = ? ORDER BY rowid")
                                     .arg(orderColumnList()));
    added.bind(1, renewalId);
    Statement remove(db.handle(),
                     QStringLiteral("DELETE FROM tOrder WHERE %1").arg(sameRowCondition()));
    while (added.step()) {
        remove.reset();
        for (int c = 0; c <= n; ++c)
            remove.bind(c + 1, added.value(c));
        remove.run();
        if (changes(db) != 1)
            throw AppError(renewedChangedMessage);
    }

    Statement archived(db.handle(), QStringLiteral("SELECT source_row, %1 FROM OrderHistory WHERE "
                                                   "renewal = ? ORDER BY rowid")
                                        .arg(orderColumnList()));
    archived.bind(1, renewalId);
    Statement taken(db.handle(), QStringLiteral("SELECT 1 FROM tOrder WHERE rowid = ?"));
    Statement inPlace(db.handle(), QStringLiteral("INSERT INTO tOrder (rowid, %1) VALUES (%2)")
                                       .arg(orderColumnList(), placeholders(n + 1)));
    Statement appended(db.handle(), QStringLiteral("INSERT INTO tOrder (%1) VALUES (%2)")
                                        .arg(orderColumnList(), placeholders(n)));
    while (archived.step()) {
        QVariantList values;
        for (int c = 1; c <= n; ++c)
            values << archived.value(c);
        const QVariant place = archived.value(0);
        taken.reset();
        taken.bind(1, place);
        // Back in its old place when that is free, so the list reads as before.
        if (!place.isNull() && !taken.step()) {
            inPlace.reset();
            inPlace.bindAll(QVariantList{place} + values);
            inPlace.run();
        } else {
            appended.reset();
            appended.bindAll(values);
            appended.run();
        }
    }
    for (const QString& sql : {QStringLiteral("DELETE FROM OrderHistory WHERE renewal = ?"),
                               QStringLiteral("DELETE FROM RenewalAdded WHERE renewal = ?"),
                               QStringLiteral("DELETE FROM Renewal WHERE id = ?")}) {
        Statement st(db.handle(), sql);
        st.bind(1, renewalId);
        st.run();
    }
    tx.commit();
}

} // namespace OrderHistory
