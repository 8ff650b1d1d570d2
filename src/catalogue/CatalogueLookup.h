#pragma once

#include "store/Kind.h"

#include <QHash>
#include <QString>
#include <vector>

class Connection;

// The clerk's three catalogues read once and found by code: what
// subscribing's checks, a renewal and its dry run, the unit's lists and the
// serials read of a catalogue row. Codes are compared by CatalogueCode::key;
// where a catalogue repeats a code, the first row in the catalogue's order
// is the one found, as a search lists it first.
class CatalogueLookup {
public:
    struct Entry {
        QString code;  // as an order stores it (CatalogueCode::stored)
        QString title; // without the blanks around it
        // Empty prices read as 0, as subscribing reads them; the flags tell
        // an empty price from a 0.
        double annualPrice = 0;
        double monthlyPrice = 0;
        double issuePrice = 0; // 单价
        bool hasAnnualPrice = false;
        bool hasIssuePrice = false;
        QString sort;           // 报刊种类: newspaper, periodical, ... as the catalogue says
        QString frequency;      // 刊期
        QString publishingDays; // 出版日期
    };

    // Reads every row of the three catalogues of `db`.
    explicit CatalogueLookup(const Connection& db);
    CatalogueLookup() = default;

    // Null when the catalogue of `kind` has no row of that code.
    const Entry* find(int kind, const QString& code) const;
    // The row of that code and title (titles compared without the blanks
    // around them); the row of the code alone where the code is on one row
    // only. Null where the code is on several rows and none has the title:
    // editions under one code are told apart by their titles only.
    const Entry* find(int kind, const QString& code, const QString& title) const;

private:
    QHash<QString, Entry> m_entries[Kind::Count];
    // The rows after the first of a code the catalogue repeats.
    QHash<QString, std::vector<Entry>> m_repeated[Kind::Count];
};
