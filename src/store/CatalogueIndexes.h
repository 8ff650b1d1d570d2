#pragma once

#include <QStringList>

class Connection;

// Indexes that let an exact search find its rows without reading the whole
// catalogue. Exact search compares with COLLATE NOCASE, so the indexes are
// built with that collation too; an index on a plain column would not serve
// it. Only fields whose values are nearly unique get one: on a field with a
// handful of distinct values (刊期) the engine would read most rows anyway.
// 分类 is the exception, for browsing rather than searching: an index on the
// plain column lets the category list count its rows with one GROUP BY that
// reads only the index, and lets a chosen category's rows be found by it.
namespace CatalogueIndexes {

// The indexed fields of a catalogue table that the file actually has.
QStringList fields(const Connection& db, const QString& table);
// The fields indexed for grouping (分类) that the file has.
QStringList groupFields(const Connection& db, const QString& table);
// Creates the missing indexes of the three catalogue tables.
void create(Connection& db);
// Drops them, so that a bulk reload does not maintain them row by row.
void drop(Connection& db);
// Adds the indexes a file made before them lacks. The file is still usable
// without them, so a file that cannot be written now (another program holds
// its lock, a read-only copy) is left as it is: false then.
bool addIfMissing(Connection& db) noexcept;

} // namespace CatalogueIndexes
