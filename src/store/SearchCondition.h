#pragma once

#include "store/RowCondition.h"

#include <QString>
#include <QVariantList>

class Connection;

// The SQL of a RowCondition on one table. Every text is a bound parameter
// and LIKE wildcards in it are matched literally. Exactly compares the text as
// stored, an empty text matching empty and NULL values. Equals ignores the case of
// Latin letters; Contains finds the text anywhere in the value.
namespace SearchCondition {

struct Sql {
    QString where; // empty for an empty condition: every row
    QVariantList params;
};

// Throws AppError when a term's field is not a column of `table`, or when a
// text is too long for the engine's LIKE.
Sql build(const Connection* connection, const QString& table, const RowCondition& condition);

} // namespace SearchCondition
