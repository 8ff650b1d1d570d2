#pragma once

#include "store/Connection.h"
#include "unit/UnitList.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The departments' lists a unit's clerk has collected, kept in tables of
// their own beside the program's five (made when the file first needs them,
// versioned in schema_version): the departments with their budgets, the
// sources they came from and their lines.
class UnitStore {
public:
    explicit UnitStore(Connection& db);
    ~UnitStore();
    UnitStore(const UnitStore&) = delete;
    UnitStore& operator=(const UnitStore&) = delete;

    // One transaction for many adds, with a cache that holds the lines'
    // indexes meanwhile; rolled back unless committed.
    class Batch {
    public:
        explicit Batch(Connection& db);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void commit();

    private:
        Connection& m_db;
        qint64 m_cacheSize = -2000;
        std::optional<Connection::Transaction> m_transaction;
    };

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
    // database) replaced; a file whose checksum is already stored for the
    // same department changes nothing (the same bytes for another department
    // are that department's list).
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
    // What departments() reads besides names and budgets: without the line
    // counts no line is read (lineCount stays 0), without the files no source.
    struct DepartmentDetails {
        bool lineCounts = true;
        bool files = true;
    };
    std::vector<Department> departments(DepartmentDetails details) const;
    std::vector<Department> departments() const; // with everything

    struct StoredLine {
        qint64 department = 0;
        UnitLine line;
    };
    // Every stored line, by department and then in the order it was read.
    std::vector<StoredLine> lines() const;

    // The lines summed by code, kind and period, in the engine: as many rows
    // as the unit orders distinct periodicals, however many lines there are.
    // Read from the kept sums when they are current, else from the lines.
    struct LineGroup {
        int kind = 0;
        QString code;
        QString period;
        qint64 copies = 0;
        double amount = 0; // the lines' own amounts, summed
    };
    std::vector<LineGroup> lineGroups() const;
    // The title the first department by name gave that code and period.
    QString firstTitle(int kind, const QString& code, const QString& period) const;

    // Every line's department, code, period and copies, handed to `take` one
    // at a time as the engine reads them (nothing is kept), by kind, code and
    // period; `newGroup` marks the first line of each.
    struct LineCopies {
        qint64 department = 0;
        int kind = 0;
        QString code;
        QString period;
        int copies = 0;
        double amount = 0;
        bool newGroup = false;
    };
    void forEachLine(const std::function<void(const LineCopies&)>& take) const;
    // The same for one department's lines, in the order they were stored
    // (`newGroup` is not set).
    void forEachLineOf(qint64 department, const std::function<void(const LineCopies&)>& take) const;

    // A department's total as the summary charges it, kept beside its lines
    // so that the summary need not read them all. Every add and remove drops
    // the department's row in its own transaction; the summary sums the
    // departments that have none (or one of another catalogue) and keeps it.
    struct KeptTotal {
        qint64 department = 0;
        qint64 catalogue = 0; // catalogueGeneration() it was summed under
        int lineCount = 0;
        qint64 copies = 0;
        double amount = 0;
    };
    std::vector<KeptTotal> keptTotals() const; // empty for a file of version 2 or older
    // Stores the totals in one transaction (or the caller's), replacing
    // those of the same departments; a department no longer held is skipped.
    void keepTotals(const std::vector<KeptTotal>& totals);
    // Sums the lines by kind, code and period into UnitGroupTotal (one
    // pass, in one transaction or the caller's) unless they are current:
    // every add and remove marks them stale in its own transaction.
    void keepGroups();
    // Grows whenever a catalogue's rows are replaced as a whole.
    qint64 catalogueGeneration() const;

    // Who pays a department's lines: the unit (公费, the default) or the
    // person (自费). Kept in UnitPayer (part unit_payer of schema_version),
    // beside the unit's tables, by department id (never handed out twice, so
    // a removed department's marks never reach another): one mark for the
    // whole list (code and period empty) and marks for single lines (code
    // and period), a line's own mark before its list's.
    enum class Payer { Unit, Person };
    static QString payerText(Payer payer); // "公费", "自费"
    static std::optional<Payer> payerOf(const QString& text);
    struct PayerMark {
        qint64 department = 0;
        QString code;   // empty: the whole list
        QString period; // with code
        Payer payer = Payer::Unit;
    };
    // Sets the mark in its own transaction (公费 for the whole list removes
    // the list's mark, 公费 for a line stores it, so that a line can be 公费
    // in a 自费 list). AppError for an unknown department, a code without a
    // period or a line the department does not have.
    void setPayer(const QString& department, Payer payer, const QString& code = QString(),
                  const QString& period = QString());
    std::vector<PayerMark> payerMarks() const; // empty for a file without the table
    static constexpr int payerSchemaVersion = 1;
    // A department's rows exactly as stored, every column of each with its
    // value as the engine holds it (an integer's type, a double's bits), for
    // taking its removal back: its UnitDepartment row (id, name, budget),
    // its UnitSource and its UnitLine rows in id order. The ids are
    // AUTOINCREMENT, never handed out twice, so they name these rows alone.
    struct DepartmentRows {
        QVariantList department;
        std::vector<QVariantList> sources;
        std::vector<QVariantList> lines;
        qint64 id() const { return department.value(0).toLongLong(); }
        QString name() const { return department.value(1).toString(); }
    };
    // None when no department has that name.
    std::optional<DepartmentRows> departmentRows(const QString& name) const;
    // Removes the department, its sources and its lines in one transaction
    // while they are exactly `rows` (no row more, none less, every value);
    // false, removing nothing, otherwise. Marks the kept sums stale as
    // remove() does.
    bool removeIfHeld(const DepartmentRows& rows);
    // Puts the rows back in one transaction with their own ids, so the
    // department is listed and summed as before; false, writing nothing,
    // when a row has one of those ids, a department that name or a source
    // that file's checksum. Marks the kept sums stale as add() does.
    bool restore(const DepartmentRows& rows);
    // Sets the budget of the department `id` (named `name`) to `to` while
    // it holds `from`; false, changing nothing, otherwise.
    bool replaceBudget(qint64 id, const QString& name, std::optional<double> from,
                       std::optional<double> to);

    // 2: the lines are indexed by kind, code and period for the summary.
    // 3: the lines' sums by kind, code and period (UnitGroupTotal, current
    //    while UnitKept holds 'groups') and the departments' totals
    //    (UnitDepartmentTotal) are kept.
    static constexpr int schemaVersion = 3;

private:
    bool hasTables() const;
    void ensureTables(); // inside the caller's transaction
    void createGroupIndex();
    void createKeptTotals();
    bool hasKeptTotals() const;
    bool groupsKept() const;
    void dropKeptGroups(); // inside an add's or a remove's transaction
    std::optional<qint64> departmentId(const QString& name) const;
    bool hasPayerTable() const;
    void ensurePayerTable(); // inside the caller's transaction
    std::optional<DepartmentRows> rowsOf(qint64 id) const;
    void markStale(qint64 department); // inside the caller's transaction

    struct Prepared;
    Connection& m_db;
    std::unique_ptr<Prepared> m_prepared;
};
