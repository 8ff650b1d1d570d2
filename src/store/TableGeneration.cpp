/*
 * Keeps a counter per table name in a side table that bump() creates on first use. of() only
 * reads, so it also works on a file where that side table does not exist.
 */
#include "store/TableGeneration.h"

#include "store/Connection.h"
#include "store/Statement.h"

namespace TableGeneration {

qint64 of(const Connection& db, const QString& table)
{
    // Preparing a SELECT on a missing table throws, so its presence is tested first.
    Statement has(db.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND "
                                              "name='table_generation'"));
    if (!has.step())
        return 0;
    Statement st(db.handle(),
                 QStringLiteral("SELECT generation FROM table_generation WHERE name=?"));
    st.bind(1, table);
    return st.step() ? st.int64(0) : 0;
}

void bump(Connection& db, const QString& table)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS table_generation (name TEXT PRIMARY KEY, "
                           "generation INTEGER NOT NULL)"));
    // An existing count is left alone; a new name starts at 0, so its first bump gives 1.
    Statement insert(db.handle(), QStringLiteral("INSERT OR IGNORE INTO table_generation (name, "
                                                 "generation) VALUES (?, 0)"));
    insert.bind(1, table);
    insert.run();
    Statement update(db.handle(), QStringLiteral("UPDATE table_generation SET generation = "
                                                 "generation + 1 WHERE name=?"));
    update.bind(1, table);
    update.run();
}

} // namespace TableGeneration
