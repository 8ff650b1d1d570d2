#pragma once

#include "store/TableSource.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <vector>

class Connection;

// A query data set: the rows of one table held in memory (a static cursor),
// a current row, an optional client-side "field = value" filter, and the
// append/edit/post/delete operations, each posted to the file at once.
// Views follow through rowsChanged(); while the display is suspended the
// signal is held back and sent once on resume, so a grid repaints once.
class DataSet : public QObject, public TableSource {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class Match { Equals, Contains };

    explicit DataSet(QObject* parent = nullptr);

    void setConnection(Connection* connection) { m_connection = connection; }
    Connection* connection() const { return m_connection; }

    // --- opening ---
    void openTable(const QString& table);
    // Rows of `table` whose `field` equals / contains `keyword`. The field must
    // be one of the table's columns; the keyword is always a bound parameter
    // and LIKE wildcards in it are matched literally.
    // Exact matches ignore the case of Latin letters. A contains search with a
    // `searchKey` on a field that has stored search keys also finds the rows
    // whose keys contain it.
    void openSearch(const QString& table, const QString& field, const QString& keyword, Match match,
                    const QString& searchKey = QString());
    // The fields of `table` that have search keys in its side table (see
    // SearchKeyTable); none for databases made without them.
    void setSearchKeys(const QString& table, const QStringList& keyedFields);
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    QString table() const { return m_table; }

    // --- fields ---
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const { return m_fieldIndex.value(name, -1); }
    FieldKind fieldKind(const QString& field) const override;

    // --- filter ---
    void setFilter(const QString& field, qint64 equals);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    QString filterText() const;

    // --- navigation over the rows the filter lets through ---
    int recordCount() const { return int(m_visible.size()); }
    int rowCount() const override { return recordCount(); }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);

    // --- reading ---
    QVariant value(int row, const QString& field) const override;
    QVariant field(const QString& name) const; // of the current row
    QString text(const QString& name) const;   // null reads as ""
    qint64 integer(const QString& name) const; // null reads as 0
    double number(const QString& name) const;  // null or empty reads as 0

    // --- editing ---
    void append();
    void edit();
    void setField(const QString& name, const QVariant& value);
    void post();
    void cancel();
    void removeCurrent();
    // Deletes every row the filter lets through, in one transaction: all or nothing.
    void removeAllVisible();

    // --- display suspension ---
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_suspend > 0; }

Q_SIGNALS:
    void rowsChanged();
    void currentRowChanged(int row);

private:
    struct Row {
        qint64 rowid = 0;
        QByteArray data;
    };

    void load(const QString& table, const QString& sql, const QVariantList& params);
    void rebuildVisible();
    bool passesFilter(const Row& row) const;
    int requireField(const QString& name) const;
    const Row& visibleRow(int row) const;
    Row& currentRecord();
    void notify();
    void requireBrowse(const char* what) const;
    QStringList tableColumns(const QString& table) const;

    Connection* m_connection = nullptr;
    QString m_table;
    State m_state = State::Inactive;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex;
    std::vector<FieldKind> m_kinds;
    std::vector<Row> m_rows;
    std::vector<int> m_visible; // indices into m_rows
    int m_current = -1;         // index into m_visible

    QString m_keyedTable;
    QStringList m_keyedFields;

    QString m_filterField;
    qint64 m_filterValue = 0;
    bool m_filtered = false;

    QByteArray m_editBackup;
    std::vector<bool> m_touched;
    int m_suspend = 0;
    bool m_dirty = false;
};
