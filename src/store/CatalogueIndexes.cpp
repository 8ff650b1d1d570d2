#include "store/CatalogueIndexes.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

namespace CatalogueIndexes {
namespace {

const QStringList candidateFields = {StoredSchema::code, StoredSchema::title, StoredSchema::issn,
                                     StoredSchema::domesticNumber};
// Grouped by, and compared as stored: an index without a collation.
const QStringList groupedFields = {StoredSchema::category};

// create(), drop() and exists() meet only through this name: with another pattern, indexes already
// in a file would be neither dropped nor recognised.
QString indexName(const QString& table, const QString& field)
{
    return table + QLatin1Char('_') + field + QStringLiteral("_exact");
}

QString groupIndexName(const QString& table, const QString& field)
{
    return table + QLatin1Char('_') + field + QStringLiteral("_group");
}

QStringList columnsOf(const Connection& db, const QString& table)
{
    // LIMIT 0 asks for no rows; the prepared statement knows its column names without being
    // stepped.
    Statement st(db.handle(),
                 QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotedIdentifier(table)));
    QStringList names;
    for (int i = 0; i < st.columnCount(); ++i)
        names << st.columnName(i);
    return names;
}

bool exists(const Connection& db, const QString& name)
{
    Statement st(db.handle(),
                 QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
    st.bind(1, name);
    return st.step();
}

} // namespace

QStringList fields(const Connection& db, const QString& table)
{
    const QStringList columns = columnsOf(db, table);
    QStringList present;
    for (const QString& f : candidateFields) {
        if (columns.contains(f))
            present << f;
    }
    return present;
}

QStringList groupFields(const Connection& db, const QString& table)
{
    const QStringList columns = columnsOf(db, table);
    QStringList present;
    for (const QString& f : groupedFields) {
        if (columns.contains(f))
            present << f;
    }
    return present;
}

void create(Connection& db)
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        const QString table = Kind::table(kind);
        for (const QString& field : fields(db, table)) {
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3 COLLATE NOCASE)")
                        .arg(quotedIdentifier(indexName(table, field)), quotedIdentifier(table),
                             quotedIdentifier(field)));
        }
        for (const QString& field : groupFields(db, table)) {
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                        .arg(quotedIdentifier(groupIndexName(table, field)),
                             quotedIdentifier(table), quotedIdentifier(field)));
        }
    }
}

void drop(Connection& db)
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        const QString table = Kind::table(kind);
        for (const QString& field : candidateFields)
            db.exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                        .arg(quotedIdentifier(indexName(table, field))));
        for (const QString& field : groupedFields)
            db.exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                        .arg(quotedIdentifier(groupIndexName(table, field))));
    }
}

bool addIfMissing(Connection& db) noexcept
{
    try {
        bool missing = false;
        for (int kind = 0; kind < Kind::Count && !missing; ++kind) {
            const QString table = Kind::table(kind);
            for (const QString& field : fields(db, table))
                missing = missing || !exists(db, indexName(table, field));
            for (const QString& field : groupFields(db, table))
                missing = missing || !exists(db, groupIndexName(table, field));
        }
        if (!missing)
            return true;
        Connection::Transaction tx(db);
        create(db);
        tx.commit();
        return true;
    } catch (const AppError&) {
        return false;
    }
}

} // namespace CatalogueIndexes
