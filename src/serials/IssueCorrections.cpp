#include "serials/IssueCorrections.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include <QCoreApplication>

namespace {

const QString schemaPart = QStringLiteral("serials-corrections");

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

const QString keyList = QStringLiteral("\"code\", \"kind\", \"title\", \"period\", \"expected\"");

QString keyText(const Statement& s, int from)
{
    IssueLog::Key k{s.value(from).toString(), int(s.int64(from + 1)), s.value(from + 2).toString(),
                    s.value(from + 3).toString(),
                    QDate::fromString(s.value(from + 4).toString(), Qt::ISODate)};
    return k.text();
}

QVariantList keyValues(const IssueLog::Key& k)
{
    return {k.code, qint64(k.kind), k.title, k.period, isoDate(k.expected)};
}

} // namespace

bool IssueCorrections::hasTables() const
{
    Statement s(m_db.handle(),
                QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name "
                               "IN ('IssuePattern', 'IssueMark', 'IssueSupplement')"));
    s.step();
    return s.int64(0) == 3;
}

void IssueCorrections::ensureTables()
{
    m_db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (\"part\" TEXT PRIMARY KEY, "
                       "\"version\" INTEGER NOT NULL)"));
    Statement version(m_db.handle(),
                      QStringLiteral("SELECT \"version\" FROM schema_version WHERE \"part\" = ?"));
    version.bind(1, schemaPart);
    if (version.step()) {
        if (version.int64(0) > schemaVersion)
            throw AppError(
                QCoreApplication::translate("vedosys-cli",
                                            "the corrected patterns of this file were written by a "
                                            "newer program (version %1)")
                    .arg(version.int64(0)));
        return;
    }
    m_db.exec(QStringLiteral(
        "CREATE TABLE IssuePattern (\"code\" TEXT NOT NULL, \"title\" TEXT NOT NULL, "
        "\"frequency\" TEXT NOT NULL, \"days\" TEXT NOT NULL, \"perYear\" INTEGER NOT NULL, "
        "\"offset\" INTEGER NOT NULL, PRIMARY KEY (\"code\", \"title\"))"));
    m_db.exec(QStringLiteral("CREATE TABLE IssueMark (\"code\" TEXT NOT NULL, \"kind\" INTEGER NOT "
                             "NULL, \"title\" TEXT NOT NULL, \"period\" TEXT NOT NULL, "
                             "\"expected\" TEXT NOT NULL, \"mark\" INTEGER NOT NULL, \"marked\" "
                             "TEXT NOT NULL, PRIMARY KEY (%1))")
                  .arg(keyList));
    // AUTOINCREMENT: a removed supplement's id is never given to another.
    m_db.exec(QStringLiteral(
        "CREATE TABLE IssueSupplement (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"code\" TEXT "
        "NOT NULL, \"kind\" INTEGER NOT NULL, \"title\" TEXT NOT NULL, \"period\" TEXT NOT NULL, "
        "\"received\" TEXT NOT NULL, \"copies\" INTEGER NOT NULL, \"note\" TEXT NOT NULL)"));
    Statement insert(
        m_db.handle(),
        QStringLiteral("INSERT INTO schema_version (\"part\", \"version\") VALUES (?, ?)"));
    insert.bindAll({schemaPart, qint64(schemaVersion)});
    insert.run();
}

std::vector<IssueCorrections::Pattern> IssueCorrections::patterns() const
{
    std::vector<Pattern> all;
    if (!hasTables())
        return all;
    Statement s(m_db.handle(),
                QStringLiteral("SELECT \"code\", \"title\", \"frequency\", \"days\", \"perYear\", "
                               "\"offset\" FROM IssuePattern ORDER BY \"code\", \"title\""));
    while (s.step())
        all.push_back({s.value(0).toString(), s.value(1).toString(), s.value(2).toString(),
                       s.value(3).toString(), int(s.int64(4)), int(s.int64(5))});
    return all;
}

void IssueCorrections::setPattern(const Pattern& p)
{
    if (p.code.trimmed().isEmpty())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "a pattern needs the periodical's code"));
    if (p.perYear < 0 || p.perYear > 366)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "issues a year must be 1 to 366, not %1")
                .arg(p.perYear));
    Connection::Transaction t(m_db);
    ensureTables();
    Statement s(m_db.handle(),
                QStringLiteral("INSERT OR REPLACE INTO IssuePattern VALUES (?, ?, ?, ?, ?, ?)"));
    s.bindAll({p.code, p.title, p.frequency, p.days, qint64(p.perYear), qint64(p.offsetDays)});
    s.run();
    t.commit();
}

bool IssueCorrections::clearPattern(const QString& code, const QString& title)
{
    if (!hasTables())
        return false;
    Connection::Transaction t(m_db);
    Statement s(m_db.handle(),
                QStringLiteral("DELETE FROM IssuePattern WHERE \"code\" = ? AND \"title\" = ?"));
    s.bindAll({code, title});
    s.run();
    const bool removed = m_db.changes() == 1;
    t.commit();
    return removed;
}

QHash<QString, IssueCorrections::Mark> IssueCorrections::marks() const
{
    QHash<QString, Mark> all;
    if (!hasTables())
        return all;
    Statement s(m_db.handle(), QStringLiteral("SELECT %1, \"mark\" FROM IssueMark").arg(keyList));
    while (s.step())
        all.insert(keyText(s, 0), s.int64(5) == 1 ? Mark::NotComing : Mark::Combined);
    return all;
}

void IssueCorrections::mark(const std::vector<IssueLog::Key>& keys, Mark mark, const QDate& date)
{
    Connection::Transaction t(m_db);
    ensureTables();
    Statement s(m_db.handle(),
                QStringLiteral("INSERT OR REPLACE INTO IssueMark VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const IssueLog::Key& k : keys) {
        s.reset();
        s.bindAll(keyValues(k) +
                  QVariantList{qint64(mark == Mark::NotComing ? 1 : 0), isoDate(date)});
        s.run();
    }
    t.commit();
}

void IssueCorrections::unmark(const std::vector<IssueLog::Key>& keys)
{
    if (keys.empty())
        return;
    Connection::Transaction t(m_db);
    ensureTables();
    Statement s(m_db.handle(),
                QStringLiteral("DELETE FROM IssueMark WHERE \"code\" = ? AND \"kind\" = ? AND "
                               "\"title\" = ? AND \"period\" = ? AND \"expected\" = ?"));
    for (const IssueLog::Key& k : keys) {
        s.reset();
        s.bindAll(keyValues(k));
        s.run();
        if (m_db.changes() != 1)
            throw AppError(QCoreApplication::translate(
                               "vedosys-cli", "the mark of %1 of %2 was taken back by another "
                                              "program; list the issues again")
                               .arg(k.code, isoDate(k.expected)));
    }
    t.commit();
}

std::vector<IssueCorrections::Supplement> IssueCorrections::supplements() const
{
    std::vector<Supplement> all;
    if (!hasTables())
        return all;
    Statement s(m_db.handle(),
                QStringLiteral("SELECT \"id\", \"code\", \"kind\", \"title\", \"period\", "
                               "\"received\", \"copies\", \"note\" FROM IssueSupplement ORDER BY "
                               "\"received\", \"id\""));
    while (s.step())
        all.push_back({s.int64(0), s.value(1).toString(), int(s.int64(2)), s.value(3).toString(),
                       s.value(4).toString(), QDate::fromString(s.value(5).toString(), Qt::ISODate),
                       int(s.int64(6)), s.value(7).toString()});
    return all;
}

void IssueCorrections::addSupplements(const std::vector<Supplement>& supplements)
{
    Connection::Transaction t(m_db);
    ensureTables();
    Statement s(m_db.handle(),
                QStringLiteral("INSERT INTO IssueSupplement (\"code\", \"kind\", \"title\", "
                               "\"period\", \"received\", \"copies\", \"note\") VALUES (?, ?, ?, "
                               "?, ?, ?, ?)"));
    for (const Supplement& x : supplements) {
        if (x.copies < 1 || !x.received.isValid())
            throw AppError(QCoreApplication::translate(
                "vedosys-cli", "a supplement needs a number of copies and a date"));
        s.reset();
        s.bindAll({x.code, qint64(x.kind), x.title, x.period, isoDate(x.received), qint64(x.copies),
                   x.note});
        s.run();
    }
    t.commit();
}

void IssueCorrections::removeSupplements(const std::vector<qint64>& ids)
{
    if (ids.empty())
        return;
    Connection::Transaction t(m_db);
    ensureTables();
    Statement s(m_db.handle(), QStringLiteral("DELETE FROM IssueSupplement WHERE \"id\" = ?"));
    for (const qint64 id : ids) {
        s.reset();
        s.bind(1, id);
        s.run();
        if (m_db.changes() != 1)
            throw AppError(QCoreApplication::translate(
                "vedosys-cli", "the supplement was taken back by another program; "
                               "list the issues again"));
    }
    t.commit();
}
