#include "catalogue/CatalogueSearch.h"

#include "catalogue/CatalogueCode.h"
#include "catalogue/PinyinKeys.h"
#include "common/AppError.h"
#include "common/Text.h"
#include "store/DataSet.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/SearchKeyTable.h"
#include "store/StoredSchema.h"
#include "store/TableReader.h"

#include <QCoreApplication>

namespace CatalogueSearch {

// The order matters, because makeRequest takes an index into this list. For kinds 1 and 2 issn
// sits at 6 and domesticNumber at 7; for other kinds domesticNumber moves up to 6.
QStringList searchFields(int kind)
{
    using namespace StoredSchema;
    QStringList fields = {code, title, placeOfPublication, category, frequency, periodicalType};
    if (kind == 1 || kind == 2)
        fields << issn;
    fields << domesticNumber;
    return fields;
}

Request makeRequest(int kind, int fieldIndex, const QString& keywordText, bool contains)
{
    if (!Kind::isValid(kind))
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Invalid kind of periodical: %1").arg(kind));
    const QStringList fields = searchFields(kind);
    if (fieldIndex < 0 || fieldIndex >= fields.size())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Invalid search field: %1").arg(fieldIndex));
    const QString keyword = Text::trimBlanks(keywordText);
    return Request{kind, fields.at(fieldIndex), keyword, contains,
                   contains ? PinyinKeys::searchKey(keyword) : QString()};
}

RowCondition condition(const Connection& connection, const Request& request)
{
    RowCondition c;
    if (request.category)
        c.allOf << RowCondition::Term{StoredSchema::category, TextMatch::Exactly, *request.category,
                                      false};
    if (request.keyword.isEmpty())
        return c;
    const TextMatch match = request.contains ? TextMatch::Contains : TextMatch::Equals;
    c.anyOf << RowCondition::Term{request.field, match, request.keyword, false};
    const auto alsoAs = [&c, &request, match](const QString& text) {
        for (const RowCondition::Term& t : c.anyOf)
            if (t.text == text)
                return;
        c.anyOf << RowCondition::Term{request.field, match, text, false};
    };
    // Codes and CN numbers compare as the catalogue lookup compares them:
    // each form a catalogue may store is asked for, so an exact search is
    // still equalities on the field and keeps its index.
    if (request.field == StoredSchema::code) {
        if (!request.contains) {
            for (const QString& form : CatalogueCode::storedForms(request.keyword))
                alsoAs(form);
        } else {
            // A contains search scans anyway: the typed text and the one
            // other dash catalogues use (`80－446`), no more.
            const QString k = CatalogueCode::key(request.keyword);
            alsoAs(k);
            if (k.contains(QLatin1Char('-')))
                alsoAs(QString(k).replace(QLatin1Char('-'), QChar(char16_t(0xFF0D))));
        }
    } else if (request.field == StoredSchema::domesticNumber) {
        const QString core = CatalogueCode::domesticNumberCore(request.keyword);
        if (!core.isEmpty()) {
            if (!request.contains) {
                for (const QString& prefix :
                     {QString(), QStringLiteral("CN"), QStringLiteral("CN ")})
                    for (const QString& form : CatalogueCode::storedForms(prefix + core))
                        alsoAs(form);
            } else {
                alsoAs(core);
            }
        }
    }
    // The key table is looked at only for a keyword that can match a key.
    if (request.contains && !request.pinyinKey.isEmpty() &&
        SearchKeyTable::fields(connection, Kind::table(request.kind)).contains(request.field))
        c.anyOf << RowCondition::Term{request.field, TextMatch::Contains, request.pinyinKey, true};
    return c;
}

void run(DataSet& catalogue, const Request& request)
{
    const QString table = Kind::table(request.kind);
    if (request.keyword.isEmpty() && !request.category) {
        catalogue.openTable(table);
        return;
    }
    if (!catalogue.connection())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "The catalogue has no database connection"));
    catalogue.openMatching(table, condition(*catalogue.connection(), request));
}

std::unique_ptr<TableReader> openReader(const Database& db, const Request& request)
{
    return TableReader::matching(db.connection, Kind::table(request.kind),
                                 condition(db.connection, request));
}

} // namespace CatalogueSearch
