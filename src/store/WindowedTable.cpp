#include "store/WindowedTable.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/DataVersion.h"
#include "store/RowBlob.h"
#include "store/Statement.h"
#include "store/TableReader.h"

#include <QCoreApplication>

namespace {

QString changedMessage()
{
    return QCoreApplication::translate(
        "vedosys-cli", "the rows were changed by another program while they were being read; "
                       "nothing was written, try again");
}

} // namespace

WindowedTable::WindowedTable(Connection& connection, const QString& table, const QString& where,
                             const QVariantList& params, int windowRows)
    : m_connection(connection), m_windowRows(qMax(1, windowRows))
{
    m_reader = std::make_unique<TableReader>(connection.handle(), table, where, params);
    m_fields = m_reader->fieldNames();
    for (int f = 0; f < m_fields.size(); ++f) {
        m_fieldIndex.insert(m_fields.at(f), f);
        m_kinds.push_back(m_reader->fieldKind(f));
    }
    m_windowStart.push_back(TableReader::beforeFirstRow());
    // The first window, the row count and the file's version are read in one
    // read transaction: the count belongs to the same list as the rows.
    const QString condition = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
    Statement count(
        connection.handle(),
        QStringLiteral("SELECT count(*) FROM %1%2").arg(quotedIdentifier(table), condition));
    bool counted = false;
    Window& first = m_windows[0];
    first.number = 0;
    m_reader->read(m_windowRows, [&](const Statement& row) {
        if (!counted) {
            count.bindAll(params);
            m_rowCount = count.step() ? int(count.int64(0)) : 0;
            count.reset();
            m_version = DataVersion::of(connection);
            counted = true;
        }
        first.rows.push_back(RowBlob::fromStatement(row, 1, int(m_fields.size())));
    });
    ++m_windowsRead;
    if (!counted)
        m_version = DataVersion::of(connection);
    if (!m_reader->atEnd())
        m_windowStart.push_back(m_reader->lastRowid());
}

WindowedTable::~WindowedTable() = default;

FieldKind WindowedTable::fieldKind(const QString& field) const
{
    const int f = m_fieldIndex.value(field, -1);
    return f < 0 ? FieldKind::Missing : m_kinds[size_t(f)];
}

QVariant WindowedTable::value(int row, const QString& field) const
{
    const int f = m_fieldIndex.value(field, -1);
    if (f < 0 || row < 0 || row >= m_rowCount)
        return QVariant();
    const Window& w = window(row / m_windowRows);
    const size_t at = size_t(row % m_windowRows);
    return at < w.rows.size() ? RowBlob::value(w.rows[at], f) : QVariant();
}

const WindowedTable::Window& WindowedTable::window(int number) const
{
    for (int i = 0; i < 2; ++i) {
        if (m_windows[i].number == number) {
            m_lastUsed = i;
            return m_windows[i];
        }
    }
    // Replace the window not used last. A window whose start is not known
    // yet is reached by reading the ones before it.
    const int slot = 1 - m_lastUsed;
    for (int n = int(m_windowStart.size()) - 1; n < number; ++n)
        readWindow(n, m_windows[slot]);
    readWindow(number, m_windows[slot]);
    m_lastUsed = slot;
    return m_windows[slot];
}

void WindowedTable::readWindow(int number, Window& into) const
{
    into.number = -1;
    into.rows.clear();
    if (size_t(number) >= m_windowStart.size())
        return; // past the last row
    m_reader->restartAfter(m_windowStart[size_t(number)]);
    bool checked = false;
    m_reader->read(m_windowRows, [&](const Statement& row) {
        // Inside the window's read: the version of the rows being read.
        if (!checked && DataVersion::of(m_connection) != m_version)
            throw AppError(changedMessage());
        checked = true;
        into.rows.push_back(RowBlob::fromStatement(row, 1, int(m_fields.size())));
    });
    ++m_windowsRead;
    // Rows the count promised but the file no longer has: changed meanwhile.
    if (into.rows.empty() && qint64(number) * m_windowRows < m_rowCount)
        throw AppError(changedMessage());
    into.number = number;
    if (size_t(number) + 1 == m_windowStart.size() && !m_reader->atEnd())
        m_windowStart.push_back(m_reader->lastRowid());
}
