#include "store/DataSet.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/RowBlob.h"
#include "store/SearchCondition.h"
#include "store/Statement.h"
#include "store/TableReader.h"

#include <QCoreApplication>

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet() = default;

void DataSet::openTable(const QString& table)
{
    load(table, QString(), {});
}

void DataSet::openMatching(const QString& table, const RowCondition& condition)
{
    // Closing comes first so that a condition that cannot be built throws with no earlier rows
    // left on show.
    close();
    const SearchCondition::Sql sql = SearchCondition::build(m_connection, table, condition);
    load(table, sql.where, sql.params);
}

void DataSet::load(const QString& table, const QString& where, const QVariantList& params)
{
    // Returns at once when openMatching() has already closed the data set.
    close();
    m_hasSerials = !m_serialTable.isEmpty();
    // As a scalar subquery this yields NULL for a row without a serial, so such a row is still
    // read; a join could drop it.
    const QString serialColumn =
        m_hasSerials ? QStringLiteral("(SELECT serial FROM %1 WHERE row = %2.rowid)")
                           .arg(quotedIdentifier(m_serialTable), quotedIdentifier(table))
                     : QString();
    auto reader = std::make_unique<TableReader>(m_connection ? m_connection->handle() : nullptr,
                                                table, where, params, serialColumn);
    const QStringList fields = reader->fieldNames();
    QHash<QString, int> index;
    std::vector<FieldKind> kinds;
    for (int f = 0; f < fields.size(); ++f) {
        index.insert(fields.at(f), f);
        kinds.push_back(reader->fieldKind(f));
    }
    // The reader and m_fields must be in place before readRows(), which reads through the one and
    // takes its column count from the other.
    m_reader = std::move(reader);
    m_atEnd = false;
    m_fields = fields;
    try {
        // Read before the rows: a change committed while they are read makes
        // the data set stale at once rather than go unnoticed.
        m_table = table; // the version is the table's
        m_version = fileVersion();
        m_changeAnnounced = false;
        readRows(m_pageSize > 0 ? m_pageSize : -1);
    } catch (...) {
        // The state is still Inactive here, so close() would return without doing anything; the
        // half-loaded data is cleared by hand.
        m_reader.reset();
        m_rows.clear();
        m_fields.clear();
        m_atEnd = true;
        throw;
    }

    m_table = table;
    m_where = where;
    m_params = params;
    m_fieldIndex = index;
    m_kinds = std::move(kinds);
    m_state = State::Browse;
    rebuildVisible();
    m_current = m_visible.empty() ? -1 : 0;
    notify();
    Q_EMIT currentRowChanged(m_current);
}

int DataSet::readRows(qint64 rows)
{
    // Column 0 is the rowid, the fields start at column 1 and the serial follows them: with 3
    // fields it is column 4.
    const int n = int(m_fields.size());
    const size_t before = m_rows.size();
    try {
        m_reader->read(rows, [&](const Statement& st) {
            const qint64 serial = m_hasSerials ? st.int64(n + 1) : 0; // NULL reads as 0
            m_rows.push_back(Row{st.int64(0), serial, RowBlob::fromStatement(st, 1, n)});
        });
    } catch (...) {
        // A page counts whole or not at all: rows read before the error are dropped again.
        m_rows.erase(m_rows.begin() + qint64(before), m_rows.end());
        throw;
    }
    m_atEnd = m_reader->atEnd();
    return int(m_rows.size() - before);
}

bool DataSet::canFetchMore() const
{
    // A row being inserted sits at the end until it is posted or cancelled.
    return !m_atEnd && !m_fetching && m_reader &&
           (m_state == State::Browse || m_state == State::Edit);
}

int DataSet::fetchMore(int rows)
{
    return fetch(rows > 0 ? rows : (m_pageSize > 0 ? m_pageSize : -1));
}

void DataSet::fetchAll()
{
    fetch(-1);
}

int DataSet::fetch(qint64 rows)
{
    if (!canFetchMore())
        return 0;
    // Pages go in one after the other: a page asked for while the last one is
    // announced would land among its rows.
    m_fetching = true;
    // Clears the flag on every way out, early returns and exceptions included; left set, it would
    // make canFetchMore() refuse all later pages.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_fetching};
    const size_t before = m_rows.size();
    int read = 0;
    try {
        // Rows of another version of the file would follow rows of this one
        // (after a new catalogue, say, whose rowids start again): read on only
        // while the file is as it was, checked on both sides of the page.
        if (isStale()) {
            markStale();
            return 0;
        }
        read = readRows(rows);
        // Catches a commit made while the page was being read; its rows are not yet in m_visible,
        // so they can be dropped without telling the views.
        if (isStale()) {
            m_rows.erase(m_rows.begin() + qint64(before), m_rows.end());
            markStale();
            return 0;
        }
    } catch (...) {
        // Offer nothing more: a view would ask again at once, and again.
        m_atEnd = true;
        throw;
    }
    std::vector<int> added;
    for (size_t i = before; i < m_rows.size(); ++i) {
        if (passesFilter(m_rows[i]))
            added.push_back(int(i));
    }
    // The result counts rows read, not rows shown: a page of 256 with no match returns 256 and
    // sends no signal.
    if (added.empty())
        return read;
    const bool shown = m_suspend == 0;
    // Sent before m_visible grows, so recordCount() is still the old count: 3 rows added to 10 are
    // announced as 10 to 12.
    if (shown)
        Q_EMIT rowsAboutToBeAppended(recordCount(), recordCount() + int(added.size()) - 1);
    m_visible.insert(m_visible.end(), added.begin(), added.end());
    if (shown)
        Q_EMIT rowsAppended();
    else
        m_dirty = true;
    if (m_current < 0) {
        m_current = 0;
        Q_EMIT currentRowChanged(m_current);
    }
    return read;
}

void DataSet::close()
{
    if (m_state == State::Inactive)
        return;
    // The filter settings are left alone, so they apply to the next table opened as well.
    m_state = State::Inactive;
    m_reader.reset();
    m_atEnd = true;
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
    // The current row is remembered by rowid because its visible position changes with the filter;
    // if it is filtered out, the first visible row becomes current.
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
    // A filter on a field this table lacks lets every row through.
    if (f < 0)
        return true;
    const QVariant v = RowBlob::value(row.data, f);
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    // Without the check of ok, text such as "abc" would convert to 0 and match a filter for 0.
    return ok && i == m_filterValue;
}

void DataSet::rebuildVisible()
{
    // Leaves m_current as it was; callers must bring it back into range themselves.
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (passesFilter(m_rows[i]))
            m_visible.push_back(int(i));
    }
}

void DataSet::setCurrentRow(int row)
{
    // Out-of-range rows are clamped: with 5 rows, 9 becomes 4 and -3 becomes 0; with no rows the
    // result is -1.
    if (row < 0 || row >= recordCount())
        row = recordCount() > 0 ? qBound(0, row, recordCount() - 1) : -1;
    if (row == m_current)
        return;
    m_current = row;
    Q_EMIT currentRowChanged(m_current);
}

const DataSet::Row& DataSet::visibleRow(int row) const
{
    // Does no range check; callers test the row against recordCount() first.
    return m_rows[size_t(m_visible[size_t(row)])];
}

DataSet::Row& DataSet::currentRecord()
{
    if (m_current < 0 || m_current >= recordCount())
        throw AppError(QCoreApplication::translate("vedosys-cli", "No current record"));
    return m_rows[size_t(m_visible[size_t(m_current)])];
}

int DataSet::requireField(const QString& name) const
{
    const int f = fieldIndex(name);
    if (f < 0)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Field '%1' not found").arg(name));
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
    // The name is checked before the current row, so an unknown field throws even when there is no
    // record, whereas value() returns an empty QVariant for it.
    const int f = requireField(name);
    if (m_current < 0 || m_current >= recordCount())
        return QVariant();
    return RowBlob::value(visibleRow(m_current).data, f);
}

QString DataSet::text(const QString& name) const
{
    const QVariant v = field(name);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as "0.3", not
    // "0.30000000000000004".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qint64 DataSet::integer(const QString& name) const
{
    // Text that is no number gives 0 here, while number() throws for it.
    return field(name).toLongLong();
}

double DataSet::number(const QString& name) const
{
    return numberOf(field(name));
}

double DataSet::numberOf(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0.0;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            throw AppError(QCoreApplication::translate("vedosys-cli",
                                                       "'%1' is not a valid floating point value")
                               .arg(t));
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
    // Calls nest, and only the last resume sends the signal; a surplus call does nothing. The flag
    // is cleared before the signal so that a slot which itself suspends and resumes does not
    // trigger it again.
    if (m_suspend > 0 && --m_suspend == 0 && m_dirty) {
        m_dirty = false;
        Q_EMIT rowsChanged();
    }
}

void DataSet::notify()
{
    // Only rowsChanged() is held back; currentRowChanged() is still sent at once during a
    // suspension.
    if (m_suspend > 0) {
        m_dirty = true;
        return;
    }
    Q_EMIT rowsChanged();
}
