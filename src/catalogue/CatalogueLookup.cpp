#include "catalogue/CatalogueLookup.h"

#include "store/Connection.h"
#include "store/Kind.h"
#include "store/Statement.h"

CatalogueLookup::CatalogueLookup(Connection& db)
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        Statement s(db.handle(), QStringLiteral("SELECT \"报刊代号\", \"报刊名称\", \"全年价\", "
                                                "\"月价\", \"报刊种类\" FROM %1 ORDER BY rowid")
                                     .arg(quotedIdentifier(Kind::table(kind))));
        while (s.step()) {
            const QString code = s.value(0).toString();
            if (!m_entries[kind].contains(code)) // the first row of a code, as a search finds it
                m_entries[kind].insert(
                    code, {s.value(1).toString(), s.real(2), s.real(3), s.value(4).toString()});
        }
    }
}

const CatalogueLookup::Entry* CatalogueLookup::find(int kind, const QString& code) const
{
    if (!Kind::isValid(kind))
        return nullptr;
    const auto it = m_entries[kind].constFind(code);
    return it == m_entries[kind].cend() ? nullptr : &it.value();
}

void CatalogueLookup::insert(int kind, const QString& code, const Entry& entry)
{
    if (Kind::isValid(kind))
        m_entries[kind].insert(code, entry);
}
