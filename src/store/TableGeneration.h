#pragma once

#include <QString>

class Connection;

// How many times a table's rows were replaced as a whole, counted by the
// program that replaces them (CatalogueUpdate) in table_generation, in the
// transaction that replaces them. A data set reading a catalogue page by page
// goes by it rather than by the file's data version, so orders another
// program writes meanwhile do not make it read the catalogue again.
namespace TableGeneration {

// 0 when the table was never replaced (or the file has no counts).
qint64 of(const Connection& db, const QString& table);
// Counts one replacement; inside the caller's transaction.
void bump(Connection& db, const QString& table);

} // namespace TableGeneration
