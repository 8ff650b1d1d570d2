// Changing rows: append, edit, set fields, post, cancel and delete. Post
// writes the touched fields in one statement; until it succeeds the data set
// stays in its edit state, so cancel can still put the row back.
#include "store/DataSet.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/RowBlob.h"
#include "store/RowChangedError.h"
#include "store/Statement.h"

#include <memory>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>

namespace {

// The engine's handle of a data set's connection; a data set without one
// fails as a statement on it would.
sqlite3* openHandle(const Connection* connection)
{
    if (!connection)
        throw AppError(QCoreApplication::translate("vedosys-cli", "Database is not open"));
    return connection->handle();
}

} // namespace

void DataSet::requireBrowse(const char* what) const
{
    if (m_state == State::Inactive)
        throw AppError(QCoreApplication::translate("vedosys-cli", "Cannot %1: data set is closed")
                           .arg(QLatin1String(what)));
    if (m_state != State::Browse)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Cannot %1: data set is not in browse mode")
                .arg(QLatin1String(what)));
}

QString DataSet::rowMatch() const
{
    QStringList parts{QStringLiteral("rowid=?")};
    if (m_hasSerials)
        parts << QStringLiteral("(SELECT serial FROM %1 WHERE row=%2.rowid) IS ?")
                     .arg(quotedIdentifier(m_serialTable), quotedIdentifier(m_table));
    for (const QString& f : m_fields)
        parts << quotedIdentifier(f) + QStringLiteral(" IS ?");
    return parts.join(QStringLiteral(" AND "));
}

QVariantList DataSet::rowMatchValues(const Row& row, const QByteArray& data) const
{
    QVariantList values{row.rowid};
    if (m_hasSerials)
        values << (row.serial != 0 ? QVariant(row.serial) : QVariant());
    for (int f = 0; f < m_fields.size(); ++f)
        values << RowBlob::value(data, f);
    return values;
}

int DataSet::changedRows() const
{
    return sqlite3_changes(openHandle(m_connection));
}

qint64 DataSet::storedSerial(qint64 rowid) const
{
    Statement st(
        openHandle(m_connection),
        QStringLiteral("SELECT serial FROM %1 WHERE row=?").arg(quotedIdentifier(m_serialTable)));
    st.bind(1, rowid);
    return st.step() ? st.int64(0) : 0;
}

int DataSet::countFilterMatches() const
{
    const bool byFilter = m_filtered && !m_filterField.isEmpty() && fieldIndex(m_filterField) >= 0;
    Statement st(m_connection->handle(),
                 QStringLiteral("SELECT count(*) FROM %1%2")
                     .arg(quotedIdentifier(m_table),
                          byFilter
                              ? QStringLiteral(" WHERE %1=?").arg(quotedIdentifier(m_filterField))
                              : QString()));
    if (byFilter)
        st.bind(1, m_filterValue);
    return st.step() ? int(st.int64(0)) : 0;
}

void DataSet::append()
{
    requireBrowse("append");
    // The new row goes last: every row of the file comes before it.
    fetchAll();
    m_rows.push_back(Row{0, 0, RowBlob::empty(int(m_fields.size()))});
    m_visible.push_back(int(m_rows.size() - 1));
    m_current = recordCount() - 1;
    m_touched.assign(size_t(m_fields.size()), false);
    m_state = State::Insert;
    notify();
    Q_EMIT currentRowChanged(m_current);
}

void DataSet::edit()
{
    requireBrowse("edit");
    m_editBackup = currentRecord().data;
    m_touched.assign(size_t(m_fields.size()), false);
    m_state = State::Edit;
}

void DataSet::setField(const QString& name, const QVariant& value)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Dataset not in edit or insert mode"));
    const int f = requireField(name);
    Row& row = currentRecord();
    row.data = RowBlob::withValue(row.data, int(m_fields.size()), f, value);
    m_touched[size_t(f)] = true;
    notify();
}

void DataSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    Row& row = currentRecord();
    QStringList columns;
    QVariantList values;
    for (int f = 0; f < m_fields.size(); ++f) {
        if (!m_touched[size_t(f)])
            continue;
        columns << quotedIdentifier(m_fields[f]);
        values << RowBlob::value(row.data, f);
    }
    sqlite3* db = m_connection ? m_connection->handle() : nullptr;
    if (m_state == State::Insert) {
        QString sql;
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedIdentifier(m_table));
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quotedIdentifier(m_table), columns.join(QLatin1Char(',')),
                           marks.join(QLatin1Char(',')));
        }
        // The row and its serial come from one transaction (the caller's,
        // if one is open): no other program can replace the row in between.
        std::unique_ptr<Connection::Transaction> tx;
        if (m_hasSerials && db && sqlite3_get_autocommit(db))
            tx = std::make_unique<Connection::Transaction>(*m_connection);
        Statement st(db, sql);
        st.bindAll(values);
        st.run();
        const qint64 rowid = sqlite3_last_insert_rowid(db);
        const qint64 serial = m_hasSerials ? storedSerial(rowid) : 0;
        if (tx)
            tx->commit();
        row.rowid = rowid;
        row.serial = serial;
    } else if (!columns.isEmpty()) {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral("=?");
        // Only the row as it was read: the same serial and every field as
        // it was before the edit.
        Statement st(db,
                     QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(quotedIdentifier(m_table), sets.join(QLatin1Char(',')), rowMatch()));
        st.bindAll(values + rowMatchValues(row, m_editBackup));
        st.run();
        if (changedRows() == 0)
            throw RowChangedError();
    }
    m_state = State::Browse;
    m_editBackup.clear();
    // A posted row that the filter no longer lets through leaves the view.
    if (m_filtered && !passesFilter(row)) {
        rebuildVisible();
        m_current = qMin(m_current, recordCount() - 1);
    }
    notify();
}

void DataSet::cancel()
{
    if (m_state == State::Insert) {
        m_rows.pop_back();
        rebuildVisible();
        m_current = recordCount() > 0 ? qMin(m_current, recordCount() - 1) : -1;
    } else if (m_state == State::Edit) {
        currentRecord().data = m_editBackup;
    } else {
        return;
    }
    m_state = State::Browse;
    m_editBackup.clear();
    notify();
    Q_EMIT currentRowChanged(m_current);
}

void DataSet::removeCurrent()
{
    requireBrowse("delete");
    const Row& row = currentRecord();
    Statement st(
        m_connection ? m_connection->handle() : nullptr,
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(quotedIdentifier(m_table), rowMatch()));
    st.bindAll(rowMatchValues(row, row.data));
    st.run();
    if (changedRows() == 0)
        throw RowChangedError();
    m_rows.erase(m_rows.begin() + m_visible[size_t(m_current)]);
    rebuildVisible();
    // The next row becomes current; past the end, the new last row.
    if (m_current >= recordCount())
        m_current = recordCount() - 1;
    notify();
    Q_EMIT currentRowChanged(m_current);
}

int DataSet::removeAllVisible()
{
    requireBrowse("delete");
    fetchAll(); // rows not read yet are deleted too
    if (m_visible.empty())
        return 0;
    int left = 0;
    {
        Connection::Transaction tx(*m_connection);
        Statement st(
            m_connection->handle(),
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(quotedIdentifier(m_table), rowMatch()));
        for (int index : m_visible) {
            const Row& row = m_rows[size_t(index)];
            st.reset();
            st.bindAll(rowMatchValues(row, row.data));
            st.run();
            if (changedRows() == 0)
                throw RowChangedError(); // the transaction rolls every delete back
        }
        left = countFilterMatches();
        tx.commit();
    }
    std::vector<Row> kept;
    kept.reserve(m_rows.size() - m_visible.size());
    for (auto& row : m_rows) {
        if (!passesFilter(row))
            kept.push_back(std::move(row));
    }
    m_rows = std::move(kept);
    rebuildVisible();
    m_current = -1;
    notify();
    Q_EMIT currentRowChanged(m_current);
    return left;
}
