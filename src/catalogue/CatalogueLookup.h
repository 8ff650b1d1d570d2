#pragma once

#include <QHash>
#include <QString>

class Connection;

// The clerk's catalogue entries of a set of codes, read once: what a
// collected list is checked against and what the consolidated order is
// priced with.
class CatalogueLookup {
public:
    struct Entry {
        QString name;
        double annualPrice = 0;
        double monthlyPrice = 0;
        QString sort; // 报刊种类: newspaper, periodical, ... as the catalogue says
    };
    // Reads the codes of all three catalogues.
    explicit CatalogueLookup(Connection& db);
    CatalogueLookup() = default;

    // Null when the catalogue of `kind` has no such code.
    const Entry* find(int kind, const QString& code) const;
    void insert(int kind, const QString& code, const Entry& entry);

private:
    QHash<QString, Entry> m_entries[3];
};
