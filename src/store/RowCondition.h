#pragma once

#include <QList>
#include <QString>

// Equals ignores the case of Latin letters; Exactly compares the stored text
// as it is (a value picked from the stored ones, such as a category, so an
// index on the plain column serves it).
enum class TextMatch { Equals, Contains, Exactly };

// Which rows of a table to read, said without SQL: a row is read when any one
// of the terms of anyOf holds for it (no such terms: every row) and every term
// of allOf holds too (a category chosen beside a keyword). The store turns it into one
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
    QList<Term> allOf;

    bool isEmpty() const { return anyOf.isEmpty() && allOf.isEmpty(); }
    // The rows whose `field` equals / contains `text`.
    static RowCondition on(const QString& field, TextMatch match, const QString& text)
    {
        return RowCondition{{Term{field, match, text, false}}};
    }
};
