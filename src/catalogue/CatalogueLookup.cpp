#include "catalogue/CatalogueLookup.h"

#include "catalogue/CatalogueCode.h"
#include "store/Connection.h"
#include "store/DataSet.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

#include <initializer_list>

CatalogueLookup::CatalogueLookup(const Connection& db)
{
    QStringList columns;
    for (const QString& c :
         {StoredSchema::code, StoredSchema::title, StoredSchema::annualPrice,
          StoredSchema::monthlyPrice, StoredSchema::unitPrice, StoredSchema::periodicalType,
          StoredSchema::frequency, StoredSchema::publishingDays})
        columns << quotedIdentifier(c);
    for (int kind = 0; kind < Kind::Count; ++kind) {
        Statement s(db.handle(), QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                     .arg(columns.join(QLatin1String(", ")),
                                          quotedIdentifier(Kind::table(kind))));
        while (s.step()) {
            Entry e;
            e.code = CatalogueCode::stored(s.value(0).toString());
            const QString key = CatalogueCode::key(e.code);
            e.title = CatalogueCode::stored(s.value(1).toString());
            const QVariant annual = s.value(2);
            const QVariant issue = s.value(4);
            e.annualPrice = DataSet::numberOf(annual);
            e.monthlyPrice = DataSet::numberOf(s.value(3));
            e.hasAnnualPrice = !annual.isNull();
            e.hasIssuePrice = !issue.isNull();
            e.issuePrice = e.hasIssuePrice ? issue.toDouble() : 0.0;
            e.sort = s.value(5).toString();
            e.frequency = s.value(6).toString();
            e.publishingDays = s.value(7).toString();
            if (m_entries[kind].contains(key))
                m_repeated[kind][key].push_back(std::move(e));
            else
                m_entries[kind].insert(key, e);
        }
    }
}

const CatalogueLookup::Entry* CatalogueLookup::find(int kind, const QString& code) const
{
    if (!Kind::isValid(kind))
        return nullptr;
    const auto it = m_entries[kind].constFind(CatalogueCode::key(code));
    return it == m_entries[kind].cend() ? nullptr : &it.value();
}

const CatalogueLookup::Entry* CatalogueLookup::find(int kind, const QString& code,
                                                    const QString& title) const
{
    const Entry* first = find(kind, code);
    if (!first)
        return nullptr;
    const auto repeated = m_repeated[kind].constFind(CatalogueCode::key(code));
    if (repeated == m_repeated[kind].cend())
        return first;
    const QString wanted = CatalogueCode::stored(title);
    if (first->title == wanted)
        return first;
    for (const Entry& e : repeated.value()) {
        if (e.title == wanted)
            return &e;
    }
    return nullptr;
}
