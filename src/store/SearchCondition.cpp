#include "store/SearchCondition.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/SearchKeyTable.h"
#include "store/Statement.h"

namespace SearchCondition {

namespace {

// LIKE pattern that matches `keyword` literally anywhere; '\' is the escape.
QString containsPattern(const QString& keyword)
{
    QString escaped;
    escaped.reserve(keyword.size() + 2);
    for (const QChar c : keyword) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QStringList tableColumns(const Connection* connection, const QString& table)
{
    Statement st(connection ? connection->handle() : nullptr,
                 QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotedIdentifier(table)));
    QStringList names;
    for (int i = 0; i < st.columnCount(); ++i)
        names << st.columnName(i);
    return names;
}

} // namespace

Condition build(const Connection* connection, const QString& table, const QString& field,
                const QString& keyword, TextMatch match, const QStringList& keyedFields,
                const QString& searchKey)
{
    if (!tableColumns(connection, table).contains(field))
        throw AppError(QStringLiteral("Unknown field %1 in %2").arg(field, table));
    if (match == TextMatch::Equals) {
        // NOCASE folds ASCII letters only: 1105-186x finds 1105-186X, while
        // Chinese text compares as it is.
        return {QStringLiteral("%1 = ? COLLATE NOCASE").arg(quotedIdentifier(field)), {keyword}};
    }
    // The engine refuses a longer pattern with "LIKE or GLOB pattern too
    // complex"; the limit counts the pattern's bytes, escapes and % included.
    const QString pattern = containsPattern(keyword);
    const int bytes = int(pattern.toUtf8().size());
    const int limit = connection ? connection->likePatternLimit() : 0;
    if (connection && connection->isOpen() && bytes > limit)
        throw AppError(QStringLiteral("Keyword too long for a contains search: its search pattern "
                                      "takes %1 bytes, at most %2 are allowed")
                           .arg(bytes)
                           .arg(limit));
    if (!searchKey.isEmpty() && keyedFields.contains(field)) {
        // Still one statement: the text itself, or the keys stored beside the
        // row. The keys are looked up row by row on their rowid rather than
        // gathered in a list first: a page then reads only the keys of the
        // rows it passes, not the whole key table again.
        return {QStringLiteral("%1 LIKE ? ESCAPE '\\' OR EXISTS (SELECT 1 FROM %2 AS k "
                               "WHERE k.rid = %3.rowid AND k.%1 LIKE ? ESCAPE '\\')")
                    .arg(quotedIdentifier(field), quotedIdentifier(SearchKeyTable::name(table)),
                         quotedIdentifier(table)),
                {pattern, containsPattern(searchKey)}};
    }
    return {QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(quotedIdentifier(field)), {pattern}};
}

} // namespace SearchCondition
