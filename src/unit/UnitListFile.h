#pragma once

#include "catalogue/CatalogueLookup.h"
#include "unit/UnitList.h"

#include <QString>

// Reads a department's list from a file: another desk's vedosys.gdb (opened
// read-only with `password`) or an order list this program exported (.xls,
// .xlsx, .csv). The department is named by the desk's customer record, or for
// an exported list by the customer's name in its file name (the part before
// "(地址：", as the export proposes it), else by the file or folder name; a
// non-empty `department` overrides both. An exported list's kind comes from
// the kind label in its file name, else from the clerk's catalogue (the
// first kind whose catalogue holds the first line's code), else 0.
//
// Everything read is untrusted: a file that is not one of ours, a damaged
// one, a wrong password or a line with a bad value is refused with the file,
// the line and the reason (AppError); nothing is returned half-read.
namespace UnitListFile {

UnitList read(const QString& path, const QString& password, const CatalogueLookup& catalogue,
              const QString& department = {});

// A desk's file larger than this is refused unread (a department's desk
// holds a catalogue and a few hundred orders: a few MiB).
constexpr qint64 maxDeskBytes = qint64(256) << 20;

// The exported list's columns, in the order the export writes them.
QStringList exportedColumns();

} // namespace UnitListFile
