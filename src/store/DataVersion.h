#pragma once

#include <QtGlobal>

class Connection;

// The engine's count of changes committed to the file by other connections,
// as seen by one connection (PRAGMA data_version): two readings differ when
// another program (or another connection of this one) wrote in between; this
// connection's own writes leave it as it is.
namespace DataVersion {

qint64 of(const Connection& connection);

} // namespace DataVersion
