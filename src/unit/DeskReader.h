#pragma once

#include "unit/UnitList.h"

#include <QString>

// Reads a department's list from another desk's database: the customer
// record's name and every order. The file is untrusted: it is opened
// read-only with the given password, and a file that does not open, lacks the
// order list or holds a line that is no order (no code, copies not a whole
// number from 1 on, a kind other than 0-2, a price or amount that is no finite
// number) is refused with the file and the order's row named.
namespace DeskReader {

UnitList read(const QString& path, const QString& password);

} // namespace DeskReader
