#pragma once

#include "store/RowCondition.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Connection;
class Database;
class DataSet;
class TableReader;

// Searching one catalogue by a field chosen from a fixed list, exactly or by
// a contains match. An empty keyword (after trimming) lists the whole table.
namespace CatalogueSearch {

// The items of the tab's field list, in order. Tab 0 has no ISSN item.
QStringList searchFields(int kind);

struct Request {
    int kind = 0;
    QString field;   // one of searchFields(kind)
    QString keyword; // trimmed; empty: no restriction
    bool contains = false;
    // For a contains search with a keyword of Latin letters: the keyword as
    // matched against the stored pinyin keys (see PinyinKeys); else empty.
    QString pinyinKey;
    // Only the rows of this 分类 (CatalogueCategories; empty: those without
    // one), whatever the keyword; none: every category.
    std::optional<QString> category;
};

// Builds the request from the search bar's state. Throws AppError for a field
// index outside the tab's list.
Request makeRequest(int kind, int fieldIndex, const QString& keywordText, bool contains);

// The rows the request asks for: its field equal to or containing the
// keyword, and for a pinyin key, also the rows whose stored search keys of
// that field contain it (when the file has keys for the field: files made
// before keys were stored have none), and of the request's category. No
// terms for an empty keyword and no category. Both fronts search through it.
RowCondition condition(const Connection& connection, const Request& request);

// Re-opens the data set with the request's rows.
void run(DataSet& catalogue, const Request& request);

// A reader of the request's rows straight from `db`'s file, for output that
// streams them instead of holding them (the command line's search).
std::unique_ptr<TableReader> openReader(const Database& db, const Request& request);

} // namespace CatalogueSearch
