#include "serials/IssueLog.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"
#include <QCoreApplication>

namespace {

const QString schemaPart = QStringLiteral("serials");

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QString keyColumns()
{
    return QStringLiteral("\"code\" TEXT NOT NULL, \"kind\" INTEGER NOT NULL, "
                          "\"title\" TEXT NOT NULL, \"period\" TEXT NOT NULL, "
                          "\"expected\" TEXT NOT NULL");
}

QString keyCondition()
{
    return QStringLiteral("\"code\" = ? AND \"kind\" = ? AND \"title\" = ? AND \"period\" = ? "
                          "AND \"expected\" = ?");
}

QVariantList keyValues(const IssueLog::Key& k)
{
    return {k.code, qint64(k.kind), k.title, k.period, isoDate(k.expected)};
}

QString keyText(const QString& code, qint64 kind, const QString& title, const QString& period,
                const QString& expected)
{
    return code + QChar(0x1f) + QString::number(kind) + QChar(0x1f) + title + QChar(0x1f) + period +
           QChar(0x1f) + expected;
}

const QString keyList = QStringLiteral("\"code\", \"kind\", \"title\", \"period\", \"expected\"");

void refuseChanged(const IssueLog::Key& k)
{
    throw AppError(QCoreApplication::translate(
                       "vedosys-cli", "the check-in of %1 of %2 was changed by another program; "
                                      "list the issues again")
                       .arg(k.code, isoDate(k.expected)));
}

} // namespace

QString IssueLog::Key::text() const
{
    return keyText(code, kind, title, period, isoDate(expected));
}

QString IssueLog::Key::subscriptionText() const
{
    return keyText(code, kind, title, period, QString());
}

QString IssueLog::Key::dateText(const QDate& expected)
{
    return isoDate(expected);
}

QString IssueLog::Key::subscriptionOf(const QString& text)
{
    return text.left(text.lastIndexOf(QChar(0x1f)) + 1);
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
    int stored = 0;
    {
        // Finished before the tables change: a statement still reading locks them.
        Statement version(
            m_db.handle(),
            QStringLiteral("SELECT \"version\" FROM schema_version WHERE \"part\" = ?"));
        version.bind(1, schemaPart);
        if (version.step())
            stored = int(version.int64(0));
    }
    if (stored != 0) {
        if (stored > schemaVersion)
            throw AppError(QCoreApplication::translate(
                               "vedosys-cli", "the issue log of this file was written by a newer "
                                              "program (version %1)")
                               .arg(stored));
        if (stored == schemaVersion)
            return;
    }
    if (stored == 1) {
        m_db.exec(QStringLiteral("ALTER TABLE IssueReceived RENAME TO IssueReceived1"));
        m_db.exec(QStringLiteral("ALTER TABLE IssueClaimed RENAME TO IssueClaimed1"));
    }
    m_db.exec(QStringLiteral("CREATE TABLE IssueReceived (%1, \"copies\" INTEGER NOT NULL, "
                             "\"received\" TEXT NOT NULL, PRIMARY KEY (%2))")
                  .arg(keyColumns(), keyList));
    m_db.exec(QStringLiteral("CREATE TABLE IssueClaimed (%1, \"claimed\" TEXT NOT NULL, PRIMARY "
                             "KEY (%2))")
                  .arg(keyColumns(), keyList));
    if (stored == 1) {
        // The title of an issue logged before titles were kept: the first
        // order of its code, kind and period, as the schedule then read it.
        const QString title =
            QStringLiteral("coalesce((SELECT o.%1 FROM %2 o WHERE o.%3 = l.\"code\" AND o.%4 = "
                           "l.\"kind\" AND o.%5 = l.\"period\" ORDER BY o.rowid LIMIT 1), '')")
                .arg(quotedIdentifier(StoredSchema::title),
                     quotedIdentifier(StoredSchema::orderTable),
                     quotedIdentifier(StoredSchema::code), quotedIdentifier(StoredSchema::kind),
                     quotedIdentifier(StoredSchema::period));
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO IssueReceived SELECT l.\"code\", "
                                 "l.\"kind\", %1, l.\"period\", l.\"expected\", l.\"copies\", "
                                 "l.\"received\" FROM IssueReceived1 l")
                      .arg(title));
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO IssueClaimed SELECT l.\"code\", "
                                 "l.\"kind\", %1, l.\"period\", l.\"expected\", l.\"claimed\" "
                                 "FROM IssueClaimed1 l")
                      .arg(title));
        m_db.exec(QStringLiteral("DROP TABLE IssueReceived1"));
        m_db.exec(QStringLiteral("DROP TABLE IssueClaimed1"));
    }
    Statement insert(m_db.handle(), QStringLiteral("INSERT OR REPLACE INTO schema_version "
                                                   "(\"part\", \"version\") VALUES (?, ?)"));
    insert.bindAll({schemaPart, qint64(schemaVersion)});
    insert.run();
}

int IssueLog::storedVersion() const
{
    Statement has(m_db.handle(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                                "'table' AND name = 'schema_version'"));
    has.step();
    if (has.int64(0) == 0)
        return 0;
    Statement version(m_db.handle(),
                      QStringLiteral("SELECT \"version\" FROM schema_version WHERE \"part\" = ?"));
    version.bind(1, schemaPart);
    return version.step() ? int(version.int64(0)) : 0;
}

void IssueLog::upgrade()
{
    const int stored = storedVersion();
    if (stored == 0 || stored >= schemaVersion || !hasTables())
        return;
    Connection::Transaction t(m_db);
    ensureTables();
    t.commit();
}

QHash<QString, IssueLog::Received> IssueLog::received() const
{
    QHash<QString, Received> marks;
    if (!hasTables())
        return marks;
    Statement s(
        m_db.handle(),
        QStringLiteral("SELECT %1, \"copies\", \"received\" FROM IssueReceived").arg(keyList));
    while (s.step()) {
        marks.insert(keyText(s.value(0).toString(), s.int64(1), s.value(2).toString(),
                             s.value(3).toString(), s.value(4).toString()),
                     {int(s.int64(5)), QDate::fromString(s.value(6).toString(), Qt::ISODate)});
    }
    return marks;
}

QHash<QString, QDate> IssueLog::claimed() const
{
    QHash<QString, QDate> claims;
    if (!hasTables())
        return claims;
    Statement s(m_db.handle(),
                QStringLiteral("SELECT %1, \"claimed\" FROM IssueClaimed").arg(keyList));
    while (s.step()) {
        claims.insert(keyText(s.value(0).toString(), s.int64(1), s.value(2).toString(),
                              s.value(3).toString(), s.value(4).toString()),
                      QDate::fromString(s.value(5).toString(), Qt::ISODate));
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
        QStringLiteral("INSERT OR IGNORE INTO IssueReceived VALUES (?, ?, ?, ?, ?, ?, ?)"));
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
            throw AppError(QCoreApplication::translate(
                "vedosys-cli", "a check-in needs a number of copies and a date"));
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
                QStringLiteral("INSERT OR REPLACE INTO IssueClaimed VALUES (?, ?, ?, ?, ?, ?)"));
    for (const Key& k : keys) {
        s.reset();
        s.bindAll(keyValues(k) + QVariantList{isoDate(date)});
        s.run();
    }
    t.commit();
}
