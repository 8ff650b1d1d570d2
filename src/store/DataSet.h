#pragma once

#include "store/SearchCondition.h"
#include "store/TableSource.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class Connection;
class TableReader;

// A query data set: the rows of one table held in memory (a static cursor),
// a current row, an optional client-side "field = value" filter, and the
// append/edit/post/delete operations, each posted to the file at once.
// Views follow through rowsChanged(); while the display is suspended the
// signal is held back and sent once on resume, so a grid repaints once.
//
// Rows come in rowid order. With a page size set, opening reads only the
// first page and fetchMore() reads on where the last page ended (keyset
// paging on the rowid); between pages no statement is running, so the file
// holds no read transaction and the order list can be written at any time.
class DataSet : public QObject, public TableSource {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Match = TextMatch;
    static constexpr int defaultPageSize = 256;

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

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

    // --- paging ---
    // Rows read when the data set opens and by fetchMore() without a count;
    // 0 (the default) reads every row at open. Applies from the next open.
    void setPageSize(int rows) { m_pageSize = qMax(0, rows); }
    int pageSize() const { return m_pageSize; }
    // More rows wait in the file. Only while browsing: a row being appended
    // stays the last one until it is posted or cancelled.
    bool canFetchMore() const;
    bool isFullyFetched() const { return !canFetchMore(); }
    // Reads up to `rows` more rows (the page size when `rows` <= 0); returns
    // how many were read. Views hear of them through rowsAboutToBeAppended()
    // and rowsAppended(). After a read error nothing more is offered.
    int fetchMore(int rows = 0);
    void fetchAll();

    // --- fields ---
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const { return m_fieldIndex.value(name, -1); }
    FieldKind fieldKind(const QString& field) const override;

    // --- filter ---
    void setFilter(const QString& field, qint64 equals);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    QString filterText() const;

    // --- navigation over the rows read so far that the filter lets through ---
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
    // Visible rows first..last (inclusive) are about to follow the last one;
    // not sent while the display is suspended (rowsChanged() comes on resume).
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended();

private:
    struct Row {
        qint64 rowid = 0;
        QByteArray data;
    };

    // Opens `table` with the rows matching `where` (SQL, may be empty) and
    // reads the first page.
    void load(const QString& table, const QString& where, const QVariantList& params);
    // Reads up to `rows` rows after the last one read (all when < 0).
    int readRows(qint64 rows);
    int fetch(qint64 rows); // readRows() for the views, which hear of the new rows
    void rebuildVisible();
    bool passesFilter(const Row& row) const;
    int requireField(const QString& name) const;
    const Row& visibleRow(int row) const;
    Row& currentRecord();
    void notify();
    void requireBrowse(const char* what) const;

    Connection* m_connection = nullptr;
    QString m_table;
    State m_state = State::Inactive;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex;
    std::vector<FieldKind> m_kinds;
    std::vector<Row> m_rows;
    std::vector<int> m_visible; // indices into m_rows
    int m_current = -1;         // index into m_visible

    int m_pageSize = 0;
    std::unique_ptr<TableReader> m_reader; // the open table or search, read page by page
    bool m_atEnd = true;
    bool m_fetching = false; // a view told of new rows may ask for more at once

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
