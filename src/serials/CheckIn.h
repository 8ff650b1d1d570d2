#pragma once

#include "common/AppError.h"
#include "serials/ExpectedIssues.h"
#include "serials/IssueCorrections.h"
#include "serials/IssueLog.h"

#include <QDate>
#include <QHash>
#include <vector>

class Connection;

// A check-in or claim that cannot be: a day after today, or before the
// order's period. The message is English for the command line; the window
// shows shownText(), in Chinese.
class CheckInRefused : public ShownError {
public:
    using ShownError::ShownError;
};

// The mail room's work on the issues of the orders: which are due, which came,
// which are late, and the claim of the late ones. Shared by the check-in
// window and the command line. Lists take the dates the caller passes; a
// check-in and a claim slip are bounded by today (Clock), since nothing has
// come or is late on a day still to come.
class CheckIn {
public:
    // Days after its expected date an issue may still come before it is late.
    struct Grace {
        int frequentDays = 7; // daily and weekly periodicals
        int otherDays = 15;
        int estimatedDays = 30; // an estimated date (the end of its slice)
    };

    enum class Status { Waiting, Received, Partial, Late, NotComing };

    struct DueIssue {
        ExpectedIssues::Issue issue;
        IssueLog::Received received; // copies 0 when not checked in
        QDate claimed;               // invalid when never claimed
        Status status = Status::Waiting;
        bool combined = false;   // came as one 合刊 with the issue before it
        qint64 supplementId = 0; // a 增刊 checked in (not predicted); 0: a predicted issue
        QString supplementNote;  // "增刊", ...
        IssueLog::Key key() const;
        int missingCopies() const { return issue.copies - received.copies; }
        bool isSupplement() const { return supplementId != 0; }
    };

    CheckIn(Connection& db, Grace grace);

    // Reads the orders, the catalogue values, the patterns and the log again.
    void reload();
    const std::vector<SerialOrderRow>& orders() const { return m_orders; }

    // The issues expected on or before `until`, with their status as of
    // `until` (check-ins and claims dated after it not counted), and the
    // supplements received by then.
    std::vector<DueIssue> due(const QDate& until, const QString& code = QString()) const;
    // The issues not (fully) received within their grace period as of `asOf`;
    // an issue marked 不再催缺 is never late.
    std::vector<DueIssue> late(const QDate& asOf) const;
    // The late issues for a claim slip: those claimed before are left out
    // unless `includeClaimed`. Refuses (CheckInRefused) a day after today.
    std::vector<DueIssue> claims(const QDate& asOf, bool includeClaimed) const;

    // The issues of `code` expected on `expected` (of every kind when `kind` is -1).
    std::vector<DueIssue> issuesOn(const QString& code, const QDate& expected, int kind = -1) const;

    // The last day an issue may come before it counts as late.
    QDate lateAfter(const ExpectedIssues::Issue& issue) const;

    // Checks in `copies` more copies of the issues as they were listed
    // (`seen`), received on `date`; copies 0 means all still missing. The
    // issues of one code and date (its orders) share the copies, filled in
    // their order; issues of different codes or dates get `copies` each. All
    // or nothing: refuses issues already complete, more copies than are
    // missing, an issue changed by another program since it was listed, and
    // (CheckInRefused) a day after today, before the issue's order period, or
    // more than a month before the issue's (not estimated) expected day.
    void markReceived(const std::vector<DueIssue>& seen, int copies, const QDate& date);
    // Checks in each issue as a 合刊 (combined issue): it and the next issue
    // of its order came as one, all copies, on `date`.
    void markCombined(const std::vector<DueIssue>& seen, const QDate& date);
    // Checks in a 增刊 (an issue not predicted) of `code` received on `date`:
    // one for each subscription of the code (of `kind`, every kind when -1;
    // of `title` when not empty) whose period holds the date, `copies`
    // shared as markReceived does (0: each subscription's copies).
    // Returns what was checked in.
    std::vector<IssueCorrections::Supplement> addSupplement(const QString& code, int kind,
                                                            const QString& title, int copies,
                                                            const QDate& date, const QString& note);
    // Takes check-ins back (the issues are missing again; a 增刊 is removed;
    // a 合刊 is two issues missing again), all or nothing.
    void undo(const std::vector<DueIssue>& seen);
    // Marks the issues of a claim slip as claimed on `date`.
    void markClaimed(const std::vector<DueIssue>& issues, const QDate& date);
    // Marks missing issues 不再催缺 (will not come), on `date`; or takes the mark back.
    void markNotComing(const std::vector<DueIssue>& issues, const QDate& date);
    void takeBackNotComing(const std::vector<DueIssue>& issues);

    static QString statusText(const DueIssue& due);

    // The issue's mark as this object last read or wrote it (copies 0: none).
    IssueLog::Received receivedOf(const IssueLog::Key& key) const;

private:
    // `notComing`: the issue is marked 不再催缺.
    Status statusOf(const DueIssue& d, const QDate& asOf, bool notComing) const;
    std::vector<DueIssue> withLog(std::vector<ExpectedIssues::Issue> issues,
                                  const QDate& asOf) const;
    std::vector<DueIssue> supplementsUntil(const QDate& until, const QString& code) const;

    Connection& m_db;
    Grace m_grace;
    IssueLog m_log;
    IssueCorrections m_corrections;
    std::vector<SerialOrderRow> m_orders;
    QHash<QString, IssueLog::Received> m_received;
    QHash<QString, QDate> m_claimed;
    QHash<QString, IssueCorrections::Mark> m_marks;
    std::vector<IssueCorrections::Supplement> m_supplements;
};
