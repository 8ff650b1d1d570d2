#include "store/SearchCondition.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/SearchKeyTable.h"
#include "store/Statement.h"

#include <QCoreApplication>

namespace SearchCondition {

namespace {

// LIKE pattern that matches `text` literally anywhere; '\' is the escape.
QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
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

// The engine refuses a longer pattern with "LIKE or GLOB pattern too
// complex"; the limit counts the pattern's bytes, escapes and % included.
void checkPatternLength(const Connection* connection, const QString& pattern)
{
    if (!connection || !connection->isOpen())
        return;
    const int bytes = int(pattern.toUtf8().size());
    const int limit = connection->likePatternLimit();
    if (bytes > limit)
        throw AppError(QCoreApplication::translate(
                           "vedosys-cli",
                           "Keyword too long for a contains search: its search pattern "
                           "takes %1 bytes, at most %2 are allowed")
                           .arg(bytes)
                           .arg(limit));
}

// `column` compared with the term's text; appends the bound value.
QString comparison(const Connection* connection, const QString& column,
                   const RowCondition::Term& term, QVariantList& params)
{
    if (term.match == TextMatch::Exactly) {
        // No text is no value: empty or NULL, as another program may store it.
        if (term.text.isEmpty())
            return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column);
        params << term.text;
        return column + QStringLiteral(" = ?");
    }
    if (term.match == TextMatch::Equals) {
        // NOCASE folds ASCII letters only: 1105-186x finds 1105-186X, while
        // Chinese text compares as it is.
        params << term.text;
        return column + QStringLiteral(" = ? COLLATE NOCASE");
    }
    const QString pattern = containsPattern(term.text);
    checkPatternLength(connection, pattern);
    params << pattern;
    return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

// The first term of `condition` that says `field` equals a text.
const RowCondition::Term* firstEquals(const RowCondition& condition, const QString& field)
{
    for (const RowCondition::Term& t : condition.anyOf)
        if (!t.inSearchKeys && t.match == TextMatch::Equals && t.field == field)
            return &t;
    return nullptr;
}

} // namespace

Sql build(const Connection* connection, const QString& table, const RowCondition& condition)
{
    Sql sql;
    QStringList columns;
    bool columnsRead = false;
    const auto termSql = [&](const RowCondition::Term& term) {
        if (term.inSearchKeys) {
            // Still one statement: the keys stored beside the row are looked
            // up row by row on their rowid rather than gathered in a list
            // first, so a page reads only the keys of the rows it passes.
            return QStringLiteral("EXISTS (SELECT 1 FROM %1 AS k WHERE k.rid = %2.rowid AND %3)")
                .arg(quotedIdentifier(SearchKeyTable::name(table)), quotedIdentifier(table),
                     comparison(connection, QStringLiteral("k.") + quotedIdentifier(term.field),
                                term, sql.params));
        }
        if (!columnsRead) {
            columns = tableColumns(connection, table);
            columnsRead = true;
        }
        if (!columns.contains(term.field))
            throw AppError(QCoreApplication::translate("vedosys-cli", "Unknown field %1 in %2")
                               .arg(term.field, table));
        return comparison(connection, quotedIdentifier(term.field), term, sql.params);
    };
    QStringList alternatives;
    for (const RowCondition::Term& term : condition.anyOf) {
        if (!term.inSearchKeys && term.match == TextMatch::Equals) {
            // Several texts one field may equal (the forms a code may be
            // stored in) are one IN: the engine looks each up in the
            // field's index, where an OR of equalities makes it scan.
            QStringList texts;
            for (const RowCondition::Term& other : condition.anyOf)
                if (!other.inSearchKeys && other.match == TextMatch::Equals &&
                    other.field == term.field)
                    texts << other.text;
            if (texts.size() > 1) {
                if (&term != firstEquals(condition, term.field))
                    continue; // written with the field's first equality
                if (!columnsRead) {
                    columns = tableColumns(connection, table);
                    columnsRead = true;
                }
                if (!columns.contains(term.field))
                    throw AppError(
                        QCoreApplication::translate("vedosys-cli", "Unknown field %1 in %2")
                            .arg(term.field, table));
                QStringList marks;
                for (const QString& text : texts) {
                    sql.params << text;
                    marks << QStringLiteral("?");
                }
                alternatives << QStringLiteral("%1 COLLATE NOCASE IN (%2)")
                                    .arg(quotedIdentifier(term.field),
                                         marks.join(QLatin1Char(',')));
                continue;
            }
        }
        alternatives << termSql(term);
    }
    QStringList all;
    if (!alternatives.isEmpty())
        all << (condition.allOf.isEmpty() || alternatives.size() == 1
                    ? alternatives.join(QStringLiteral(" OR "))
                    : QStringLiteral("(%1)").arg(alternatives.join(QStringLiteral(" OR "))));
    for (const RowCondition::Term& term : condition.allOf)
        all << termSql(term);
    sql.where = all.join(QStringLiteral(" AND "));
    return sql;
}

} // namespace SearchCondition
