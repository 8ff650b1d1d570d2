#include "unit/UnitStore.h"
#include "unit/UnitLineCheck.h"

#include "backup/Backups.h"
#include "common/AppError.h"
#include "store/Connection.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "store/TableGeneration.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

namespace {

const QString schemaPart = QStringLiteral("unit");

// What identifies a line when a department's list is replaced.
QString lineKey(int kind, const QString& code, const QString& period)
{
    return QString::number(kind) + QChar(0x1f) + code + QChar(0x1f) + period;
}

QVariant optionalValue(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

std::optional<double> optionalReal(const Statement& s, int col)
{
    if (s.type(col) == Statement::Type::Null)
        return std::nullopt;
    return s.real(col);
}

QString unknownDepartment(const QString& name)
{
    return QStringLiteral("没有名为“%1”的部门").arg(name);
}

} // namespace

bool UnitStore::hasTables() const
{
    Statement s(
        m_db.handle(),
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                       "('UnitDepartment', 'UnitSource', 'UnitLine')"));
    s.step();
    return s.int64(0) == 3;
}

void UnitStore::ensureTables()
{
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (\"part\" TEXT PRIMARY "
                             "KEY, \"version\" INTEGER NOT NULL)"));
    Statement version(m_db.handle(),
                      QStringLiteral("SELECT \"version\" FROM schema_version WHERE \"part\" = ?"));
    version.bind(1, schemaPart);
    if (version.step()) {
        const qint64 held = version.int64(0);
        if (held > schemaVersion)
            throw AppError(QStringLiteral("本文件的部门订单由较新的程序写入（版本 %1）").arg(held));
        if (held < schemaVersion) {
            if (held < 2) // files of version 1 get the index the summary sums by
                createGroupIndex();
            createKeptTotals(); // and the sums it reads instead of every line
            Statement update(m_db.handle(), QStringLiteral("UPDATE schema_version SET "
                                                           "\"version\" = ? WHERE \"part\" = ?"));
            update.bindAll({qint64(schemaVersion), schemaPart});
            update.run();
        }
        return;
    }
    m_db.exec(QStringLiteral("CREATE TABLE UnitDepartment (\"id\" INTEGER PRIMARY KEY "
                             "AUTOINCREMENT, \"name\" TEXT NOT NULL UNIQUE, \"budget\" REAL)"));
    m_db.exec(QStringLiteral(
        "CREATE TABLE UnitSource (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"department\" "
        "INTEGER NOT NULL REFERENCES UnitDepartment(\"id\"), \"kind\" INTEGER, \"file\" TEXT NOT "
        "NULL, \"size\" INTEGER NOT NULL, \"checksum\" TEXT NOT NULL, \"added\" TEXT NOT NULL)"));
    m_db.exec(QStringLiteral(
        "CREATE TABLE UnitLine (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"department\" INTEGER "
        "NOT NULL REFERENCES UnitDepartment(\"id\"), \"source\" INTEGER, \"kind\" INTEGER NOT "
        "NULL, \"code\" TEXT NOT NULL, \"name\" TEXT, \"copies\" INTEGER NOT NULL, \"period\" "
        "TEXT NOT NULL, \"annual\" REAL, \"monthly\" REAL, \"amount\" REAL NOT NULL, \"line\" "
        "INTEGER NOT NULL)"));
    m_db.exec(QStringLiteral("CREATE INDEX UnitLineDepartment ON UnitLine (\"department\")"));
    m_db.exec(QStringLiteral("CREATE INDEX UnitSourceChecksum ON UnitSource (\"checksum\")"));
    createGroupIndex();
    createKeptTotals();
    Statement insert(
        m_db.handle(),
        QStringLiteral("INSERT INTO schema_version (\"part\", \"version\") VALUES (?, ?)"));
    insert.bindAll({schemaPart, qint64(schemaVersion)});
    insert.run();
}

void UnitStore::createGroupIndex()
{
    // Covers the consolidated order's sums and the departments' totals: the
    // engine reads it in order, one code and period after the other, and
    // keeps one group at a time, however many lines there are.
    m_db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS UnitLineGroup ON UnitLine (\"kind\", "
                             "\"code\", \"period\", \"copies\", \"amount\", "
                             "\"department\")"));
}

void UnitStore::createKeptTotals()
{
    // Filled by the summary's next reading (keepGroups, keepTotals): a file
    // of an older version held lines without these sums.
    m_db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS UnitGroupTotal (\"kind\" INTEGER NOT NULL, \"code\" "
        "TEXT NOT NULL, \"period\" TEXT NOT NULL, \"copies\" INTEGER NOT "
        "NULL, \"amount\" REAL NOT NULL, \"lines\" INTEGER NOT NULL, "
        "PRIMARY KEY (\"kind\", \"code\", \"period\")) WITHOUT ROWID"));
    // A row per kept table that holds what the lines sum to now.
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS UnitKept (\"part\" TEXT PRIMARY KEY)"));
    m_db.exec(QStringLiteral("DELETE FROM UnitKept"));
    m_db.exec(QStringLiteral("DROP TABLE IF EXISTS UnitDepartmentTotal"));
    m_db.exec(QStringLiteral("CREATE TABLE UnitDepartmentTotal (\"department\" INTEGER PRIMARY "
                             "KEY REFERENCES UnitDepartment(\"id\"), \"catalogue\" INTEGER NOT "
                             "NULL, \"lines\" INTEGER NOT NULL, \"copies\" INTEGER NOT NULL, "
                             "\"amount\" REAL NOT NULL)"));
}

bool UnitStore::hasKeptTotals() const
{
    Statement s(
        m_db.handle(),
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                       "('UnitGroupTotal', 'UnitDepartmentTotal', 'UnitKept')"));
    s.step();
    return s.int64(0) == 3;
}

// The statements every add runs, prepared once the tables exist.
struct UnitStore::Prepared {
    explicit Prepared(Connection& db)
        : sameFile(db.handle(),
                   QStringLiteral("SELECT d.\"name\" FROM UnitSource s JOIN UnitDepartment d ON "
                                  "d.\"id\" = s.\"department\" WHERE s.\"checksum\" = ? AND "
                                  "d.\"name\" = ?")),
          department(db.handle(),
                     QStringLiteral("INSERT INTO UnitDepartment (\"name\") VALUES (?)")),
          source(db.handle(),
                 QStringLiteral("INSERT INTO UnitSource (\"department\", \"kind\", \"file\", "
                                "\"size\", \"checksum\", \"added\") VALUES (?, ?, ?, ?, ?, ?)")),
          dropTotal(db.handle(),
                    QStringLiteral("DELETE FROM UnitDepartmentTotal WHERE \"department\" = ?")),
          dropGroups(db.handle(), QStringLiteral("DELETE FROM UnitKept WHERE \"part\" = "
                                                 "'groups'")),
          line(db.handle(),
               QStringLiteral("INSERT INTO UnitLine (\"department\", \"source\", \"kind\", "
                              "\"code\", \"name\", \"copies\", \"period\", \"annual\", "
                              "\"monthly\", \"amount\", \"line\") VALUES (?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?)"))
    {
    }
    Statement sameFile;
    Statement department;
    Statement source;
    Statement dropTotal;
    Statement dropGroups;
    Statement line;
};

void UnitStore::dropKeptGroups()
{
    // The sums by code and period are made again at the next reading: one
    // pass then costs less than changing them at every add of a batch.
    Statement& drop = m_prepared->dropGroups;
    drop.reset();
    drop.run();
}

UnitStore::UnitStore(Connection& db) : m_db(db) {}

UnitStore::~UnitStore() = default;

UnitStore::Batch::Batch(Connection& db) : m_db(db)
{
    // The lines' indexes of a city bureau's file are larger than the
    // engine's default cache; evicting them while thousands of lists go in
    // would write and read them again and again.
    Statement size(m_db.handle(), QStringLiteral("PRAGMA cache_size"));
    if (size.step())
        m_cacheSize = size.int64(0);
    m_db.exec(QStringLiteral("PRAGMA cache_size = -65536"));
    m_transaction.emplace(m_db);
}

UnitStore::Batch::~Batch()
{
    m_transaction.reset();
    try {
        m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_cacheSize));
    } catch (const AppError&) {
        // Only the cache's size: the default stays for this connection.
    }
}

void UnitStore::Batch::commit()
{
    m_transaction->commit();
}

std::optional<qint64> UnitStore::departmentId(const QString& name) const
{
    Statement s(m_db.handle(),
                QStringLiteral("SELECT \"id\" FROM UnitDepartment WHERE \"name\" = ?"));
    s.bind(1, name);
    if (!s.step())
        return std::nullopt;
    return s.int64(0);
}

UnitStore::AddResult UnitStore::add(const UnitList& list)
{
    if (list.department.trimmed().isEmpty())
        throw AppError(QStringLiteral("%1: 部门名称为空").arg(list.fileName));
    AddResult result;
    result.department = list.department;
    // A transaction of its own, or the caller's (which is rolled back whole
    // if this throws: nothing here refuses a list after its first write).
    std::optional<Connection::Transaction> t;
    if (!m_db.inTransaction())
        t.emplace(m_db);
    ensureTables();
    if (!m_prepared) // once per store: a command adds thousands of lists
        m_prepared = std::make_unique<Prepared>(m_db);
    {
        Statement& same = m_prepared->sameFile;
        same.reset();
        // Two departments may send the same bytes (the same lines exported
        // alike): each is that department's list. Only the same department's
        // file again changes nothing.
        same.bindAll({QString::fromLatin1(list.checksum), list.department});
        if (same.step()) {
            result.outcome = AddResult::Outcome::SameFile;
            result.department = same.value(0).toString();
            same.reset();
            return result; // the transaction rolls back: nothing was written
        }
        same.reset();
    }
    std::optional<qint64> dept = departmentId(list.department);
    // The lines this list replaces, summed by key.
    QHash<QString, qint64> oldCopies;
    const QVariant kindScope = list.kind >= 0 ? QVariant(qint64(list.kind)) : QVariant();
    if (dept) {
        result.outcome = AddResult::Outcome::Replaced;
        Statement old(m_db.handle(),
                      QStringLiteral("SELECT \"kind\", \"code\", \"period\", \"copies\" FROM "
                                     "UnitLine WHERE \"department\" = ?1 AND (?2 IS NULL OR "
                                     "\"kind\" = ?2)"));
        old.bindAll({*dept, kindScope});
        while (old.step())
            oldCopies[lineKey(int(old.int64(0)), old.value(1).toString(),
                              old.value(2).toString())] += old.int64(3);
        Statement dropLines(m_db.handle(),
                            QStringLiteral("DELETE FROM UnitLine WHERE \"department\" = ?1 AND "
                                           "(?2 IS NULL OR \"kind\" = ?2)"));
        dropLines.bindAll({*dept, kindScope});
        dropLines.run();
        // A desk's database covered every kind; once one kind is replaced
        // it no longer stands for what is stored, so it goes as well.
        Statement dropSources(m_db.handle(),
                              QStringLiteral("DELETE FROM UnitSource WHERE \"department\" = ?1 "
                                             "AND (?2 IS NULL OR \"kind\" = ?2 OR \"kind\" IS "
                                             "NULL)"));
        dropSources.bindAll({*dept, kindScope});
        dropSources.run();
        // Its total is summed again from the lines it now has.
        Statement& dropTotal = m_prepared->dropTotal;
        dropTotal.reset();
        dropTotal.bind(1, *dept);
        dropTotal.run();
    } else {
        Statement& insert = m_prepared->department;
        insert.reset();
        insert.bind(1, list.department);
        insert.run();
        dept = m_db.lastInsertRowid();
    }
    Statement& source = m_prepared->source;
    source.reset();
    source.bindAll({*dept, kindScope, list.fileName, list.size, QString::fromLatin1(list.checksum),
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    source.run();
    const qint64 sourceId = m_db.lastInsertRowid();
    Statement& insert = m_prepared->line;
    QHash<QString, qint64> newCopies;
    for (const UnitLine& l : list.lines) {
        insert.reset();
        insert.bindAll({*dept, sourceId, qint64(l.kind), l.code, l.name, qint64(l.copies), l.period,
                        optionalValue(l.annualPrice), optionalValue(l.monthlyPrice), l.amount,
                        qint64(l.line)});
        insert.run();
        newCopies[lineKey(l.kind, l.code, l.period)] += l.copies;
    }
    dropKeptGroups();
    for (auto it = newCopies.cbegin(); it != newCopies.cend(); ++it) {
        const auto old = oldCopies.constFind(it.key());
        if (old == oldCopies.cend())
            ++result.linesAdded;
        else if (old.value() != it.value())
            ++result.copiesChanged;
    }
    for (auto it = oldCopies.cbegin(); it != oldCopies.cend(); ++it)
        if (!newCopies.contains(it.key()))
            ++result.linesRemoved;
    if (t)
        t->commit();
    return result;
}

void UnitStore::remove(const QString& department)
{
    if (!hasTables() || !departmentId(department))
        throw AppError(unknownDepartment(department));
    // A department's lists go: a copy of the file first, or nothing.
    Backups::automatic(m_db, Backups::Command::removeDepartment);
    Connection::Transaction t(m_db);
    const std::optional<qint64> id = departmentId(department);
    if (!id)
        throw AppError(unknownDepartment(department));
    ensureTables(); // a file of an older version gets the kept sums first
    if (!m_prepared)
        m_prepared = std::make_unique<Prepared>(m_db);
    dropKeptGroups();
    for (const char* table : {"UnitDepartmentTotal", "UnitLine", "UnitSource"}) {
        Statement s(
            m_db.handle(),
            QStringLiteral("DELETE FROM %1 WHERE \"department\" = ?").arg(QLatin1String(table)));
        s.bind(1, *id);
        s.run();
    }
    Statement s(m_db.handle(), QStringLiteral("DELETE FROM UnitDepartment WHERE \"id\" = ?"));
    s.bind(1, *id);
    s.run();
    t.commit();
}

void UnitStore::setBudget(const QString& department, std::optional<double> budget)
{
    if (budget && (!std::isfinite(*budget) || *budget < 0 || *budget > UnitLineCheck::maxAmount))
        throw AppError(QStringLiteral("预算须为 0 到 %1 之间的数")
                           .arg(QString::number(UnitLineCheck::maxAmount, 'f', 0)));
    if (!hasTables())
        throw AppError(unknownDepartment(department));
    Connection::Transaction t(m_db);
    const std::optional<qint64> id = departmentId(department);
    if (!id)
        throw AppError(unknownDepartment(department));
    Statement s(m_db.handle(),
                QStringLiteral("UPDATE UnitDepartment SET \"budget\" = ? WHERE \"id\" = ?"));
    s.bindAll({optionalValue(budget), *id});
    s.run();
    t.commit();
}

std::vector<UnitStore::Department> UnitStore::departments() const
{
    return departments(DepartmentDetails());
}

std::vector<UnitStore::Department> UnitStore::departments(DepartmentDetails details) const
{
    std::vector<Department> result;
    if (!hasTables())
        return result;
    // Counted and joined by department once each, not looked up per department.
    const QString counts = details.lineCounts
                               ? QStringLiteral("(SELECT \"department\", count(*) AS n FROM "
                                                "UnitLine GROUP BY \"department\")")
                               : QStringLiteral("(SELECT NULL AS \"department\", 0 AS n)");
    const QString files =
        details.files
            ? QStringLiteral("(SELECT \"department\", group_concat(\"file\", "
                             "char(31)) AS files FROM UnitSource GROUP BY \"department\")")
            : QStringLiteral("(SELECT NULL AS \"department\", NULL AS files)");
    Statement s(m_db.handle(),
                QStringLiteral("SELECT d.\"id\", d.\"name\", d.\"budget\", l.n, f.files FROM "
                               "UnitDepartment d LEFT JOIN %1 l ON l.\"department\" = "
                               "d.\"id\" LEFT JOIN %2 f ON f.\"department\" = d.\"id\" ORDER BY "
                               "d.\"name\"")
                    .arg(counts, files));
    while (s.step()) {
        Department d;
        d.id = s.int64(0);
        d.name = s.value(1).toString();
        d.budget = optionalReal(s, 2);
        d.lineCount = int(s.int64(3));
        const QString names = s.value(4).toString();
        if (!names.isEmpty())
            d.files = names.split(QChar(0x1f));
        result.push_back(d);
    }
    return result;
}

std::vector<UnitStore::StoredLine> UnitStore::lines() const
{
    std::vector<StoredLine> result;
    if (!hasTables())
        return result;
    Statement s(m_db.handle(),
                QStringLiteral("SELECT \"department\", \"kind\", \"code\", \"name\", \"copies\", "
                               "\"period\", \"annual\", \"monthly\", \"amount\", \"line\" FROM "
                               "UnitLine ORDER BY \"department\", \"id\""));
    while (s.step()) {
        StoredLine l;
        l.department = s.int64(0);
        l.line.kind = int(s.int64(1));
        l.line.code = s.value(2).toString();
        l.line.name = s.value(3).toString();
        l.line.copies = int(s.int64(4));
        l.line.period = s.value(5).toString();
        l.line.annualPrice = optionalReal(s, 6);
        l.line.monthlyPrice = optionalReal(s, 7);
        l.line.amount = s.real(8);
        l.line.line = int(s.int64(9));
        result.push_back(std::move(l));
    }
    return result;
}

bool UnitStore::groupsKept() const
{
    if (!hasTables() || !hasKeptTotals())
        return false;
    Statement s(m_db.handle(), QStringLiteral("SELECT 1 FROM UnitKept WHERE \"part\" = 'groups'"));
    return s.step();
}

void UnitStore::keepGroups()
{
    if (!hasTables() || groupsKept())
        return;
    std::optional<Connection::Transaction> t;
    if (!m_db.inTransaction())
        t.emplace(m_db);
    ensureTables();
    m_db.exec(QStringLiteral("DELETE FROM UnitGroupTotal"));
    m_db.exec(QStringLiteral("INSERT INTO UnitGroupTotal SELECT \"kind\", \"code\", "
                             "\"period\", sum(\"copies\"), sum(\"amount\"), count(*) FROM "
                             "UnitLine INDEXED BY UnitLineGroup GROUP BY \"kind\", \"code\", "
                             "\"period\""));
    m_db.exec(QStringLiteral("INSERT INTO UnitKept VALUES ('groups')"));
    if (t)
        t->commit();
}

std::vector<UnitStore::KeptTotal> UnitStore::keptTotals() const
{
    std::vector<KeptTotal> result;
    if (!hasTables() || !hasKeptTotals())
        return result;
    Statement s(m_db.handle(), QStringLiteral("SELECT \"department\", \"catalogue\", \"lines\", "
                                              "\"copies\", \"amount\" FROM "
                                              "UnitDepartmentTotal"));
    while (s.step())
        result.push_back({s.int64(0), s.int64(1), int(s.int64(2)), s.int64(3), s.real(4)});
    return result;
}

void UnitStore::keepTotals(const std::vector<KeptTotal>& totals)
{
    if (!hasTables())
        return;
    std::optional<Connection::Transaction> t;
    if (!m_db.inTransaction())
        t.emplace(m_db);
    ensureTables();
    Statement keep(m_db.handle(),
                   QStringLiteral("INSERT OR REPLACE INTO UnitDepartmentTotal SELECT \"id\", ?2, "
                                  "?3, ?4, ?5 FROM UnitDepartment WHERE \"id\" = ?1"));
    for (const KeptTotal& k : totals) {
        keep.reset();
        keep.bindAll({k.department, k.catalogue, qint64(k.lineCount), k.copies, k.amount});
        keep.run();
    }
    if (t)
        t->commit();
}

qint64 UnitStore::catalogueGeneration() const
{
    // Each count only grows, so their sum changes whenever one does.
    qint64 sum = 0;
    for (int kind = 0; kind < Kind::Count; ++kind)
        sum += TableGeneration::of(m_db, Kind::table(kind));
    return sum;
}
