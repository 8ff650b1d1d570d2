#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The side table that holds, per catalogue row, search keys computed from
// some of its text fields by a function the catalogue builder is handed
// (what the keys are is not the store's business): table "<catalogue>_keys"
// with column "rid" (the catalogue row's rowid) and one column per keyed
// field, named like the field. Databases made before it existed simply lack
// it.
namespace SearchKeyTable {

QString name(const QString& catalogueTable);
// The keyed fields of the catalogue's side table; empty when there is none.
QStringList fields(const Connection& db, const QString& catalogueTable);
// Drops the side table if there and creates it anew for `fields`.
void recreate(Connection& db, const QString& catalogueTable, const QStringList& fields);
void drop(Connection& db, const QString& catalogueTable);

} // namespace SearchKeyTable
