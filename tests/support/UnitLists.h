#pragma once
// A department's list as the unit's intake hands it to UnitStore, built in a
// test: lines of kind 0 for the whole of 2027, named by their code.
#include "unit/UnitList.h"

#include <QString>
#include <vector>

namespace UnitLists {

inline UnitLine line(const QString& code, int copies, double amount, int row)
{
    UnitLine l;
    l.kind = 0;
    l.code = code;
    l.name = code;
    l.copies = copies;
    l.period = QStringLiteral("2027.01.01-12.31");
    l.amount = amount;
    l.line = row;
    return l;
}

inline UnitList list(const QString& department, std::vector<UnitLine> lines)
{
    UnitList u;
    u.department = department;
    u.kind = 0;
    u.lines = std::move(lines);
    u.fileName = department + QStringLiteral("（邮发报刊）.csv");
    u.checksum = department.toUtf8().toHex();
    return u;
}

} // namespace UnitLists
