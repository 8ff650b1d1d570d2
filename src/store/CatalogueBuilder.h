#pragma once

#include <QString>

class Connection;

// Builds an encrypted database file from the catalogue CSV files
// DIR/POST.csv, DIR/NOPOST.csv and DIR/POSTFOREIGN.csv (UTF-8, a header row
// of the table's field names), with empty order and customer tables.
// The file is written under a temporary name and renamed into place only
// when complete: a refused input leaves no file behind.
namespace CatalogueBuilder {

struct Result {
    int rows[3] = {0, 0, 0};
};

Result build(const QString& catalogueDir, const QString& outPath, const QString& password, bool overwrite);

// Creates the five tables in an open, empty database.
void createSchema(Connection& connection);

} // namespace CatalogueBuilder
