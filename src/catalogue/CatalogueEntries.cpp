#include "catalogue/CatalogueEntries.h"

#include "common/Text.h"
#include "store/Connection.h"
#include "store/DataSet.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "store/StoredOrder.h"

namespace CatalogueEntries {

QHash<QString, Entry> read(const Connection& db, int kind)
{
    QHash<QString, Entry> entries;
    Statement st(db.handle(),
                 QStringLiteral("SELECT \"报刊代号\", \"报刊名称\", \"全年价\", \"月价\" FROM %1 "
                                "ORDER BY rowid")
                     .arg(Kind::table(kind)));
    while (st.step()) {
        const QString code = Text::trimBlanks(st.value(0).toString());
        if (entries.contains(code))
            continue;
        entries.insert(code, Entry{code, Text::trimBlanks(st.value(1).toString()),
                                   DataSet::numberOf(st.value(2)), DataSet::numberOf(st.value(3))});
    }
    return entries;
}

} // namespace CatalogueEntries
