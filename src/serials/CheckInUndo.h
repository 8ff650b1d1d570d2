#pragma once

#include "serials/CheckIn.h"
#include "serials/IssueLog.h"

#include <QString>
#include <optional>
#include <vector>

class Connection;

// A check-in the window made, or one it took back, kept so that it can be
// taken back and made again: each issue's mark as it was and as the window
// left it (copies 0: no mark), named by the issue's key (code, kind, 订期,
// expected date), which no other issue shares.
struct CheckInChange {
    QString name;                        // "登记 16-497 2027-03-10", for the button
    std::vector<IssueLog::Change> marks; // seen: before the change, now: after it
};

// Check-ins and their take-backs recorded, and the recorded change taken
// back (undo) or made again (redo). Each is a change to the log like any
// other: in one transaction, every mark is given its other value only while
// it still holds exactly the one the change left (copies and date), else
// nothing is written and the result is false.
namespace CheckInUndo {

// CheckIn::markReceived, and what it changed; none when `seen` is empty.
std::optional<CheckInChange> markReceived(CheckIn& checkIn,
                                          const std::vector<CheckIn::DueIssue>& seen, int copies,
                                          const QDate& date);
// CheckIn::undo, and what it changed; none when `seen` is empty.
std::optional<CheckInChange> takeBack(CheckIn& checkIn, const std::vector<CheckIn::DueIssue>& seen);

// Puts every mark back from `now` to `seen`.
bool undo(Connection& db, const CheckInChange& change);
// Puts every mark on again from `seen` to `now`.
bool redo(Connection& db, const CheckInChange& change);

} // namespace CheckInUndo
