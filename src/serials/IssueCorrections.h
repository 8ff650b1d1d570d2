#pragma once

#include "serials/IssueLog.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

class Connection;

// What the clerk knows better than the catalogue, kept in tables of the
// clerk's file of their own (a catalogue update never touches them):
//  - a periodical's pattern, by code and title: its 刊期, its publishing
//    days, or its issues a year, and an offset in days for every date;
//  - issues that came but were not predicted: a 增刊 (supplement);
//  - marks on predicted issues: 合刊 (came combined with the issue before
//    it) and 不再催缺 (will not come; no claim slip names it again).
// Made when the file first needs them; a file without them has none.
class IssueCorrections {
public:
    struct Pattern {
        QString code;
        QString title;
        QString frequency; // 刊期 as IssueRules reads it; empty: the catalogue's
        QString days;      // 出版日期; empty: the catalogue's
        int perYear = 0;   // issues a year where the days are not named; 0: none
        int offsetDays = 0;
    };

    enum class Mark { Combined, NotComing };

    struct Supplement {
        qint64 id = 0; // the row's identity, never reused
        QString code;
        int kind = 0;
        QString title;
        QString period;
        QDate received;
        int copies = 0;
        QString note; // "增刊", or what the clerk wrote
    };

    explicit IssueCorrections(Connection& db) : m_db(db) {}

    // Every pattern, by code and title.
    std::vector<Pattern> patterns() const;
    // Sets the pattern of its code and title (replacing one there was).
    void setPattern(const Pattern& pattern);
    // False when there was none.
    bool clearPattern(const QString& code, const QString& title);

    // Every mark, keyed by IssueLog::Key::text().
    QHash<QString, Mark> marks() const;
    // Marks the issues, all in one transaction; `date` is the day of the mark.
    void mark(const std::vector<IssueLog::Key>& keys, Mark mark, const QDate& date);
    // Takes marks back; refuses (nothing changed) when one is gone already.
    void unmark(const std::vector<IssueLog::Key>& keys);

    std::vector<Supplement> supplements() const;
    void addSupplements(const std::vector<Supplement>& supplements);
    // Removes supplements by id; refuses (nothing changed) when one is gone already.
    void removeSupplements(const std::vector<qint64>& ids);

    // The version of these tables this program writes.
    static constexpr int schemaVersion = 1;

private:
    bool hasTables() const;
    void ensureTables(); // inside the caller's transaction

    Connection& m_db;
};
