#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Connection;

enum class TextMatch { Equals, Contains };

// The SQL condition of a catalogue search: one field equal to, or containing,
// a keyword. The keyword is always a bound parameter and LIKE wildcards in it
// are matched literally. Exact matches ignore the case of Latin letters. A
// contains search with a `searchKey` on one of `keyedFields` (fields with
// search keys in the table's side table, see SearchKeyTable) also finds the
// rows whose keys contain it.
namespace SearchCondition {

struct Condition {
    QString where;
    QVariantList params;
};

// Throws AppError when `field` is not a column of `table`, or when the
// keyword is too long for the engine's LIKE.
Condition build(const Connection* connection, const QString& table, const QString& field,
                const QString& keyword, TextMatch match, const QStringList& keyedFields,
                const QString& searchKey);

} // namespace SearchCondition
