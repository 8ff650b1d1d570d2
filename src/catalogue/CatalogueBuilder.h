#pragma once

#include "common/AppError.h"
#include "common/TextDecoding.h"

#include <QString>
#include <QStringList>

class Connection;

// Builds an encrypted database file from the catalogue CSV files
// DIR/POST.csv, DIR/NOPOST.csv and DIR/POSTFOREIGN.csv (UTF-8 or GB18030, a
// header row of the table's field names in any order), with empty order and
// customer tables. Prices must be numbers from 0 to maxPrice, or empty.
// The file is written in a private folder in the target's folder
// (FileReplacer) and renamed over the target only when complete and synced:
// the target is the old or the new database at every instant and keeps its
// mode and owner, and a refused input leaves no file behind.
namespace CatalogueBuilder {

// The largest price a catalogue may hold (a billion): amounts of any count
// of copies from prices up to it stay finite.
constexpr double maxPrice = 1e9;

struct Options {
    TextDecoding::Encoding encoding = TextDecoding::Encoding::Detect;
    // Whether the pinyin keys of the keyed fields (PinyinKeys) are stored
    // beside the rows, so contains searches in Latin letters find Chinese
    // titles. Without them no side table is made.
    bool searchKeys = false;
};

// How catalogue files come into a database the programs search: with the
// search keys.
Options importOptions(TextDecoding::Encoding encoding = TextDecoding::Encoding::Detect);

struct Result {
    int rows[3] = {0, 0, 0};
    TextDecoding::Encoding encodings[3] = {
        TextDecoding::Encoding::Utf8, TextDecoding::Encoding::Utf8, TextDecoding::Encoding::Utf8};
};

Result build(const QString& catalogueDir, const QString& outPath, const QString& password,
             bool overwrite, const Options& options = {});

// Creates the five tables in an open, empty database.
void createSchema(Connection& connection);

// The CSV file of catalogue `kind` in DIR.
QString csvPath(const QString& catalogueDir, int kind);
// Throws unless all three CSV files are there.
void requireCsvFiles(const QString& catalogueDir);

// Reads the three CSV files into the (empty) catalogue tables of an open
// database, inside the caller's transaction, and fills the search-key side
// tables when the options ask for them. A failed write is reported against
// `userPath`, the file the user knows.
Result importCatalogue(Connection& db, const QString& catalogueDir, const Options& options,
                       const QString& userPath);

// `error` from a write into `db`, or, when the file system refused it (a
// full disk, a file size limit), "<userPath>: cannot write: <the system's
// reason>": the engine itself only says "disk I/O error".
AppError withSystemReason(Connection& db, const QString& userPath, const AppError& error);

} // namespace CatalogueBuilder
