#pragma once

#include <QHash>
#include <QString>

class Connection;

// The code, title and prices of each periodical of one catalogue, looked up
// by code: what subscribing reads from the catalogue row of that code.
namespace CatalogueEntries {

struct Entry {
    QString code;  // trimmed of blanks, as an order stores it
    QString title; // trimmed of blanks
    double annual = 0;
    double monthly = 0;
};

// Every row of catalogue `kind`, by trimmed code; where a code is repeated,
// the first row in the catalogue's order. Empty prices read as 0.
QHash<QString, Entry> read(const Connection& db, int kind);

} // namespace CatalogueEntries
