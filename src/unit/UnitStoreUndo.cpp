// UnitStore's writes for taking a department's removal and a budget back:
// each only while the rows hold what the window left.
#include "unit/UnitStore.h"

#include "backup/Backups.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/Statement.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

const QString departmentColumns = QStringLiteral("\"id\", \"name\", \"budget\"");
const QString sourceColumns =
    QStringLiteral("\"id\", \"department\", \"kind\", \"file\", \"size\", \"checksum\", \"added\"");
const QString lineColumns = QStringLiteral(
    "\"id\", \"department\", \"source\", \"kind\", \"code\", \"name\", \"copies\", \"period\", "
    "\"annual\", \"monthly\", \"amount\", \"line\"");

QVariantList rowValues(const Statement& s)
{
    QVariantList row;
    for (int c = 0; c < s.columnCount(); ++c)
        row << s.value(c);
    return row;
}

std::vector<QVariantList> rowsWhere(const Connection& db, const QString& columns,
                                    const QString& table, qint64 department)
{
    Statement s(db.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE \"department\" = ? ORDER "
                                            "BY \"id\"")
                                 .arg(columns, table));
    s.bind(1, department);
    std::vector<QVariantList> rows;
    while (s.step())
        rows.push_back(rowValues(s));
    return rows;
}

// The same type and, for a double, the same bits (0.0 and -0.0 differ).
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    if (a.typeId() != QMetaType::Double)
        return a == b;
    const double x = a.toDouble();
    const double y = b.toDouble();
    std::uint64_t xb = 0;
    std::uint64_t yb = 0;
    std::memcpy(&xb, &x, sizeof x);
    std::memcpy(&yb, &y, sizeof y);
    return xb == yb;
}

bool sameRow(const QVariantList& a, const QVariantList& b)
{
    if (a.size() != b.size())
        return false;
    for (int c = 0; c < a.size(); ++c)
        if (!sameValue(a[c], b[c]))
            return false;
    return true;
}

bool sameRows(const std::vector<QVariantList>& a, const std::vector<QVariantList>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t r = 0; r < a.size(); ++r)
        if (!sameRow(a[r], b[r]))
            return false;
    return true;
}

QString marks(int count)
{
    QStringList m;
    for (int i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

// Inserts each row as read; false when one is ignored (its id, or a
// department's name, is taken).
bool insertAll(Connection& db, const QString& table, const QString& columns,
               const std::vector<QVariantList>& rows)
{
    if (rows.empty())
        return true;
    Statement s(db.handle(), QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                                 .arg(table, columns, marks(int(rows.front().size()))));
    for (const QVariantList& row : rows) {
        s.reset();
        s.bindAll(row);
        s.run();
        if (db.changes() != 1)
            return false;
    }
    return true;
}

} // namespace

std::optional<UnitStore::DepartmentRows> UnitStore::rowsOf(qint64 id) const
{
    Statement d(
        m_db.handle(),
        QStringLiteral("SELECT %1 FROM UnitDepartment WHERE \"id\" = ?").arg(departmentColumns));
    d.bind(1, id);
    if (!d.step())
        return std::nullopt;
    DepartmentRows rows;
    rows.department = rowValues(d);
    rows.sources = rowsWhere(m_db, sourceColumns, QStringLiteral("UnitSource"), id);
    rows.lines = rowsWhere(m_db, lineColumns, QStringLiteral("UnitLine"), id);
    return rows;
}

std::optional<UnitStore::DepartmentRows> UnitStore::departmentRows(const QString& name) const
{
    if (!hasTables())
        return std::nullopt;
    const std::optional<qint64> id = departmentId(name);
    return id ? rowsOf(*id) : std::nullopt;
}

void UnitStore::markStale(qint64 department)
{
    ensureTables(); // a file of an older version gets the kept sums first
    // As every add and remove: what is kept is never other than what the
    // lines give, only missing until the next reading sums it again.
    m_db.exec(QStringLiteral("DELETE FROM UnitKept WHERE \"part\" = 'groups'"));
    Statement dropTotal(m_db.handle(),
                        QStringLiteral("DELETE FROM UnitDepartmentTotal WHERE \"department\" = ?"));
    dropTotal.bind(1, department);
    dropTotal.run();
}

bool UnitStore::removeIfHeld(const DepartmentRows& rows)
{
    if (!hasTables())
        return false;
    // A department's lists go, as remove() does: a copy of the file first, or nothing.
    Backups::automatic(m_db, Backups::Command::removeDepartment);
    Connection::Transaction t(m_db);
    const std::optional<DepartmentRows> held = rowsOf(rows.id());
    if (!held || !sameRow(held->department, rows.department) ||
        !sameRows(held->sources, rows.sources) || !sameRows(held->lines, rows.lines))
        return false;
    markStale(rows.id());
    for (const char* table : {"UnitLine", "UnitSource"}) {
        Statement s(
            m_db.handle(),
            QStringLiteral("DELETE FROM %1 WHERE \"department\" = ?").arg(QLatin1String(table)));
        s.bind(1, rows.id());
        s.run();
    }
    Statement s(m_db.handle(), QStringLiteral("DELETE FROM UnitDepartment WHERE \"id\" = ?"));
    s.bind(1, rows.id());
    s.run();
    t.commit();
    return true;
}

bool UnitStore::restore(const DepartmentRows& rows)
{
    Connection::Transaction t(m_db);
    ensureTables();
    // A file is stored once: another program may have added it meanwhile.
    Statement same(m_db.handle(),
                   QStringLiteral("SELECT 1 FROM UnitSource WHERE \"checksum\" = ?"));
    for (const QVariantList& source : rows.sources) {
        same.reset();
        same.bind(1, source.value(5));
        const bool held = same.step();
        same.reset();
        if (held)
            return false;
    }
    if (!insertAll(m_db, QStringLiteral("UnitDepartment"), departmentColumns, {rows.department}) ||
        !insertAll(m_db, QStringLiteral("UnitSource"), sourceColumns, rows.sources) ||
        !insertAll(m_db, QStringLiteral("UnitLine"), lineColumns, rows.lines))
        return false; // the transaction rolls back what was written
    markStale(rows.id());
    t.commit();
    return true;
}

bool UnitStore::replaceBudget(qint64 id, const QString& name, std::optional<double> from,
                              std::optional<double> to)
{
    if (to && (!std::isfinite(*to) || *to < 0))
        throw AppError(QStringLiteral("预算须为不小于 0 的数"));
    if (!hasTables())
        return false;
    Connection::Transaction t(m_db);
    Statement held(m_db.handle(), QStringLiteral("SELECT \"budget\" FROM UnitDepartment WHERE "
                                                 "\"id\" = ? AND \"name\" = ?"));
    held.bindAll({id, name});
    if (!held.step())
        return false;
    // The sum as the store reads it (a REAL, or an integer another program wrote).
    const bool none = held.type(0) == Statement::Type::Null;
    if (none != !from || (from && !sameValue(QVariant(held.real(0)), QVariant(*from))))
        return false;
    held.reset();
    Statement s(m_db.handle(),
                QStringLiteral("UPDATE UnitDepartment SET \"budget\" = ? WHERE \"id\" = ?"));
    s.bindAll({to ? QVariant(*to) : QVariant(), id});
    s.run();
    t.commit();
    return true;
}
