#include "catalogue/CatalogueSearch.h"

#include "catalogue/PinyinKeys.h"
#include "common/AppError.h"
#include "common/Text.h"
#include "store/DataSet.h"
#include "store/Database.h"
#include "store/SearchCondition.h"
#include "store/TableReader.h"
#include "store/Kind.h"

namespace CatalogueSearch {

QStringList searchFields(int kind)
{
    QStringList fields = {QStringLiteral("报刊代号"), QStringLiteral("报刊名称"), QStringLiteral("出版地"),
                          QStringLiteral("分类"),     QStringLiteral("刊期"),     QStringLiteral("报刊种类")};
    if (kind == 1 || kind == 2)
        fields << QStringLiteral("ISSN");
    fields << QStringLiteral("国内统一刊号");
    return fields;
}

Request makeRequest(int kind, int fieldIndex, const QString& keywordText, bool contains)
{
    if (!Kind::isValid(kind))
        throw AppError(QStringLiteral("Invalid kind of periodical: %1").arg(kind));
    const QStringList fields = searchFields(kind);
    if (fieldIndex < 0 || fieldIndex >= fields.size())
        throw AppError(QStringLiteral("Invalid search field: %1").arg(fieldIndex));
    const QString keyword = Text::trimBlanks(keywordText);
    return Request{kind, fields.at(fieldIndex), keyword, contains,
                   contains ? PinyinKeys::searchKey(keyword) : QString()};
}

void run(DataSet& catalogue, const Request& request)
{
    const QString table = Kind::table(request.kind);
    if (request.keyword.isEmpty())
        catalogue.openTable(table);
    else
        catalogue.openSearch(table, request.field, request.keyword,
                             request.contains ? DataSet::Match::Contains : DataSet::Match::Equals,
                             request.pinyinKey);
}

std::unique_ptr<TableReader> openReader(const Database& db, const Request& request)
{
    const QString table = Kind::table(request.kind);
    if (request.keyword.isEmpty())
        return std::make_unique<TableReader>(db.adoDb.handle(), table);
    const SearchCondition::Condition c = SearchCondition::build(
        &db.adoDb, table, request.field, request.keyword,
        request.contains ? TextMatch::Contains : TextMatch::Equals, db.keyedFields(request.kind),
        request.pinyinKey);
    return std::make_unique<TableReader>(db.adoDb.handle(), table, c.where, c.params);
}

} // namespace CatalogueSearch
