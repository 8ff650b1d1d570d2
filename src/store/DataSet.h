#pragma once

#include "store/RowCondition.h"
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
//
// A change (edit, delete) names its row by what was read: the rowid, the
// row's serial when the table has one (setSerialTable), and every field's
// value. A row that another program changed, deleted or replaced meanwhile
// matches no longer; the change is then refused with RowChangedError and
// nothing is written. The data set also knows the file's data version its
// rows were read under: a page is read on only while the file is unchanged,
// so rows of two different versions are never shown together.
class DataSet : public QObject, public TableSource {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    static constexpr int defaultPageSize = 256;

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    void setConnection(Connection* connection) { m_connection = connection; }
    // Rows are named by a serial that `serialTable` (row, serial) holds for
    // each rowid (see OrderSerial); empty: by rowid and contents alone.
    // Applies from the next open.
    void setSerialTable(const QString& serialTable) { m_serialTable = serialTable; }
    Connection* connection() const { return m_connection; }

    // --- opening ---
    void openTable(const QString& table);
    // The rows of `table` that `condition` lets through (see RowCondition and
    // SearchCondition for how texts are matched). Throws AppError when a
    // term's field is not one of the table's columns; the data set is then
    // closed.
    void openMatching(const QString& table, const RowCondition& condition);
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

    // --- another program's changes ---
    // Another connection committed to the file since the rows were read.
    bool isStale() const;
    // Reads the rows again from the start with the same table or search, the
    // filter kept. The current row is found again by its serial, else by the
    // value of `keyField` (when given), reading on at most as many rows as were held;
    // returns whether it was found (otherwise the first row is current).
    bool reload(const QString& keyField = QString());
    // The current row is still stored exactly as it is held (read now).
    bool isCurrentRowStored() const;
    // The serial of visible row `row`; 0 when it has none.
    qint64 serial(int row) const;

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
    // A stored value read as number() reads a field: null or blank text is 0,
    // other text must be a number.
    static double numberOf(const QVariant& value);

    // --- editing ---
    void append();
    void edit();
    void setField(const QString& name, const QVariant& value);
    void post();
    void cancel();
    // Throws RowChangedError, deleting nothing, when the row is not stored as read.
    void removeCurrent();
    // Deletes every row the filter lets through, in one transaction: all or
    // nothing (RowChangedError when one of them is not stored as read).
    // Returns how many rows the filter would let through are left in the
    // file: rows another program added that this data set had not read.
    int removeAllVisible();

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
    // A page was not read on because another program changed the file since
    // the rows were read (sent once per open, from the event loop); reload()
    // shows the file as it is now.
    void changedElsewhere();

private:
    struct Row {
        qint64 rowid = 0;
        qint64 serial = 0; // 0: none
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
    qint64 fileVersion() const;
    void markStale();
    // The condition that matches `row` only while it holds `data`, and its values.
    QString rowMatch() const;
    QVariantList rowMatchValues(const Row& row, const QByteArray& data) const;
    int changedRows() const;
    qint64 storedSerial(qint64 rowid) const;
    int countFilterMatches() const;

    Connection* m_connection = nullptr;
    QString m_table;
    QString m_where; // of the open table or search, for reload()
    QVariantList m_params;
    QString m_serialTable;
    bool m_hasSerials = false; // the open rows carry serials
    qint64 m_version = 0;      // the file's data version the rows were read under
    bool m_changeAnnounced = false;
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

    QString m_filterField;
    qint64 m_filterValue = 0;
    bool m_filtered = false;

    QByteArray m_editBackup;
    std::vector<bool> m_touched;
    int m_suspend = 0;
    bool m_dirty = false;
};
