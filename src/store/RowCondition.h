#pragma once

#include <QList>
#include <QString>

enum class TextMatch { Equals, Contains };

// Which rows of a table to read, said without SQL: a row is read when any one
// of the terms holds for it; no terms, every row. The store turns it into one
// SQL condition with every text a bound parameter (SearchCondition).
struct RowCondition {
    struct Term {
        QString field;
        TextMatch match = TextMatch::Equals;
        QString text;
        // Matches the search keys stored for the row's `field` in the table's
        // key table (SearchKeyTable) instead of the field itself.
        bool inSearchKeys = false;
    };
    QList<Term> anyOf;

    bool isEmpty() const { return anyOf.isEmpty(); }
    // The rows whose `field` equals / contains `text`.
    static RowCondition on(const QString& field, TextMatch match, const QString& text)
    {
        return RowCondition{{Term{field, match, text, false}}};
    }
};
