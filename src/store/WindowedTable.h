#pragma once

#include "store/TableSource.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

class Connection;
class TableReader;

// The rows of one table that match a condition, offered to the file writers
// and the page layout (TableSource) while only a window of them is held: a
// list of any length is exported or printed in the same memory. Windows are
// read on demand, in rowid order, each in one short read of its own, so no
// read transaction stays open between them and the program's window can save
// orders meanwhile. The two windows used last are kept, so a page that
// straddles two windows is laid out band after band without reading again.
//
// The rows must be one consistent list: every window checks, inside its own
// read, that the file has not been changed by another connection since the
// first window was read, and throws AppError if it has (the caller's output
// is then abandoned, not written half old, half new).
class WindowedTable : public TableSource {
public:
    static constexpr int defaultWindowRows = 1024;

    // `where` (may be empty) with `params` selects the rows, as for TableReader.
    WindowedTable(Connection& connection, const QString& table, const QString& where = QString(),
                  const QVariantList& params = {}, int windowRows = defaultWindowRows);
    ~WindowedTable() override;

    int rowCount() const override { return m_rowCount; }
    QVariant value(int row, const QString& field) const override;
    FieldKind fieldKind(const QString& field) const override;

    // Windows read so far, counting a window read again: for tests.
    int windowsRead() const { return m_windowsRead; }

private:
    struct Window {
        int number = -1;
        std::vector<QByteArray> rows;
    };
    const Window& window(int number) const;
    void readWindow(int number, Window& into) const;

    Connection& m_connection;
    std::unique_ptr<TableReader> m_reader;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex;
    std::vector<FieldKind> m_kinds;
    int m_windowRows;
    int m_rowCount = 0;
    qint64 m_version = 0;

    // After which rowid each window starts, for the windows whose start is known.
    mutable std::vector<qint64> m_windowStart;
    mutable Window m_windows[2];
    mutable int m_lastUsed = 0;
    mutable int m_windowsRead = 0;
};
