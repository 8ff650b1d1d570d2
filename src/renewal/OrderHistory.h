#pragma once

#include "store/StoredOrder.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Connection;
class RenewalPlanTable;

// The orders of past subscription years, kept beside the order list rather
// than deleted: table OrderHistory holds the order list's eight columns plus
// 订阅年度 (the subscription year) and 归档时间 (when the row was archived),
// and, for undo, the renewal that archived it and the rowid it had.
//
// A renewal moves the orders of one year into the history and posts their
// renewed rows, in one transaction; it is recorded (tables Renewal and
// RenewalAdded) so that it can be undone while the rows it posted are as it
// left them. The tables are made in the transaction of the first renewal,
// with their version in schema_version; a file without them has no history.
// The order list table itself is never altered.
namespace OrderHistory {

QString table(); // "OrderHistory"
constexpr int schemaVersion = 1;

bool present(const Connection& db);

// The years the history holds, latest first.
std::vector<int> years(const Connection& db);

struct Row {
    QVariantList values; // the order list's eight columns
    int year = 0;
    QString archived; // yyyy-MM-dd hh:mm:ss
};
// The archived orders of `year` (all kinds when kind < 0), in the order they
// had in the order list.
std::vector<Row> rows(const Connection& db, int year, int kind = -1);

// One renewal as it is posted: the plan holds the orders of `fromYear` as
// they were read (each is moved only while the file still holds it so) and
// the new rows.
struct Posting {
    int fromYear = 0;
    int toYear = 0;
    QDateTime when;
    const RenewalPlanTable* plan = nullptr;
};
// Writes it in one transaction, with a few statements over the whole plan,
// and returns the renewal's number. Throws RowChangedError, writing nothing,
// when an archived order was changed or deleted meanwhile; AppError when the
// file cannot be written.
qint64 post(Connection& db, const Posting& posting);

struct Renewal {
    qint64 id = 0;
    int fromYear = 0;
    int toYear = 0;
    QString when;
    int added = 0;
    int archived = 0;
};
// The latest renewal not undone, if any.
std::optional<Renewal> lastRenewal(const Connection& db);

// Undoes the latest renewal in one transaction: its rows leave the order
// list, its archived orders come back with their old places. Refused with
// AppError, nothing written, when a renewed row was changed or deleted, or
// an order of the new year was added, since the renewal.
void undo(Connection& db, qint64 renewalId);

} // namespace OrderHistory
