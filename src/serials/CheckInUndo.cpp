#include "serials/CheckInUndo.h"

namespace {

QString changeName(const QString& verb, const std::vector<CheckIn::DueIssue>& seen)
{
    if (seen.size() == 1)
        return QStringLiteral("%1 %2 %3")
            .arg(verb, seen.front().issue.code, seen.front().issue.expected.toString(Qt::ISODate));
    return QStringLiteral("%1 %2 期").arg(verb).arg(seen.size());
}

CheckInChange recorded(const QString& verb, const CheckIn& checkIn,
                       const std::vector<CheckIn::DueIssue>& seen)
{
    CheckInChange change{changeName(verb, seen), {}};
    change.marks.reserve(seen.size());
    for (const CheckIn::DueIssue& d : seen)
        change.marks.push_back({d.key(), d.received, checkIn.receivedOf(d.key())});
    return change;
}

} // namespace

namespace CheckInUndo {

std::optional<CheckInChange> markReceived(CheckIn& checkIn,
                                          const std::vector<CheckIn::DueIssue>& seen, int copies,
                                          const QDate& date)
{
    if (seen.empty())
        return std::nullopt;
    checkIn.markReceived(seen, copies, date);
    return recorded(QStringLiteral("登记"), checkIn, seen);
}

std::optional<CheckInChange> takeBack(CheckIn& checkIn, const std::vector<CheckIn::DueIssue>& seen)
{
    if (seen.empty())
        return std::nullopt;
    checkIn.undo(seen);
    return recorded(QStringLiteral("取消登记"), checkIn, seen);
}

bool undo(Connection& db, const CheckInChange& change)
{
    std::vector<IssueLog::Change> back;
    back.reserve(change.marks.size());
    for (const IssueLog::Change& c : change.marks)
        back.push_back({c.key, c.now, c.seen});
    return IssueLog(db).applyIfHeld(back);
}

bool redo(Connection& db, const CheckInChange& change)
{
    return IssueLog(db).applyIfHeld(change.marks);
}

} // namespace CheckInUndo
