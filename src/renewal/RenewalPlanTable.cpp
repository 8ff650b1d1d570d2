#include "renewal/RenewalPlanTable.h"

#include "common/AppError.h"
#include "common/FileError.h"
#include "common/LocalPath.h"
#include "common/SystemReason.h"
#include "common/TemporaryFolder.h"
#include "common/Text.h"
#include "store/Connection.h"
#include "store/EngineError.h"
#include "store/OrderSerial.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The scratch file's cache: enough for a window of the report and the
// pages one insert touches, the same for a plan of any size.
constexpr int cacheKiB = 512;
constexpr int pageBytes = 16384;

QAtomicInt attachedCount;

const QStringList& lineColumns()
{
    // What a RenewalLine holds, in readLine()'s order.
    static const QStringList names = {
        QStringLiteral("code"),    QStringLiteral("title"),      QStringLiteral("kind"),
        QStringLiteral("copies"),  QStringLiteral("old_period"), QStringLiteral("old_amount"),
        QStringLiteral("renewed"), QStringLiteral("new_period"), QStringLiteral("annual"),
        QStringLiteral("monthly"), QStringLiteral("new_amount"), QStringLiteral("reason")};
    return names;
}

QString joined(const QStringList& names, const QString& prefix = QString())
{
    QStringList out;
    for (const QString& n : names)
        out << prefix + n;
    return out.join(QLatin1Char(','));
}

// The columns of lineColumns() from `first` on.
RenewalLine readLine(const Statement& st, int first)
{
    RenewalLine l;
    l.code = st.text(first);
    l.title = st.text(first + 1);
    l.kind = int(st.int64(first + 2));
    l.copies = int(st.int64(first + 3));
    l.oldPeriod = st.text(first + 4);
    l.oldAmount = st.real(first + 5);
    l.renewed = st.int64(first + 6) != 0;
    l.newPeriod = st.text(first + 7);
    l.annualPrice = st.real(first + 8);
    l.monthlyPrice = st.real(first + 9);
    l.newAmount = st.real(first + 10);
    l.reason = st.text(first + 11);
    return l;
}

// The distinct first four characters of the stored 订期 texts: the orders of
// a year are selected by those whose year (read exactly as
// StoredOrders::yearOf reads it) is that year.
QStringList periodPrefixes(const Connection& db)
{
    QStringList prefixes;
    Statement st(db.handle(), QStringLiteral("SELECT DISTINCT substr(%1, 1, 4) FROM %2")
                                  .arg(quotedIdentifier(StoredSchema::period),
                                       quotedIdentifier(StoredSchema::orderTable)));
    while (st.step())
        prefixes << st.value(0).toString();
    return prefixes;
}

QStringList prefixesOfYear(const QStringList& prefixes, int year)
{
    QStringList ofYear;
    for (const QString& prefix : prefixes)
        if (StoredOrders::yearOf(prefix) == year)
            ofYear << prefix;
    return ofYear;
}

QString prefixCondition(const QString& alias, int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("substr(%1%2, 1, 4) IN (%3)")
        .arg(alias, quotedIdentifier(StoredSchema::period), marks.join(QLatin1Char(',')));
}

// A read of the order file and the writes of the scratch file as one
// transaction; deferred, so the order file is only read (it may be read-only).
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& db) : m_db(db) { m_db.exec(QStringLiteral("BEGIN")); }
    ~ReadTransaction()
    {
        if (!m_done) {
            try {
                m_db.exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
    void commit()
    {
        m_db.exec(QStringLiteral("COMMIT"));
        m_done = true;
    }

private:
    Connection& m_db;
    bool m_done = false;
};

} // namespace

// A private folder of this process in the temporary directory (mode 0700),
// named after the process so that a later renewal removes it when this one
// was killed before it could.
class RenewalPlanTable::ScratchFolder {
public:
    ScratchFolder() : m_parent(TemporaryFolder::systemFolder())
    {
        m_parentFd =
            ::open(LocalPath::encode(m_parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_parentFd < 0)
            throw failed(errno);
        TemporaryFolder::removeLeftovers(m_parentFd);
        m_fd = TemporaryFolder::create(m_parentFd, QByteArrayLiteral("renewal-plan"), &m_name);
        if (m_fd < 0) {
            const int error = errno;
            ::close(m_parentFd);
            throw failed(error);
        }
    }
    ~ScratchFolder()
    {
        TemporaryFolder::removeOwn(m_parentFd, m_name, m_fd);
        ::close(m_parentFd);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes the empty file `file` in the folder and gives the name the engine
    // opens it by: through our descriptor of the folder where /proc is, so
    // that no name in the temporary folder is looked up again (and a name
    // that is not UTF-8 needs no converting).
    QString createFile(const QByteArray& file) const
    {
        const int fd = ::openat(m_fd, file.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            throw failed(errno);
        ::close(fd);
        const QByteArray viaDescriptor = "/proc/self/fd/" + QByteArray::number(m_fd);
        struct stat viaProc, ours;
        if (::stat(viaDescriptor.constData(), &viaProc) == 0 && ::fstat(m_fd, &ours) == 0 &&
            viaProc.st_ino == ours.st_ino && viaProc.st_dev == ours.st_dev)
            return QString::fromLatin1(viaDescriptor + '/' + file);
        return LocalPath::decode(LocalPath::encode(m_parent) + '/' + m_name + '/' + file);
    }

    // The name of `file` in the folder, as messages give it.
    QString filePath(const QString& file) const
    {
        return LocalPath::decode(LocalPath::encode(m_parent) + '/' + m_name + '/' +
                                 LocalPath::encode(file));
    }

    // A failure of the engine on the scratch file: it names the temporary
    // folder, not the order file, which the plan does not write.
    [[noreturn]] void rethrow(const EngineError& e) const
    {
        switch (e.cause()) {
        case EngineError::Cause::DiskFull:
            throw ShownError(QCoreApplication::translate(
                                 "vedosys-cli",
                                 "%1 is full: the renewal plan cannot be written there; nothing "
                                 "was changed (%2)")
                                 .arg(TemporaryFolder::systemFolderText(), e.engineWords()),
                             QStringLiteral("%1所在的磁盘已满，写不下续订的临时文件，订单没有改动。"
                                            "请腾出空间，或把 TMPDIR 设为另一个文件夹后再试。")
                                 .arg(TemporaryFolder::systemFolderChinese()));
        case EngineError::Cause::ReadWrite:
        case EngineError::Cause::ReadOnly:
        case EngineError::Cause::CannotOpen:
            throw ShownError(QCoreApplication::translate(
                                 "vedosys-cli", "the renewal plan cannot be written in %1; nothing "
                                                "was changed (%2)")
                                 .arg(TemporaryFolder::systemFolderText(), e.engineWords()),
                             QStringLiteral("不能在%1写续订的临时文件，订单没有改动。"
                                            "请检查这个文件夹，或把 TMPDIR 设为另一个文件夹。")
                                 .arg(TemporaryFolder::systemFolderChinese()));
        default:
            throw e;
        }
    }

private:
    ShownError failed(int error) const
    {
        return ShownError(
            QCoreApplication::translate("vedosys-cli",
                                        "cannot make the renewal's temporary files in %1: %2")
                .arg(TemporaryFolder::systemFolderText(),
                     QString::fromLocal8Bit(std::strerror(error))),
            QStringLiteral("不能在%1建立续订的临时文件：%2")
                .arg(TemporaryFolder::systemFolderChinese(), SystemReason::chinese(error)));
    }

    QString m_parent;
    int m_parentFd = -1;
    int m_fd = -1;
    QByteArray m_name;
};

std::optional<double> RenewalLine::percent() const
{
    if (oldAmount == 0)
        return std::nullopt;
    return difference() / oldAmount * 100.0;
}

RenewalPlanTable::RenewalPlanTable(Connection& db)
    : m_db(db), m_folder(std::make_unique<ScratchFolder>()),
      m_schema(QStringLiteral("renewal_plan_%1").arg(attachedCount.fetchAndAddRelaxed(1)))
{
    // A raw key: the engine derives nothing, and the key is gone with the process.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    QByteArray key =
        "x'" + QByteArray(reinterpret_cast<const char*>(words), int(sizeof words)).toHex() + "'";
    std::fill(std::begin(words), std::end(words), 0u);
    // An attached file opens with the flags of the order file, which never
    // creates one: the engine takes an empty file for an empty database.
    const QString path = m_folder->createFile(QByteArrayLiteral("plan.db"));
    try {
        Statement attach(db.handle(),
                         QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(m_schema));
        attach.bind(1, path);
        attach.bind(2, QString::fromLatin1(key));
        key.fill('\0');
        attach.run();
    } catch (const EngineError& e) {
        m_folder->rethrow(e);
    }
    try {
        // Scratch data in a folder only this user can enter, under a key only
        // this process knows: large pages without a MAC cost the codec least, and
        // there is nothing to roll back or to keep after a crash.
        db.exec(QStringLiteral("PRAGMA %1.cipher_page_size = %2").arg(m_schema).arg(pageBytes));
        db.exec(QStringLiteral("PRAGMA %1.cipher_use_hmac = OFF").arg(m_schema));
        db.exec(QStringLiteral("PRAGMA %1.journal_mode = OFF").arg(m_schema));
        db.exec(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(m_schema));
        db.exec(QStringLiteral("PRAGMA %1.cache_size = -%2").arg(m_schema).arg(cacheKiB));
        // Old values without a declared type: kept exactly as read.
        QStringList oldColumns = oldValueColumns();
        db.exec(
            QStringLiteral("CREATE TABLE %1 (seq INTEGER PRIMARY KEY, grp INTEGER NOT NULL, "
                           "source_row INTEGER NOT NULL, serial INTEGER NOT NULL, %2, code TEXT, "
                           "title TEXT, kind INTEGER, copies INTEGER, old_period TEXT, old_amount "
                           "REAL, renewed INTEGER NOT NULL, new_period TEXT, annual REAL, monthly "
                           "REAL, new_amount REAL, reason TEXT)")
                .arg(lineTable(), joined(oldColumns)));
        db.exec(
            QStringLiteral("CREATE TABLE %1 (position INTEGER PRIMARY KEY, line INTEGER NOT NULL)")
                .arg(qualified(QStringLiteral("renewal_report"))));
        db.exec(
            QStringLiteral("CREATE TABLE %1 (kind INTEGER NOT NULL, code TEXT NOT NULL, PRIMARY "
                           "KEY (kind, code)) WITHOUT ROWID")
                .arg(qualified(QStringLiteral("renewal_ordered"))));
    } catch (const EngineError& e) {
        // A file size limit names the scratch file; a full disk or another
        // fault names the temporary folder.
        const std::optional<FileError> failure =
            e.cause() == EngineError::Cause::DiskFull ? std::nullopt : scratchFailure(e);
        detach();
        if (failure)
            throw *failure;
        m_folder->rethrow(e);
    } catch (...) {
        detach();
        throw;
    }
}

RenewalPlanTable::~RenewalPlanTable()
{
    detach();
}

void RenewalPlanTable::detach() noexcept
{
    // A plan dropped while the file is busy stays attached until the
    // connection closes; its file is removed with the folder either way.
    try {
        if (m_db.isOpen())
            m_db.exec(QStringLiteral("DETACH DATABASE %1").arg(m_schema));
    } catch (...) {
    }
}

QString RenewalPlanTable::qualified(const QString& table) const
{
    return m_schema + QLatin1Char('.') + table;
}

QString RenewalPlanTable::lineTable() const
{
    return qualified(QStringLiteral("renewal_line"));
}

QStringList RenewalPlanTable::oldValueColumns()
{
    QStringList names;
    for (int c = 0; c < StoredOrders::columns().size(); ++c)
        names << QStringLiteral("old_%1").arg(c);
    return names;
}

QStringList RenewalPlanTable::newRowColumns()
{
    return {QStringLiteral("code"),    QStringLiteral("title"),      QStringLiteral("copies"),
            QStringLiteral("kind"),    QStringLiteral("new_period"), QStringLiteral("annual"),
            QStringLiteral("monthly"), QStringLiteral("new_amount")};
}

std::vector<int> RenewalPlanTable::pastYears(const Connection& db, int beforeYear)
{
    std::vector<int> years;
    for (const QString& prefix : periodPrefixes(db)) {
        const int y = StoredOrders::yearOf(prefix);
        if (y > 0 && y < beforeYear)
            years.push_back(y);
    }
    std::sort(years.begin(), years.end(), std::greater<int>());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

std::optional<FileError> RenewalPlanTable::scratchFailure(const EngineError& error) const
{
    // The order file is only read while a plan is made: a write that the
    // system refused was one into the scratch file.
    int reason = m_db.systemErrno();
    if (error.cause() == EngineError::Cause::DiskFull && reason == 0)
        reason = ENOSPC;
    if (reason != EFBIG && reason != ENOSPC && reason != EDQUOT)
        return std::nullopt;
    const QString path = m_folder->filePath(QStringLiteral("plan.db"));
    const QString words = QString::fromLocal8Bit(std::strerror(reason));
    return FileError(QCoreApplication::translate(
                         "vedosys-cli", "Cannot write the renewal plan's temporary file \"%1\". %2")
                         .arg(QDir::toNativeSeparators(path), words),
                     FileError::Stage::Write, path, words);
}

int RenewalPlanTable::fill(int year, int orderedYear, const LineMaker& makeLine)
{
    try {
        return fillLines(year, orderedYear, makeLine);
    } catch (const EngineError& e) {
        if (std::optional<FileError> failure = scratchFailure(e))
            throw *std::move(failure);
        throw;
    }
}

int RenewalPlanTable::fillLines(int year, int orderedYear, const LineMaker& makeLine)
{
    if (m_filled)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "a renewal plan is made only once"));
    m_filled = true;
    // The plan's rows go to the scratch file only: a full disk is the temporary folder's.
    try {
        const QString orders = quotedIdentifier(StoredSchema::orderTable);
        ReadTransaction tx(m_db);

        bool anyOrdered = false; // most renewals come before any order of the new year
        const QStringList stored = periodPrefixes(m_db);
        const QStringList orderedPrefixes = prefixesOfYear(stored, orderedYear);
        if (!orderedPrefixes.isEmpty()) {
            Statement newYear(m_db.handle(),
                              QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                                  .arg(quotedIdentifier(StoredSchema::kind),
                                       quotedIdentifier(StoredSchema::code), orders,
                                       prefixCondition(QString(), int(orderedPrefixes.size()))));
            for (int i = 0; i < orderedPrefixes.size(); ++i)
                newYear.bind(i + 1, orderedPrefixes.at(i));
            Statement remember(m_db.handle(),
                               QStringLiteral("INSERT OR IGNORE INTO %1 (kind, code) VALUES (?, ?)")
                                   .arg(qualified(QStringLiteral("renewal_ordered"))));
            while (newYear.step()) {
                remember.reset();
                // As StoredOrder reads the kind and the code.
                remember.bind(1, qint64(int(newYear.value(0).toLongLong())));
                remember.bind(2, Text::trimBlanks(newYear.value(1).toString()));
                remember.run();
                anyOrdered = true;
            }
        }

        const QStringList prefixes = prefixesOfYear(stored, year);
        if (!prefixes.isEmpty()) {
            const QString serial =
                OrderSerial::present(m_db)
                    ? QStringLiteral("(SELECT s.serial FROM order_serial s WHERE s.row = o.rowid)")
                    : QStringLiteral("0");
            Statement read(m_db.handle(),
                           QStringLiteral("SELECT %1, o.rowid, %2 FROM %3 o WHERE %4 "
                                          "ORDER BY o.rowid")
                               .arg(
                                   serial,
                                   [] {
                                       QStringList quoted;
                                       for (const QString& c : StoredOrders::columns())
                                           quoted << QStringLiteral("o.") + quotedIdentifier(c);
                                       return quoted.join(QLatin1Char(','));
                                   }(),
                                   orders,
                                   prefixCondition(QStringLiteral("o."), int(prefixes.size()))));
            for (int i = 0; i < prefixes.size(); ++i)
                read.bind(i + 1, prefixes.at(i));
            Statement ordered(m_db.handle(),
                              QStringLiteral("SELECT 1 FROM %1 WHERE kind = ? AND code = ?")
                                  .arg(qualified(QStringLiteral("renewal_ordered"))));
            const int n = int(StoredOrders::columns().size());
            QStringList marks;
            for (int i = 0; i < 4 + n + lineColumns().size(); ++i)
                marks << QStringLiteral("?");
            Statement insert(m_db.handle(),
                             QStringLiteral("INSERT INTO %1 (seq, grp, source_row, serial, %2, %3) "
                                            "VALUES (%4)")
                                 .arg(lineTable(), joined(oldValueColumns()), joined(lineColumns()),
                                      marks.join(QLatin1Char(','))));
            StoredOrder order;
            while (read.step()) {
                order.serial = read.int64(0);
                order.rowid = read.int64(1);
                order.values.clear();
                for (int c = 0; c < n; ++c)
                    order.values << read.value(c + 2);
                bool orderedAlready = false;
                if (anyOrdered) {
                    ordered.reset();
                    ordered.bind(1, qint64(order.kind()));
                    ordered.bind(2, order.code());
                    orderedAlready = ordered.step();
                }
                const RenewalLine l = makeLine(order, orderedAlready);

                insert.reset();
                insert.bindInt64(1, m_lines);
                insert.bindInt64(2, l.renewed ? l.kind : 3);
                insert.bindInt64(3, order.rowid);
                insert.bindInt64(4, order.serial);
                for (int c = 0; c < n; ++c)
                    insert.bindColumn(5 + c, read, c + 2);
                int at = 5 + n;
                insert.bindText(at++, l.code);
                insert.bindText(at++, l.title);
                insert.bindInt64(at++, l.kind);
                insert.bindInt64(at++, l.copies);
                insert.bindText(at++, l.oldPeriod);
                insert.bindDouble(at++, l.oldAmount);
                insert.bindInt64(at++, l.renewed ? 1 : 0);
                insert.bindText(at++, l.newPeriod);
                insert.bindDouble(at++, l.annualPrice);
                insert.bindDouble(at++, l.monthlyPrice);
                insert.bindDouble(at++, l.newAmount);
                insert.bindText(at, l.reason);
                insert.run();
                ++m_lines;
            }
        }
        // The report's order, numbered once so that any window of it is one range.
        m_db.exec(QStringLiteral("CREATE INDEX %1 ON renewal_line (grp, seq)")
                      .arg(qualified(QStringLiteral("renewal_line_group"))));
        // Posting looks each renewed line up by the order it renews.
        m_db.exec(QStringLiteral("CREATE INDEX %1 ON renewal_line (source_row)")
                      .arg(qualified(QStringLiteral("renewal_line_source"))));
        m_db.exec(QStringLiteral("INSERT INTO %1 (line) SELECT seq FROM %2 ORDER BY grp, seq")
                      .arg(qualified(QStringLiteral("renewal_report")), lineTable()));
        tx.commit();
    } catch (const EngineError& e) {
        if (e.cause() == EngineError::Cause::DiskFull)
            m_folder->rethrow(e);
        throw;
    }
    return m_lines;
}

RenewalLine RenewalPlanTable::line(int index) const
{
    Statement st(
        m_db.handle(),
        QStringLiteral("SELECT %1 FROM %2 WHERE seq = ?").arg(joined(lineColumns()), lineTable()));
    st.bind(1, qint64(index));
    if (!st.step())
        throw AppError(QCoreApplication::translate("vedosys-cli", "the renewal plan has no line %1")
                           .arg(index));
    return readLine(st, 0);
}

void RenewalPlanTable::readReport(int first, int count,
                                  const std::function<void(const RenewalLine&)>& onLine) const
{
    Statement st(m_db.handle(),
                 QStringLiteral("SELECT %1 FROM %2 r JOIN %3 l ON l.seq = r.line WHERE r.position "
                                "> ? ORDER BY r.position LIMIT ?")
                     .arg(joined(lineColumns(), QStringLiteral("l.")),
                          qualified(QStringLiteral("renewal_report")), lineTable()));
    st.bind(1, qint64(first));
    st.bind(2, qint64(count));
    while (st.step())
        onLine(readLine(st, 0));
}
