// Noticing another program's changes and reading the rows again.
#include "store/DataSet.h"

#include "store/Connection.h"
#include "store/DataVersion.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "store/TableGeneration.h"

#include <QMetaObject>

qint64 DataSet::fileVersion() const
{
    if (!m_connection || !m_connection->isOpen())
        return 0;
    // A catalogue is replaced as a whole by a program that counts it
    // (CatalogueUpdate): it goes by that count, so orders written meanwhile
    // leave its pages valid. Any other table goes by every commit to the file.
    for (int kind = 0; kind < Kind::Count; ++kind) {
        if (m_table.compare(Kind::table(kind), Qt::CaseInsensitive) == 0)
            return -TableGeneration::of(*m_connection, m_table);
    }
    return DataVersion::of(*m_connection);
}

bool DataSet::isStale() const
{
    return isActive() && fileVersion() != m_version;
}

void DataSet::markStale()
{
    m_atEnd = true;
    if (m_changeAnnounced)
        return;
    m_changeAnnounced = true;
    // From the event loop: a view asking for more rows must not be reset
    // while it asks. The signal is queued by name, which leaves no heap
    // functor whose hand-over to the event queue the analyzer cannot follow.
    QMetaObject::invokeMethod(this, "changedElsewhere", Qt::QueuedConnection);
}

qint64 DataSet::serial(int row) const
{
    return row >= 0 && row < recordCount() ? visibleRow(row).serial : 0;
}

bool DataSet::reload(const QString& keyField)
{
    if (!isActive())
        return false;
    requireBrowse("reload");
    const bool hadCurrent = m_current >= 0 && m_current < recordCount();
    const qint64 serial = hadCurrent ? visibleRow(m_current).serial : 0;
    const int keyIndex = keyField.isEmpty() ? -1 : fieldIndex(keyField);
    const QVariant key = hadCurrent && keyIndex >= 0 ? value(m_current, keyField) : QVariant();
    const size_t readBefore = m_rows.size();

    disableControls();
    struct Resume {
        DataSet& ds;
        ~Resume() { ds.enableControls(); }
    } resume{*this};
    load(m_table, m_where, m_params);
    if (!hadCurrent || (serial == 0 && !key.isValid()))
        return false;
    int checked = 0;
    for (;;) {
        for (; checked < recordCount(); ++checked) {
            const bool same = serial != 0 ? visibleRow(checked).serial == serial
                                          : value(checked, keyField) == key;
            if (same) {
                setCurrentRow(checked);
                return true;
            }
        }
        if (m_rows.size() >= readBefore || !canFetchMore() || fetchMore() == 0)
            return false;
    }
}

bool DataSet::isCurrentRowStored() const
{
    if (m_current < 0 || m_current >= recordCount())
        return false;
    const Row& row = visibleRow(m_current);
    Statement st(
        m_connection ? m_connection->handle() : nullptr,
        QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quotedIdentifier(m_table), rowMatch()));
    st.bindAll(rowMatchValues(row, row.data));
    return st.step();
}
