#pragma once

#include "common/FileError.h"
#include "store/StoredOrder.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;
struct sqlite3_stmt;

// One order of the year renewed and what renewing it makes, or why it is
// not renewed.
struct RenewalLine {
    QString code;
    QString title;
    int kind = 0;
    int copies = 0;
    QString oldPeriod;
    double oldAmount = 0;
    bool renewed = false;
    // When renewed: the new row as subscribing would store it.
    QString newPeriod;
    double annualPrice = 0;
    double monthlyPrice = 0;
    double newAmount = 0;
    // When not renewed: why.
    QString reason;

    double difference() const { return newAmount - oldAmount; }
    // The change in percent of the old amount; none when the old amount is 0.
    std::optional<double> percent() const;
};

// The lines of a renewal plan, kept in a scratch database rather than in
// memory, so that a plan of any size is made, shown, exported and posted in
// the same memory. The scratch file lives in a private temporary folder (see
// TemporaryFolder; one left by a killed run is removed by the next),
// encrypted with a random key that exists only in this process; it is
// attached to the connection of the order file, so posting copies the plan
// into the order file with a few set-based statements in one transaction.
// The order file itself is only read here. The table must not outlive the
// connection it was made on.
class EngineError;

class RenewalPlanTable {
public:
    // Attaches a new, empty scratch database to `db` (outside any transaction).
    explicit RenewalPlanTable(Connection& db);
    ~RenewalPlanTable();
    RenewalPlanTable(const RenewalPlanTable&) = delete;
    RenewalPlanTable& operator=(const RenewalPlanTable&) = delete;

    // The subscription years the order list holds orders of (the year a
    // period starts with, see StoredOrders::yearOf) before `beforeYear`,
    // latest first.
    static std::vector<int> pastYears(const Connection& db, int beforeYear);

    // Makes a line of `order`; `orderedAlready` says whether the order list
    // holds an order of the same kind and code for the year renewed to.
    using LineMaker = std::function<RenewalLine(const StoredOrder& order, bool orderedAlready)>;
    // Stores one line for every order of `year`, in the order list's order,
    // all read in one read of the file; the codes already ordered are those
    // of `orderedYear`. Returns the number of lines. Only once per table.
    // A write to the scratch file that fails (a full disk, a file size
    // limit) is a FileError naming that file and the system's reason: the
    // order file is not written here, so nothing of it has changed.
    int fill(int year, int orderedYear, const LineMaker& makeLine);

    int lineCount() const { return m_lines; }
    // Line `index` in the order list's order.
    RenewalLine line(int index) const;
    // Up to `count` lines from position `first` of the report's order: the
    // renewed lines kind by kind, then the others, each group in the order
    // list's order.
    void readReport(int first, int count,
                    const std::function<void(const RenewalLine&)>& onLine) const;

    // For posting (OrderHistory): the line table's qualified name; its columns
    // are seq (the line's index), source_row and serial (the old order's rowid
    // and serial, 0 when the file had none), the old order's values as read
    // (oldValueColumns(), in StoredOrders::columns() order), renewed (1 or 0)
    // and the new row's values (newRowColumns(), in the same order).
    QString lineTable() const;
    static QStringList oldValueColumns();
    static QStringList newRowColumns();
    Connection& connection() const { return m_db; }

private:
    QString qualified(const QString& table) const;
    void detach() noexcept;
    int fillLines(int year, int orderedYear, const LineMaker& makeLine);
    // `error` as a write to the scratch file that failed, when the system
    // says so.
    std::optional<FileError> scratchFailure(const EngineError& error) const;

    class ScratchFolder;

    Connection& m_db;
    std::unique_ptr<ScratchFolder> m_folder;
    QString m_schema;
    int m_lines = 0;
    bool m_filled = false;
};
