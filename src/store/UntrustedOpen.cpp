// Opening a file that may have been crafted against its reader: the members
// of Connection for another desk's file.
#include "store/Connection.h"

#include "common/AppError.h"
#include "common/LocalPath.h"
#include "store/DatabaseOpenError.h"
#include "store/EngineError.h"
#include "store/Statement.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>

struct Connection::Untrusted {
    std::chrono::steady_clock::time_point deadline;
    qint64 workLeft = untrustedWorkBound;
    bool hit = false;
    QByteArray table; // the one table whose columns may be read; empty: none
    int selects = 0;
};

namespace {

// Called every 1,000 instructions of the engine's virtual machine.
int progress(void* data)
{
    auto* u = static_cast<Connection::Untrusted*>(data);
    if (--u->workLeft < 0 || std::chrono::steady_clock::now() > u->deadline) {
        u->hit = true;
        return 1;
    }
    return 0;
}

bool named(const char* name, const char* expected)
{
    return name != nullptr && sqlite3_stricmp(name, expected) == 0;
}

// What a statement on the untrusted file may do while it is prepared.
int authorize(void* data, int action, const char* a, const char* b, const char* database,
              const char* inner)
{
    (void)b;
    (void)database;
    auto* u = static_cast<Connection::Untrusted*>(data);
    switch (action) {
    case SQLITE_SELECT:
        // One SELECT a statement: a view or a subquery brings a second.
        return u->selects++ == 0 ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ:
        // Read from a trigger or a view (`inner` names it): never.
        if (inner != nullptr)
            return SQLITE_DENY;
        if (named(a, "sqlite_master"))
            return SQLITE_OK;
        return !u->table.isEmpty() && named(a, u->table.constData()) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_TRANSACTION: // one read for the customer and the orders
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        return named(a, "table_info") || named(a, "quick_check") ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// The system's default action for a signal, set with the system call
// itself: a sanitizer's interceptor of sigaction() would keep its handler.
void defaultAction(int sig)
{
#if defined(__linux__) && defined(SYS_rt_sigaction)
    struct {
        void (*handler)(int);
        unsigned long flags;
        void (*restorer)();
        unsigned long mask;
    } action = {SIG_DFL, 0, nullptr, 0};
    ::syscall(SYS_rt_sigaction, sig, &action, nullptr, sizeof action.mask);
#else
    ::signal(sig, SIG_DFL);
#endif
}

// The schema read in a child: whatever the engine does with a crafted entry
// (crash, loop, memory) happens there. The child never returns into the
// program: it leaves by _exit only.
enum class Probe { Read, Failed };

Probe probeInChild(const QString& path, const QString& password,
                   void (Connection::*open)(const QString&, const QString&))
{
    const pid_t pid = ::fork();
    if (pid < 0)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Cannot check %1: no process for it")
                .arg(path));
    if (pid == 0) {
        // CPU seconds and a wall-clock alarm: both end the child by a signal.
        struct rlimit cpu = {rlim_t(Connection::untrustedSeconds),
                             rlim_t(Connection::untrustedSeconds)};
        ::setrlimit(RLIMIT_CPU, &cpu);
        ::alarm(unsigned(Connection::untrustedSeconds));
        // A fault of the engine here ends the child quietly: no crash
        // handler of the program's (or a sanitizer's) runs, no core is left.
        struct rlimit core = {0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        for (const int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
            defaultAction(sig);
        int code = 0;
        try {
            Connection c;
            (c.*open)(path, password);
        } catch (...) {
            code = 3; // refused the ordinary way: the parent's open says why
        }
        ::_exit(code);
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(Connection::untrustedSeconds + 5);
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return Probe::Failed;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return Probe::Failed;
        }
        const struct timespec pause = {0, 2'000'000};
        ::nanosleep(&pause, nullptr);
    }
    return WIFEXITED(status) ? Probe::Read : Probe::Failed;
}

} // namespace

void Connection::openUntrusted(const QString& path, const QString& password)
{
    close();
    if (!LocalPath::isFile(path))
        throw DatabaseOpenError(
            DatabaseOpenError::Reason::Missing,
            QCoreApplication::translate("vedosys-cli", "Database file not found: %1").arg(path));
    if (probeInChild(path, password, &Connection::openReadOnly) == Probe::Failed)
        throw DatabaseOpenError(
            DatabaseOpenError::Reason::NotOurs,
            QCoreApplication::translate(
                "vedosys-cli", "%1 is not a vedosys database (the engine cannot read its schema)")
                .arg(path));
    openWithFlags(path, password, SQLITE_OPEN_READONLY);
    auto u = std::make_shared<Untrusted>();
    u->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(untrustedSeconds);
    m_untrusted = u;
    int off = 0;
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &off);
#ifdef SQLITE_DBCONFIG_DEFENSIVE
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#endif
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
#endif
#ifdef SQLITE_DBCONFIG_ENABLE_VIEW
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
#endif
    // Engines that know the pragma take it; older ones ignore it.
    exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    setQueryOnly(true);
    sqlite3_progress_handler(m_db, 1000, progress, u.get());
    sqlite3_set_authorizer(m_db, authorize, u.get());
    try {
        u->selects = 0;
        Statement check(m_db, QStringLiteral("PRAGMA quick_check(1)"));
        if (!check.step() || check.text(0) != QLatin1String("ok"))
            throw DatabaseOpenError(DatabaseOpenError::Reason::Damaged,
                                    QCoreApplication::translate("vedosys-cli", "%1 is damaged (%2)")
                                        .arg(path, check.text(0).left(200)));
    } catch (const DatabaseOpenError&) {
        close();
        throw;
    } catch (const AppError& e) {
        const bool hit = u->hit;
        close();
        throw DatabaseOpenError(
            hit ? DatabaseOpenError::Reason::NotOurs : DatabaseOpenError::Reason::Damaged,
            hit ? QCoreApplication::translate("vedosys-cli",
                                              "%1: checking it takes more work than any order list")
                      .arg(path)
                : QCoreApplication::translate("vedosys-cli", "%1 is damaged").arg(path),
            e.message());
    }
}

bool Connection::workBoundHit() const
{
    return m_untrusted && m_untrusted->hit;
}

void Connection::allowReadsOf(const QString& table)
{
    if (m_untrusted) {
        m_untrusted->table = table.toUtf8();
        m_untrusted->selects = 0; // the next statement's own SELECT
    }
}

std::vector<Connection::SchemaEntry> Connection::schemaEntries(const QString& name) const
{
    if (m_untrusted)
        m_untrusted->selects = 0;
    Statement s(m_db, QStringLiteral("SELECT type, name, rootpage FROM sqlite_master WHERE "
                                     "name = ?1 COLLATE NOCASE OR tbl_name = ?1 COLLATE NOCASE"));
    s.bindText(1, name);
    std::vector<SchemaEntry> entries;
    while (s.step())
        entries.push_back({s.text(0), s.text(1), s.int64(2)});
    return entries;
}

QStringList Connection::tableColumns(const QString& table) const
{
    if (m_untrusted)
        m_untrusted->selects = 0;
    Statement s(m_db, QStringLiteral("PRAGMA table_info(%1)").arg(quotedIdentifier(table)));
    QStringList columns;
    while (s.step())
        columns << s.text(1);
    return columns;
}
