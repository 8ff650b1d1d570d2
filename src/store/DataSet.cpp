#include "store/DataSet.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/RowBlob.h"
#include "store/SearchKeyTable.h"
#include "store/Statement.h"

#include <sqlcipher/sqlite3.h>

namespace {

FieldKind kindOfDeclType(const QString& declType)
{
    const QString t = declType.toUpper();
    if (t.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUMERIC")) ||
        t.contains(QLatin1String("DECIMAL")))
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
                 QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotedIdentifier(table)));
    QStringList names;
    for (int i = 0; i < st.columnCount(); ++i)
        names << st.columnName(i);
    return names;
}

void DataSet::openTable(const QString& table)
{
    load(table, QStringLiteral("SELECT rowid, * FROM %1").arg(quotedIdentifier(table)), {});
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
    if (match == Match::Equals) {
        // NOCASE folds ASCII letters only: 1105-186x finds 1105-186X, while
        // Chinese text compares as it is.
        load(table,
             QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 = ? COLLATE NOCASE")
                 .arg(quotedIdentifier(table), quotedIdentifier(field)),
             {keyword});
        return;
    }
    // The engine refuses a longer pattern with "LIKE or GLOB pattern too
    // complex"; the limit counts the pattern's bytes, escapes and % included.
    const QString pattern = containsPattern(keyword);
    const int bytes = int(pattern.toUtf8().size());
    const int limit = m_connection ? m_connection->likePatternLimit() : 0;
    if (m_connection && m_connection->isOpen() && bytes > limit)
        throw AppError(QStringLiteral("Keyword too long for a contains search: its search pattern "
                                      "takes %1 bytes, at most %2 are allowed")
                           .arg(bytes)
                           .arg(limit));
    if (!searchKey.isEmpty() && table == m_keyedTable && m_keyedFields.contains(field)) {
        // Still one statement: the text itself, or the keys stored beside the row.
        load(table,
             QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 LIKE ? ESCAPE '\\' "
                            "OR rowid IN (SELECT rid FROM %3 WHERE %2 LIKE ? ESCAPE '\\')")
                 .arg(quotedIdentifier(table), quotedIdentifier(field),
                      quotedIdentifier(SearchKeyTable::name(table))),
             {pattern, containsPattern(searchKey)});
    } else {
        load(table,
             QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 LIKE ? ESCAPE '\\'")
                 .arg(quotedIdentifier(table), quotedIdentifier(field)),
             {pattern});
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
    const qint64 keepRowid =
        (m_current >= 0 && m_current < recordCount()) ? visibleRow(m_current).rowid : -1;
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
