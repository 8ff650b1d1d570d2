#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

class Connection;

// The mail room's log of the issues of ordered periodicals: which issues came
// (how many copies, on which day) and which were claimed from the post office
// (on which day). Kept in tables of its own beside the program's five, made
// when the file first needs them; a file without them has an empty log.
//
// An issue is named by code, kind, title, 订期 and expected date: stable for
// as long as the order stands, and never shared by two issues (two editions
// under one code are told apart by their titles).
class IssueLog {
public:
    struct Key {
        QString code;
        int kind = 0;
        QString title;
        QString period;
        QDate expected;
        QString text() const; // one string for hashing
        // The text of the key's subscription (all but the date): text() is
        // subscriptionText() + dateText(expected).
        QString subscriptionText() const;
        static QString dateText(const QDate& expected);
        // The subscription's part of a text().
        static QString subscriptionOf(const QString& text);
    };
    struct Received {
        int copies = 0;
        QDate date;
    };

    explicit IssueLog(Connection& db) : m_db(db) {}

    // Every received mark and every claim, keyed by Key::text().
    QHash<QString, Received> received() const;
    QHash<QString, QDate> claimed() const;

    // One issue's mark as the caller saw it (copies 0: no mark) and as it is to be.
    struct Change {
        Key key;
        Received seen;
        Received now; // copies 0: the mark is removed
    };
    // Writes all changes in one transaction. If the log no longer holds what
    // the caller saw for any of them, another program changed it meanwhile:
    // nothing is written and AppError names the issue.
    void apply(const std::vector<Change>& changes);
    // The same, for taking a change back or making it again: false, with
    // nothing written, when the log no longer holds what the caller saw for
    // one of them (`changed` gets that one's key); other failures throw.
    bool applyIfHeld(const std::vector<Change>& changes, Key* changed = nullptr);
    // Claims the issues on `date`, all in one transaction.
    void markClaimed(const std::vector<Key>& keys, const QDate& date);

    // Brings a log written by an earlier program to this one's tables (the
    // title in the key, taken from the file's first order of the issue's
    // code, kind and period); nothing when there is no log or it is current.
    void upgrade();

    // The version of the log's tables this program writes.
    static constexpr int schemaVersion = 2;

private:
    bool hasTables() const;
    int storedVersion() const; // 0 when none
    void ensureTables();       // inside the caller's transaction

    Connection& m_db;
};
