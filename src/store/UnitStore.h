#pragma once

#include "store/UnitList.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Connection;

// The departments' lists a unit's clerk has collected, kept in tables of
// their own beside the program's five (made when the file first needs them,
// versioned in schema_version): the departments with their budgets, the
// sources they came from and their lines.
class UnitStore {
public:
    explicit UnitStore(Connection& db) : m_db(db) {}

    struct AddResult {
        enum class Outcome { Added, Replaced, SameFile };
        Outcome outcome = Outcome::Added;
        QString department; // for SameFile: the department that holds the file
        int linesAdded = 0;
        int linesRemoved = 0;
        int copiesChanged = 0;
    };
    // Stores a department's list in one transaction, or in the caller's
    // (to store many lists with one commit; if this throws, the caller's
    // transaction is to be rolled back whole). A department already
    // held gets its lines of the list's kind (all kinds for a desk's
    // database) replaced; a file whose checksum is already stored changes
    // nothing.
    AddResult add(const UnitList& list);
    // Removes the department, its sources and its lines; AppError when no
    // department has that name.
    void remove(const QString& department);
    // A fixed sum for the department, or none; AppError for an unknown
    // department or a sum that is not a finite number from 0 on.
    void setBudget(const QString& department, std::optional<double> budget);

    struct Department {
        qint64 id = 0; // AUTOINCREMENT: never handed out twice
        QString name;
        std::optional<double> budget;
        int lineCount = 0;
        QStringList files;
    };
    std::vector<Department> departments() const;

    struct StoredLine {
        qint64 department = 0;
        UnitLine line;
    };
    // Every stored line, by department and then in the order it was read.
    std::vector<StoredLine> lines() const;

    // The lines summed by code, kind and period, in the engine: as many rows
    // as the unit orders distinct periodicals, however many lines there are.
    // `name` is the title of the line of the first department by name.
    struct LineGroup {
        int kind = 0;
        QString code;
        QString period;
        QString name;
        qint64 copies = 0;
        double amount = 0; // the lines' own amounts, summed
    };
    std::vector<LineGroup> lineGroups() const;

    // Every line's department, code, period and copies, handed to `take` one
    // at a time as the engine reads them (nothing is kept), in no set order.
    struct LineCopies {
        qint64 department = 0;
        int kind = 0;
        QString code;
        QString period;
        int copies = 0;
        double amount = 0;
    };
    void forEachLine(const std::function<void(const LineCopies&)>& take) const;

    static constexpr int schemaVersion = 1;

private:
    bool hasTables() const;
    void ensureTables(); // inside the caller's transaction
    std::optional<qint64> departmentId(const QString& name) const;

    Connection& m_db;
};
