#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement. Parameters are bound from 1 (SQLite's numbering) but
// columns are read from 0; bindAll() takes a 0-based list to hide that.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index1, const QVariant& value);
    void bindAll(const QVariantList& values);
    // Typed binds for loops that bind many rows: no QVariant on the way.
    void bindInt64(int index1, qint64 value);
    void bindDouble(int index1, double value);
    void bindText(int index1, const QString& text);
    // Column `col` of `from`'s current row, bound as the engine holds it
    // (type and bytes unchanged).
    void bindColumn(int index1, const Statement& from, int col);
    bool step();  // true while a row is available; throws on error
    void run();   // steps a statement that returns no rows
    void reset(); // ready to run again with new bindings

    int columnCount() const;
    QString columnName(int col) const;
    QString columnDeclType(int col) const;
    int columnType(int col) const; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL, ...
    // The same, for code outside the store that does not see the engine's constants.
    enum class Type { Integer, Real, Text, Blob, Null };
    Type type(int col) const;
    qint64 int64(int col) const;
    double real(int col) const;
    const char* utf8(int col, int* bytes) const;
    QString text(int col) const; // a null QString for NULL
    QVariant value(int col) const;

    sqlite3_stmt* handle() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// An identifier (table or column name) quoted for SQL text: names cannot be
// bound as parameters, so they are double-quoted with inner quotes doubled.
QString quotedIdentifier(const QString& identifier);
