#pragma once

#include "store/TableSource.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class Connection;
class Statement;
struct RowCondition;
struct sqlite3;

// The rows of one table that match a condition, read in rowid order a page at
// a time (keyset paging on the rowid). Each page is one short run of a
// prepared statement that seeks to its first row; the statement is reset
// after every page, so between pages the file holds no read transaction and
// another connection may write. Both the data set behind the grids and the
// command line's streamed output read through it.
class TableReader {
public:
    // `where` is an SQL condition over the table's columns (empty: every row)
    // with `params` bound to its '?' markers in order. `extraColumn` (may be
    // empty) is an SQL expression read with each row after its fields, in the
    // same read (a row's serial from a side table, say); it is not a field.
    TableReader(sqlite3* db, const QString& table, const QString& where = QString(),
                const QVariantList& params = {}, const QString& extraColumn = QString());
    // The rows of `table` that `condition` lets through (see SearchCondition).
    static std::unique_ptr<TableReader> matching(const Connection& connection, const QString& table,
                                                 const RowCondition& condition);
    ~TableReader();
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    QStringList fieldNames() const { return m_fields; }
    QString fieldDeclType(int field) const; // as the table declares it
    FieldKind fieldKind(int field) const;   // from the declared type

    // Reads up to `rows` more rows (all that are left when `rows` < 0) and
    // calls `onRow` for each with the statement on that row: column 0 is the
    // rowid, the fields are columns 1 to fieldNames().size(), the extra column
    // follows them. Returns how many
    // rows were read. On an error (thrown by the engine or by `onRow`) the
    // position stays where the page began, so the page can be read again.
    using RowHandler = std::function<void(const Statement& row)>;
    int read(qint64 rows, const RowHandler& onRow);

    // Every row has been read.
    bool atEnd() const { return m_atEnd; }

    // The rowid of the last row read; the next read starts after it.
    qint64 lastRowid() const { return m_lastRowid; }
    // Goes back (or ahead) to read on after the row `rowid`.
    void restartAfter(qint64 rowid);
    // Where a new reader starts: before every row.
    static qint64 beforeFirstRow();

private:
    std::unique_ptr<Statement> m_page;
    QVariantList m_params;
    QStringList m_fields;
    qint64 m_lastRowid;
    bool m_atEnd = false;
};
