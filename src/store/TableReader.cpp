#include "store/TableReader.h"

#include "store/Connection.h"
#include "store/SearchCondition.h"
#include "store/Statement.h"

#include <limits>

qint64 TableReader::beforeFirstRow()
{
    return std::numeric_limits<qint64>::min();
}

std::unique_ptr<TableReader> TableReader::matching(const Connection& connection,
                                                   const QString& table,
                                                   const RowCondition& condition)
{
    const SearchCondition::Sql sql = SearchCondition::build(&connection, table, condition);
    return std::make_unique<TableReader>(connection.handle(), table, sql.where, sql.params);
}

TableReader::TableReader(sqlite3* db, const QString& table, const QString& where,
                         const QVariantList& params, const QString& extraColumn)
    : m_params(params), m_lastRowid(beforeFirstRow())
{
    // The rowid both orders the rows (as a plain scan of the table returns
    // them) and marks where the next page starts.
    const QString condition = where.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(where);
    const QString extra = extraColumn.isEmpty() ? QString() : QStringLiteral(", ") + extraColumn;
    m_page = std::make_unique<Statement>(
        db, QStringLiteral("SELECT rowid, *%3 FROM %1 WHERE %2rowid > ? ORDER BY rowid LIMIT ?")
                .arg(quotedIdentifier(table), condition, extra));
    const int fieldsEnd = m_page->columnCount() - (extraColumn.isEmpty() ? 0 : 1);
    for (int c = 1; c < fieldsEnd; ++c)
        m_fields << m_page->columnName(c);
}

TableReader::~TableReader() = default;

QString TableReader::fieldDeclType(int field) const
{
    return m_page->columnDeclType(field + 1);
}

FieldKind TableReader::fieldKind(int field) const
{
    const QString t = fieldDeclType(field).toUpper();
    if (t.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUMERIC")) ||
        t.contains(QLatin1String("DECIMAL")))
        return FieldKind::Float;
    return FieldKind::Text;
}

void TableReader::restartAfter(qint64 rowid)
{
    m_lastRowid = rowid;
    m_atEnd = false;
}

int TableReader::read(qint64 rows, const RowHandler& onRow)
{
    if (m_atEnd || rows == 0)
        return 0;
    Statement& st = *m_page;
    // Reset on every way out: a statement left running would keep the read
    // transaction open and block writers until the next page.
    struct ResetOnExit {
        Statement& st;
        ~ResetOnExit() { st.reset(); }
    } resetOnExit{st};
    st.bindAll(m_params);
    const int p = int(m_params.size());
    st.bind(p + 1, m_lastRowid);
    // One row beyond the page tells whether another page follows; it is not read.
    st.bind(p + 2, rows < 0 ? qint64(-1) : rows + 1);
    qint64 read = 0;
    qint64 last = m_lastRowid;
    bool more = false;
    while (st.step()) {
        if (rows >= 0 && read == rows) {
            more = true;
            break;
        }
        onRow(st);
        last = st.int64(0);
        ++read;
    }
    m_lastRowid = last;
    m_atEnd = !more;
    return int(read);
}
