#include "store/SearchKeyTable.h"

#include "store/Connection.h"
#include "store/EngineError.h"
#include "store/Statement.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>

namespace SearchKeyTable {
QString name(const QString& catalogueTable)
{
    return catalogueTable + QStringLiteral("_keys");
}

QStringList fields(const Connection& db, const QString& catalogueTable)
{
    // table_info returns no rows for a table that does not exist.
    Statement st(
        db.handle(),
        QStringLiteral("PRAGMA table_info(%1)").arg(quotedIdentifier(name(catalogueTable))));
    QStringList names;
    bool hasRowId = false;
    while (st.step()) {
        const QString column = st.value(1).toString();
        if (column == QLatin1String("rid"))
            hasRowId = true;
        else
            names << column;
    }
    // The side table is ours; one without its row column cannot be joined
    // and every search would fail on it with the engine's bare words.
    if (!names.isEmpty() && !hasRowId)
        throw EngineError(
            SQLITE_CORRUPT,
            QCoreApplication::translate("vedosys-cli", "the search key table %1 has no column rid")
                .arg(name(catalogueTable)));
    return names;
}

void drop(Connection& db, const QString& catalogueTable)
{
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quotedIdentifier(name(catalogueTable))));
}

void recreate(Connection& db, const QString& catalogueTable, const QStringList& fields)
{
    drop(db, catalogueTable);
    QStringList columns{QStringLiteral("rid INTEGER PRIMARY KEY")};
    for (const QString& f : fields)
        columns << quotedIdentifier(f) + QStringLiteral(" TEXT");
    db.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(quotedIdentifier(name(catalogueTable)), columns.join(QLatin1Char(','))));
}

} // namespace SearchKeyTable
