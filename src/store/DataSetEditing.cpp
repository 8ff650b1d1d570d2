// Changing rows: append, edit, set fields, post, cancel and delete. Post
// writes the touched fields in one statement; until it succeeds the data set
// stays in its edit state, so cancel can still put the row back.
#include "store/DataSet.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/RowBlob.h"
#include "store/Statement.h"

#include <sqlcipher/sqlite3.h>

void DataSet::requireBrowse(const char* what) const
{
    if (m_state == State::Inactive)
        throw AppError(QStringLiteral("Cannot %1: data set is closed").arg(QLatin1String(what)));
    if (m_state != State::Browse)
        throw AppError(
            QStringLiteral("Cannot %1: data set is not in browse mode").arg(QLatin1String(what)));
}

void DataSet::append()
{
    requireBrowse("append");
    // The new row goes last: every row of the file comes before it.
    fetchAll();
    m_rows.push_back(Row{0, RowBlob::empty(int(m_fields.size()))});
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
        throw AppError(QStringLiteral("Dataset not in edit or insert mode"));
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
        Statement st(db, sql);
        st.bindAll(values);
        st.run();
        row.rowid = sqlite3_last_insert_rowid(db);
    } else if (!columns.isEmpty()) {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral("=?");
        Statement st(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                             .arg(quotedIdentifier(m_table), sets.join(QLatin1Char(','))));
        st.bindAll(values);
        st.bind(int(values.size()) + 1, row.rowid);
        st.run();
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
    Statement st(m_connection ? m_connection->handle() : nullptr,
                 QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quotedIdentifier(m_table)));
    st.bind(1, row.rowid);
    st.run();
    m_rows.erase(m_rows.begin() + m_visible[size_t(m_current)]);
    rebuildVisible();
    // The next row becomes current; past the end, the new last row.
    if (m_current >= recordCount())
        m_current = recordCount() - 1;
    notify();
    Q_EMIT currentRowChanged(m_current);
}

void DataSet::removeAllVisible()
{
    requireBrowse("delete");
    fetchAll(); // rows not read yet are deleted too
    if (m_visible.empty())
        return;
    {
        Connection::Transaction tx(*m_connection);
        Statement st(m_connection->handle(),
                     QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quotedIdentifier(m_table)));
        for (int index : m_visible) {
            st.reset();
            st.bind(1, m_rows[size_t(index)].rowid);
            st.run();
        }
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
}
