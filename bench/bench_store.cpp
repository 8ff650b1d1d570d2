// Measures the store and the catalogue search on a generated encrypted
// catalogue of 100,000 rows per table (building it is setup, not measured):
//  (a) a contains search on 报刊名称 through DataSet, every row read, against
//      SQLCipher's own prepare/step loop reading every column of the same
//      rows; and the same search read page by page as a grid scrolls;
//  (b) an exact search on 报刊代号, against the same raw loop, and what
//      ignoring Latin case (COLLATE NOCASE) costs the engine;
//  (c) opening the database and listing the first tab (its first page, as
//      the window does, and every row), against a raw open/key/scan of the
//      same table;
//  (d) a pinyin contains search ("ribao") against the plain contains search
//      (日报) that finds the same rows;
//  and the resident memory with the first page and with the whole first
//  catalogue loaded in one data set, in a fresh process so the build's heap
//  does not blur it.
// Usage: bench_store [--rows N] [--runs N]
#include "SyntheticCatalogue.h"

#include "catalogue/CatalogueSearch.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include "BenchSupport.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace BenchSupport;

// A search with every row read, in one statement.
void runWhole(DataSet& ds, const CatalogueSearch::Request& request)
{
    CatalogueSearch::run(ds, request);
    ds.fetchAll();
}

// A search read page by page, as a grid scrolled to its end asks for it.
void runPaged(DataSet& ds, const CatalogueSearch::Request& request)
{
    CatalogueSearch::run(ds, request);
    while (ds.canFetchMore())
        ds.fetchMore();
}

const char* const ContainsSql = "SELECT rowid, * FROM POST WHERE \"报刊名称\" LIKE ? ESCAPE '\\'";
const char* const ExactSql = "SELECT rowid, * FROM POST WHERE \"报刊代号\" = ?";
const char* const ExactNoCaseSql =
    "SELECT rowid, * FROM POST WHERE \"报刊代号\" = ? COLLATE NOCASE";
const char* const ListSql = "SELECT rowid, * FROM POST";

// Times `ours` and `raw` alternately, swapping which goes first on each run,
// so a burst of load from elsewhere hits both sides alike.
std::pair<Timing, Timing> timePair(int runs, const std::function<void()>& ours,
                                   const std::function<void()>& raw)
{
    ours();
    raw(); // warm-up: statement caches, file pages
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            a.push_back(elapsedMs(ours));
            b.push_back(elapsedMs(raw));
        } else {
            b.push_back(elapsedMs(raw));
            a.push_back(elapsedMs(ours));
        }
    }
    return {summarize(a), summarize(b)};
}

void report(const char* what, const Timing& t)
{
    std::printf("  %-52s median %9.2f ms   best %9.2f ms\n", what, t.median, t.best);
}

void ratio(const char* what, const Timing& ours, const Timing& raw, double target)
{
    const double m = ours.median / raw.median;
    std::printf("  %-52s median %9.3f      best %9.3f", what, m, ours.best / raw.best);
    if (target > 0)
        std::printf("   (target <= %.2f: %s)", target, m <= target ? "met" : "MISSED");
    std::printf("\n");
}

struct RawResult {
    int rows = 0;
    quint64 checksum = 0;
};

// The engine alone: prepare, bind, step, and read every column of every row
// as its stored type asks (text for text, double for reals, int64 for rowid).
RawResult rawScan(sqlite3* db, const char* sql, const QByteArray& param)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        std::exit(2);
    }
    if (!param.isNull())
        sqlite3_bind_text(st, 1, param.constData(), int(param.size()), SQLITE_TRANSIENT);
    RawResult r;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++r.rows;
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                r.checksum += quint64(sqlite3_column_int64(st, c));
                break;
            case SQLITE_FLOAT:
                r.checksum += quint64(sqlite3_column_double(st, c));
                break;
            case SQLITE_NULL:
                break;
            default: {
                const unsigned char* p = sqlite3_column_text(st, c);
                r.checksum += quint64(sqlite3_column_bytes(st, c)) + (p ? p[0] : 0);
            }
            }
        }
    }
    sqlite3_finalize(st);
    return r;
}

sqlite3* rawOpen(const QString& dir)
{
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(Database::pathIn(dir));
    const QByteArray key = SyntheticCatalogue::password().toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        std::fprintf(stderr, "raw open failed\n");
        std::exit(2);
    }
    return db;
}

void printMemory(const char* when)
{
    std::printf("  %-44s VmRSS %8.1f MB   VmHWM %8.1f MB\n", when, statusKb("VmRSS:") / 1024.0,
                statusKb("VmHWM:") / 1024.0);
}

// Runs in a fresh process: the memory of one data set holding a whole catalogue.
int memoryChild(const QString& dir)
{
    std::printf("memory (fresh process):\n");
    printMemory("at start");
    Database db;
    db.open(dir, SyntheticCatalogue::password());
    printMemory("database open");
    CatalogueSearch::run(db.postCatalogue, CatalogueSearch::makeRequest(0, 0, QString(), false));
    std::printf("  first tab listed: %d rows (its first page) in one data set\n",
                db.postCatalogue.recordCount());
    printMemory("first tab listed");
    db.postCatalogue.fetchAll();
    std::printf("  then every row read: %d rows in one data set\n", db.postCatalogue.recordCount());
    printMemory("whole first tab read");
    const long rss = statusKb("VmRSS:");
    std::printf("  target: VmRSS under 150 MB with the rows loaded: %s\n",
                rss < 150L * 1024 ? "met" : "MISSED");
    // A new search replaces the rows; the resident size must not pile up.
    for (int i = 0; i < 3; ++i) {
        CatalogueSearch::run(
            db.postCatalogue,
            CatalogueSearch::makeRequest(0, 1, SyntheticCatalogue::containsKeyword(), true));
        db.postCatalogue.fetchAll();
        CatalogueSearch::run(db.postCatalogue,
                             CatalogueSearch::makeRequest(0, 0, QString(), false));
        db.postCatalogue.fetchAll();
    }
    printMemory("after 3 more contains searches + listings");
    return 0;
}

int argValue(const QStringList& args, const QString& name, int fallback)
{
    const int at = int(args.indexOf(name));
    return (at >= 0 && at + 1 < args.size()) ? args.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QStringLiteral("--memory"))
        return memoryChild(args.at(2));
    const int rowsPerTable = argValue(args, QStringLiteral("--rows"), 100000);
    const int runs = std::max(1, argValue(args, QStringLiteral("--runs"), 9));

    QTemporaryDir dir;
    const int rows[3] = {rowsPerTable, rowsPerTable, rowsPerTable};
    const double buildMs = elapsedMs([&] { SyntheticCatalogue::build(dir.path(), rows); });
    std::printf(
        "setup: built %d rows x 3 tables through the catalogue builder in %.1f s, file %.1f MB\n",
        rowsPerTable, buildMs / 1000, QFileInfo(Database::pathIn(dir.path())).size() / 1048576.0);
    std::printf("load average before: %s (2 shared cores: numbers move with other users' load)\n",
                loadAverage().constData());

    Database db;
    db.open(dir.path(), SyntheticCatalogue::password());
    sqlite3* raw = db.connection.handle(); // same connection and page cache for both sides

    // (a) contains search on the title.
    const QString keyword = SyntheticCatalogue::containsKeyword();
    const QByteArray pattern = (QStringLiteral("%") + keyword + QStringLiteral("%")).toUtf8();
    const auto containsRequest = CatalogueSearch::makeRequest(0, 1, keyword, true);
    RawResult rawContains;
    const auto contains = timePair(
        runs, [&] { runWhole(db.postCatalogue, containsRequest); },
        [&] { rawContains = rawScan(raw, ContainsSql, pattern); });
    if (db.postCatalogue.recordCount() != rawContains.rows) {
        std::fprintf(stderr, "row counts differ: %d vs %d\n", db.postCatalogue.recordCount(),
                     rawContains.rows);
        return 1;
    }
    const auto containsPaged = timePair(
        runs, [&] { runPaged(db.postCatalogue, containsRequest); },
        [&] { runWhole(db.postCatalogue, containsRequest); });
    if (db.postCatalogue.recordCount() != rawContains.rows) {
        std::fprintf(stderr, "paged row count differs: %d vs %d\n", db.postCatalogue.recordCount(),
                     rawContains.rows);
        return 1;
    }

    // (b) exact search on the code: one row, the whole table scanned.
    const QString code = SyntheticCatalogue::code(rowsPerTable / 2);
    const auto exactRequest = CatalogueSearch::makeRequest(0, 0, code, false);
    RawResult rawExact;
    const auto exact = timePair(
        runs, [&] { runWhole(db.postCatalogue, exactRequest); },
        [&] { rawExact = rawScan(raw, ExactSql, code.toUtf8()); });
    if (db.postCatalogue.recordCount() != rawExact.rows || rawExact.rows != 1) {
        std::fprintf(stderr, "exact search found %d / %d rows\n", db.postCatalogue.recordCount(),
                     rawExact.rows);
        return 1;
    }

    // (b2) what ignoring Latin case costs the exact search: the engine alone,
    // "= ?" against "= ? COLLATE NOCASE" (the catalogue has no index to lose).
    RawResult rawNoCase;
    const auto exactCase = timePair(
        runs, [&] { rawNoCase = rawScan(raw, ExactNoCaseSql, code.toUtf8()); },
        [&] { rawScan(raw, ExactSql, code.toUtf8()); });
    if (rawNoCase.rows != 1) {
        std::fprintf(stderr, "NOCASE exact search found %d rows\n", rawNoCase.rows);
        return 1;
    }

    // (d) a pinyin contains search against the plain contains search of (a):
    // "ribao" finds the same rows as 日报, through the stored keys.
    const QString pinyin = QStringLiteral("ribao");
    const auto pinyinRequest = CatalogueSearch::makeRequest(0, 1, pinyin, true);
    int plainRows = 0;
    int pinyinRows = 0;
    const auto pinyinTimes = timePair(
        runs,
        [&] {
            runWhole(db.postCatalogue, pinyinRequest);
            pinyinRows = db.postCatalogue.recordCount();
        },
        [&] {
            runWhole(db.postCatalogue, containsRequest);
            plainRows = db.postCatalogue.recordCount();
        });
    if (pinyinRequest.pinyinKey.isEmpty() || pinyinRows != plainRows) {
        std::fprintf(stderr, "pinyin search found %d rows, the plain one %d\n", pinyinRows,
                     plainRows);
        return 1;
    }

    // The listing of (c) on the already open database: rows held vs rows only read.
    const auto emptyRequest = CatalogueSearch::makeRequest(0, 0, QString(), false);
    const auto list = timePair(
        runs, [&] { runWhole(db.postCatalogue, emptyRequest); },
        [&] { rawScan(raw, ListSql, QByteArray()); });
    db.close();

    // (c) start-up: open the file (key derivation included) and list tab 0,
    // its first page as the window shows it, and every row.
    int listed = 0;
    const auto startup = timePair(
        runs,
        [&] {
            Database fresh;
            fresh.open(dir.path(), SyntheticCatalogue::password());
            CatalogueSearch::run(fresh.postCatalogue,
                                 CatalogueSearch::makeRequest(0, 0, QString(), false));
            listed = fresh.postCatalogue.recordCount();
        },
        [&] {
            sqlite3* db2 = rawOpen(dir.path());
            rawScan(db2, ListSql, QByteArray());
            sqlite3_close(db2);
        });
    std::vector<double> openAll;
    openAll.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        openAll.push_back(elapsedMs([&] {
            Database fresh;
            fresh.open(dir.path(), SyntheticCatalogue::password());
            runWhole(fresh.postCatalogue, CatalogueSearch::makeRequest(0, 0, QString(), false));
        }));
    }
    std::vector<double> openOnly;
    openOnly.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        openOnly.push_back(elapsedMs([&] {
            Database fresh;
            fresh.open(dir.path(), SyntheticCatalogue::password());
        }));
    }

    std::printf(
        "\nPOST: %d rows; contains \"%s\" on 报刊名称 matches %d rows (%.0f%%); %d runs each, "
        "ours and raw alternating\n",
        rowsPerTable, keyword.toUtf8().constData(), rawContains.rows,
        100.0 * rawContains.rows / rowsPerTable, runs);
    std::printf("(a) contains search\n");
    report("CatalogueSearch::run + fetchAll -> DataSet", contains.first);
    report("raw sqlite3 prepare/step, every column read", contains.second);
    ratio("ratio ours / raw", contains.first, contains.second, 1.3);
    report("read page by page (256 rows a statement)", containsPaged.first);
    report("read in one statement (fetchAll)", containsPaged.second);
    ratio("ratio paged / whole", containsPaged.first, containsPaged.second, 0);
    std::printf("(b) exact search on 报刊代号 (%s, 1 row)\n", code.toUtf8().constData());
    report("CatalogueSearch::run + fetchAll -> DataSet", exact.first);
    report("raw sqlite3 prepare/step, every column read", exact.second);
    ratio("ratio ours / raw", exact.first, exact.second, 0);
    std::printf("(b2) exact search ignoring Latin case, engine alone\n");
    report("raw = ? COLLATE NOCASE", exactCase.first);
    report("raw = ? (case-sensitive)", exactCase.second);
    ratio("ratio nocase / plain", exactCase.first, exactCase.second, 0);
    std::printf("(d) pinyin contains search \"%s\" vs contains \"%s\" (%d rows each)\n",
                pinyin.toUtf8().constData(), keyword.toUtf8().constData(), pinyinRows);
    report("CatalogueSearch::run, pinyin keyword -> DataSet", pinyinTimes.first);
    report("CatalogueSearch::run, Chinese keyword -> DataSet", pinyinTimes.second);
    ratio("ratio pinyin / plain", pinyinTimes.first, pinyinTimes.second, 1.3);
    std::printf("(c) open database and list the first tab (%d rows shown first)\n", listed);
    report("Database::open + CatalogueSearch::run (first page)", startup.first);
    report("Database::open + every row of the tab", summarize(openAll));
    report("  of which Database::open alone", summarize(openOnly));
    report("raw open + key + probe + full scan", startup.second);
    ratio("ratio ours / raw", startup.first, startup.second, 0);
    std::printf("    the listing alone, on the open database\n");
    report("  CatalogueSearch::run (empty) + fetchAll -> DataSet", list.first);
    report("  raw full scan, every column read, nothing kept", list.second);
    ratio("  ratio ours / raw", list.first, list.second, 0);
    std::printf("load average after: %s\n\n", loadAverage().constData());
    std::fflush(stdout);

    return QProcess::execute(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--memory"), dir.path()});
}
