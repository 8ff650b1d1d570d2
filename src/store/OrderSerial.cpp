#include "store/OrderSerial.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

namespace OrderSerial {
namespace {

const QStringList triggerNames = {QStringLiteral("order_serial_insert"),
                                  QStringLiteral("order_serial_delete"),
                                  QStringLiteral("order_serial_move")};

int installedVersion(const Connection& db)
{
    Statement hasTable(db.handle(),
                       QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND "
                                      "name='schema_version'"));
    if (!hasTable.step())
        return 0;
    Statement st(db.handle(), QStringLiteral("SELECT version FROM schema_version WHERE part=?"));
    st.bind(1, table());
    return st.step() ? int(st.int64(0)) : 0;
}

int objectCount(const Connection& db, const QString& type, const QStringList& names)
{
    int found = 0;
    Statement st(db.handle(),
                 QStringLiteral("SELECT 1 FROM sqlite_master WHERE type=? AND name=?"));
    for (const QString& name : names) {
        st.reset();
        st.bind(1, type);
        st.bind(2, name);
        if (st.step())
            ++found;
    }
    st.reset();
    return found;
}

bool complete(const Connection& db)
{
    return installedVersion(db) == version() && present(db) &&
           objectCount(db, QStringLiteral("trigger"), triggerNames) == triggerNames.size();
}

void install(Connection& db)
{
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS schema_version (part TEXT PRIMARY KEY, version INTEGER NOT "
        "NULL)"));
    // AUTOINCREMENT: a serial is never handed out again, not even that of
    // the last row after it was deleted.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS order_serial (serial INTEGER PRIMARY KEY "
                           "AUTOINCREMENT, row INTEGER NOT NULL UNIQUE)"));
    // Repair what a program without the triggers may have left: serials of
    // rows that are gone, rows without a serial.
    const QString& orders = StoredSchema::orderTable;
    db.exec(QStringLiteral("DELETE FROM order_serial WHERE row NOT IN (SELECT rowid FROM %1)")
                .arg(orders));
    db.exec(QStringLiteral("INSERT INTO order_serial (row) SELECT rowid FROM %1 WHERE rowid "
                           "NOT IN (SELECT row FROM order_serial) ORDER BY rowid")
                .arg(orders));
    // OR REPLACE: a row put in place of another (INSERT OR REPLACE with the
    // old rowid) gets a serial of its own.
    db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS order_serial_insert AFTER INSERT ON "
                           "%1 BEGIN INSERT OR REPLACE INTO order_serial (row) VALUES "
                           "(new.rowid); END")
                .arg(orders));
    db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS order_serial_delete AFTER DELETE ON "
                           "%1 BEGIN DELETE FROM order_serial WHERE row = old.rowid; END")
                .arg(orders));
    db.exec(
        QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS order_serial_move AFTER UPDATE ON %1 WHEN new.rowid IS "
            "NOT old.rowid BEGIN DELETE FROM order_serial WHERE row = old.rowid; INSERT OR REPLACE "
            "INTO order_serial (row) VALUES (new.rowid); END")
            .arg(orders));
    Statement st(
        db.handle(),
        QStringLiteral("INSERT OR REPLACE INTO schema_version (part, version) VALUES (?, ?)"));
    st.bind(1, table());
    st.bind(2, version());
    st.run();
}

} // namespace

QString table()
{
    return QStringLiteral("order_serial");
}

int version()
{
    return 1;
}

bool present(const Connection& db)
{
    return objectCount(db, QStringLiteral("table"), {table()}) == 1;
}

bool ensure(Connection& db)
{
    if (complete(db))
        return true;
    try {
        Connection::Transaction tx(db);
        // Another program may have done it since the look above.
        if (!complete(db))
            install(db);
        tx.commit();
    } catch (const AppError&) {
        // A file that cannot be written is read as it is.
        return complete(db);
    }
    return true;
}

void require(Connection& db)
{
    if (complete(db))
        return;
    Connection::Transaction tx(db);
    if (!complete(db))
        install(db);
    tx.commit();
}

} // namespace OrderSerial
