#include "store/DataSet.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/RowBlob.h"
#include "store/SearchKeyTable.h"
#include "store/Statement.h"

#include <sqlcipher/sqlite3.h>

namespace {

QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

FieldKind kindOfDeclType(const QString& declType)
{
    const QString t = declType.toUpper();
    if (t.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")))
        return FieldKind::Float;
    return FieldKind::Text;
}

// LIKE pattern that matches `keyword` literally anywhere; '\' is the escape.
QString containsPattern(const QString& keyword)
{
    QString escaped;
    escaped.reserve(keyword.size() + 2);
    for (const QChar c : keyword) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

DataSet::DataSet(QObject* parent) : QObject(parent) {}

QStringList DataSet::tableColumns(const QString& table) const
{
    Statement st(m_connection ? m_connection->handle() : nullptr,
                 QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(table)));
    QStringList names;
    for (int i = 0; i < st.columnCount(); ++i)
        names << st.columnName(i);
    return names;
}

void DataSet::openTable(const QString& table)
{
    load(table, QStringLiteral("SELECT rowid, * FROM %1").arg(quoted(table)), {});
}

void DataSet::setSearchKeys(const QString& table, const QStringList& keyedFields)
{
    m_keyedTable = table;
    m_keyedFields = keyedFields;
}

void DataSet::openSearch(const QString& table, const QString& field, const QString& keyword,
                         Match match, const QString& searchKey)
{
    close();
    if (!tableColumns(table).contains(field))
        throw AppError(QStringLiteral("Unknown field %1 in %2").arg(field, table));
    if (match == Match::Contains && !searchKey.isEmpty() && table == m_keyedTable &&
        m_keyedFields.contains(field)) {
        // Still one statement: the text itself, or the keys stored beside the row.
        load(table,
             QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 LIKE ? ESCAPE '\\' "
                            "OR rowid IN (SELECT rid FROM %3 WHERE %2 LIKE ? ESCAPE '\\')")
                 .arg(quoted(table), quoted(field), quoted(SearchKeyTable::name(table))),
             {containsPattern(keyword), containsPattern(searchKey)});
    } else if (match == Match::Contains) {
        load(table,
             QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 LIKE ? ESCAPE '\\'").arg(quoted(table), quoted(field)),
             {containsPattern(keyword)});
    } else {
        // NOCASE folds ASCII letters only: 1105-186x finds 1105-186X, while
        // Chinese text compares as it is.
        load(table,
             QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 = ? COLLATE NOCASE")
                 .arg(quoted(table), quoted(field)),
             {keyword});
    }
}

void DataSet::load(const QString& table, const QString& sql, const QVariantList& params)
{
    close();
    Statement st(m_connection ? m_connection->handle() : nullptr, sql);
    st.bindAll(params);
    const int n = st.columnCount() - 1; // column 0 is the rowid
    QStringList fields;
    QHash<QString, int> index;
    std::vector<FieldKind> kinds;
    for (int f = 0; f < n; ++f) {
        fields << st.columnName(f + 1);
        index.insert(fields.last(), f);
        kinds.push_back(kindOfDeclType(st.columnDeclType(f + 1)));
    }
    std::vector<Row> rows;
    while (st.step())
        rows.push_back(Row{st.int64(0), RowBlob::fromStatement(st, 1, n)});

    m_table = table;
    m_fields = fields;
    m_fieldIndex = index;
    m_kinds = std::move(kinds);
    m_rows = std::move(rows);
    m_state = State::Browse;
    rebuildVisible();
    m_current = m_visible.empty() ? -1 : 0;
    notify();
    Q_EMIT currentRowChanged(m_current);
}

void DataSet::close()
{
    if (m_state == State::Inactive)
        return;
    m_state = State::Inactive;
    m_rows.clear();
    m_visible.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_kinds.clear();
    m_current = -1;
    notify();
    Q_EMIT currentRowChanged(m_current);
}

FieldKind DataSet::fieldKind(const QString& field) const
{
    const int f = fieldIndex(field);
    return f < 0 ? FieldKind::Missing : m_kinds[size_t(f)];
}

void DataSet::setFilter(const QString& field, qint64 equals)
{
    m_filterField = field;
    m_filterValue = equals;
    if (m_filtered)
        setFiltered(true);
}

void DataSet::setFiltered(bool on)
{
    m_filtered = on;
    const qint64 keepRowid = (m_current >= 0 && m_current < recordCount()) ? visibleRow(m_current).rowid : -1;
    rebuildVisible();
    m_current = m_visible.empty() ? -1 : 0;
    for (int i = 0; i < recordCount(); ++i) {
        if (visibleRow(i).rowid == keepRowid) {
            m_current = i;
            break;
        }
    }
    notify();
    Q_EMIT currentRowChanged(m_current);
}

QString DataSet::filterText() const
{
    return m_filterField + QLatin1Char('=') + QString::number(m_filterValue);
}

bool DataSet::passesFilter(const Row& row) const
{
    if (!m_filtered || m_filterField.isEmpty())
        return true;
    const int f = fieldIndex(m_filterField);
    if (f < 0)
        return true;
    const QVariant v = RowBlob::value(row.data, f);
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    return ok && i == m_filterValue;
}

void DataSet::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (passesFilter(m_rows[i]))
            m_visible.push_back(int(i));
    }
}

void DataSet::setCurrentRow(int row)
{
    if (row < 0 || row >= recordCount())
        row = recordCount() > 0 ? qBound(0, row, recordCount() - 1) : -1;
    if (row == m_current)
        return;
    m_current = row;
    Q_EMIT currentRowChanged(m_current);
}

const DataSet::Row& DataSet::visibleRow(int row) const
{
    return m_rows[size_t(m_visible[size_t(row)])];
}

DataSet::Row& DataSet::currentRecord()
{
    if (m_current < 0 || m_current >= recordCount())
        throw AppError(QStringLiteral("No current record"));
    return m_rows[size_t(m_visible[size_t(m_current)])];
}

int DataSet::requireField(const QString& name) const
{
    const int f = fieldIndex(name);
    if (f < 0)
        throw AppError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

QVariant DataSet::value(int row, const QString& field) const
{
    const int f = fieldIndex(field);
    if (f < 0 || row < 0 || row >= recordCount())
        return QVariant();
    return RowBlob::value(visibleRow(row).data, f);
}

QVariant DataSet::field(const QString& name) const
{
    const int f = requireField(name);
    if (m_current < 0 || m_current >= recordCount())
        return QVariant();
    return RowBlob::value(visibleRow(m_current).data, f);
}

QString DataSet::text(const QString& name) const
{
    const QVariant v = field(name);
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qint64 DataSet::integer(const QString& name) const
{
    return field(name).toLongLong();
}

double DataSet::number(const QString& name) const
{
    const QVariant v = field(name);
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0.0;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            throw AppError(QStringLiteral("'%1' is not a valid floating point value").arg(t));
        return d;
    }
    return v.toDouble();
}

void DataSet::requireBrowse(const char* what) const
{
    if (m_state == State::Inactive)
        throw AppError(QStringLiteral("Cannot %1: data set is closed").arg(QLatin1String(what)));
    if (m_state != State::Browse)
        throw AppError(QStringLiteral("Cannot %1: data set is not in browse mode").arg(QLatin1String(what)));
}

void DataSet::append()
{
    requireBrowse("append");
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
        columns << quoted(m_fields[f]);
        values << RowBlob::value(row.data, f);
    }
    sqlite3* db = m_connection ? m_connection->handle() : nullptr;
    if (m_state == State::Insert) {
        QString sql;
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table));
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoted(m_table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        Statement st(db, sql);
        st.bindAll(values);
        st.run();
        row.rowid = sqlite3_last_insert_rowid(db);
    } else if (!columns.isEmpty()) {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral("=?");
        Statement st(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quoted(m_table), sets.join(QLatin1Char(','))));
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
                 QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(m_table)));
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
    if (m_visible.empty())
        return;
    {
        Connection::Transaction tx(*m_connection);
        Statement st(m_connection->handle(), QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(m_table)));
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

void DataSet::disableControls()
{
    ++m_suspend;
}

void DataSet::enableControls()
{
    if (m_suspend > 0 && --m_suspend == 0 && m_dirty) {
        m_dirty = false;
        Q_EMIT rowsChanged();
    }
}

void DataSet::notify()
{
    if (m_suspend > 0) {
        m_dirty = true;
        return;
    }
    Q_EMIT rowsChanged();
}
