#include "serials/IssueLog.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/Statement.h"

namespace {

const QString schemaPart = QStringLiteral("serials");

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QString keyColumns()
{
    return QStringLiteral("\"code\" TEXT NOT NULL, \"kind\" INTEGER NOT NULL, "
                          "\"period\" TEXT NOT NULL, \"expected\" TEXT NOT NULL");
}

QString keyCondition()
{
    return QStringLiteral("\"code\" = ? AND \"kind\" = ? AND \"period\" = ? AND \"expected\" = ?");
}

QVariantList keyValues(const IssueLog::Key& k)
{
    return {k.code, qint64(k.kind), k.period, isoDate(k.expected)};
}

QString keyText(const QString& code, qint64 kind, const QString& period, const QString& expected)
{
    return code + QChar(0x1f) + QString::number(kind) + QChar(0x1f) + period + QChar(0x1f) +
           expected;
}

void refuseChanged(const IssueLog::Key& k)
{
    throw AppError(QStringLiteral("the check-in of %1 of %2 was changed by another program; "
                                  "list the issues again")
                       .arg(k.code, isoDate(k.expected)));
}

} // namespace

QString IssueLog::Key::text() const
{
    return keyText(code, kind, period, isoDate(expected));
}

bool IssueLog::hasTables() const
{
    Statement s(
        m_db.handle(),
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                       "('IssueReceived', 'IssueClaimed')"));
    s.step();
    return s.int64(0) == 2;
}

void IssueLog::ensureTables()
{
    m_db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (\"part\" TEXT PRIMARY KEY, "
                       "\"version\" INTEGER NOT NULL)"));
    Statement version(m_db.handle(),
                      QStringLiteral("SELECT \"version\" FROM schema_version WHERE \"part\" = ?"));
    version.bind(1, schemaPart);
    if (version.step()) {
        if (version.int64(0) > schemaVersion)
            throw AppError(QStringLiteral("the issue log of this file was written by a newer "
                                          "program (version %1)")
                               .arg(version.int64(0)));
        return;
    }
    m_db.exec(QStringLiteral("CREATE TABLE IssueReceived (%1, \"copies\" INTEGER NOT NULL, "
                             "\"received\" TEXT NOT NULL, PRIMARY KEY (\"code\", \"kind\", "
                             "\"period\", \"expected\"))")
                  .arg(keyColumns()));
    m_db.exec(QStringLiteral("CREATE TABLE IssueClaimed (%1, \"claimed\" TEXT NOT NULL, PRIMARY "
                             "KEY (\"code\", \"kind\", \"period\", \"expected\"))")
                  .arg(keyColumns()));
    Statement insert(
        m_db.handle(),
        QStringLiteral("INSERT INTO schema_version (\"part\", \"version\") VALUES (?, ?)"));
    insert.bindAll({schemaPart, qint64(schemaVersion)});
    insert.run();
}

QHash<QString, IssueLog::Received> IssueLog::received() const
{
    QHash<QString, Received> marks;
    if (!hasTables())
        return marks;
    Statement s(m_db.handle(),
                QStringLiteral("SELECT \"code\", \"kind\", \"period\", \"expected\", \"copies\", "
                               "\"received\" FROM IssueReceived"));
    while (s.step()) {
        marks.insert(keyText(s.value(0).toString(), s.int64(1), s.value(2).toString(),
                             s.value(3).toString()),
                     {int(s.int64(4)), QDate::fromString(s.value(5).toString(), Qt::ISODate)});
    }
    return marks;
}

QHash<QString, QDate> IssueLog::claimed() const
{
    QHash<QString, QDate> claims;
    if (!hasTables())
        return claims;
    Statement s(m_db.handle(), QStringLiteral("SELECT \"code\", \"kind\", \"period\", "
                                              "\"expected\", \"claimed\" FROM IssueClaimed"));
    while (s.step()) {
        claims.insert(keyText(s.value(0).toString(), s.int64(1), s.value(2).toString(),
                              s.value(3).toString()),
                      QDate::fromString(s.value(4).toString(), Qt::ISODate));
    }
    return claims;
}

void IssueLog::apply(const std::vector<Change>& changes)
{
    Key changed;
    if (!applyIfHeld(changes, &changed))
        refuseChanged(changed);
}

bool IssueLog::applyIfHeld(const std::vector<Change>& changes, Key* changed)
{
    if (changes.empty())
        return true;
    Connection::Transaction t(m_db);
    ensureTables();
    // Ignored, so nothing changes, when another program marked it meanwhile.
    Statement insert(
        m_db.handle(),
        QStringLiteral("INSERT OR IGNORE INTO IssueReceived VALUES (?, ?, ?, ?, ?, ?)"));
    Statement update(m_db.handle(),
                     QStringLiteral("UPDATE IssueReceived SET \"copies\" = ?, \"received\" = ? "
                                    "WHERE %1 AND \"copies\" = ? AND \"received\" = ?")
                         .arg(keyCondition()));
    Statement remove(m_db.handle(), QStringLiteral("DELETE FROM IssueReceived WHERE %1 AND "
                                                   "\"copies\" = ? AND \"received\" = ?")
                                        .arg(keyCondition()));
    const QVariantList none;
    for (const Change& c : changes) {
        if (c.now.copies < 0 || (c.now.copies > 0 && !c.now.date.isValid()))
            throw AppError(QStringLiteral("a check-in needs a number of copies and a date"));
        const QVariantList seen{qint64(c.seen.copies), isoDate(c.seen.date)};
        const QVariantList now{qint64(c.now.copies), isoDate(c.now.date)};
        Statement& s = c.seen.copies == 0 ? insert : c.now.copies == 0 ? remove : update;
        s.reset();
        if (&s == &insert)
            s.bindAll(keyValues(c.key) + now);
        else if (&s == &remove)
            s.bindAll(keyValues(c.key) + seen);
        else
            s.bindAll(now + keyValues(c.key) + seen);
        s.run();
        if (m_db.changes() != 1) {
            if (changed)
                *changed = c.key;
            return false; // the transaction rolls back what was written
        }
    }
    t.commit();
    return true;
}

void IssueLog::markClaimed(const std::vector<Key>& keys, const QDate& date)
{
    Connection::Transaction t(m_db);
    ensureTables();
    Statement s(m_db.handle(),
                QStringLiteral("INSERT OR REPLACE INTO IssueClaimed VALUES (?, ?, ?, ?, ?)"));
    for (const Key& k : keys) {
        s.reset();
        s.bindAll(keyValues(k) + QVariantList{isoDate(date)});
        s.run();
    }
    t.commit();
}
