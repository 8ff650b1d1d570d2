#include "catalogue/CatalogueCategories.h"

#include "store/Connection.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

namespace CatalogueCategories {

std::vector<Count> counts(const Connection& db, int kind)
{
    const QString field = quotedIdentifier(StoredSchema::category);
    // NULL and '' are both "no category": a file written by another program
    // may hold either, and the search finds both by the empty text.
    Statement st(db.handle(), QStringLiteral("SELECT %1, COUNT(*) FROM %2 GROUP BY %1")
                                  .arg(field, quotedIdentifier(Kind::table(kind))));
    std::vector<Count> out;
    while (st.step()) {
        const QString name = st.text(0);
        const qint64 rows = st.int64(1);
        if (name.isEmpty() && !out.empty() && out.front().name.isEmpty()) {
            out.front().rows += rows; // NULL sorts first, then ''
            continue;
        }
        out.push_back(Count{name.isNull() ? QString(QLatin1String("")) : name, rows});
    }
    return out;
}

QString noCategoryLabel()
{
    return QStringLiteral("（无分类）");
}

} // namespace CatalogueCategories
