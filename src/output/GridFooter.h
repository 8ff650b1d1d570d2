#pragma once

#include "store/GridColumn.h"

#include <QStringList>

class TableSource;

// The footer row a grid shows under its rows: the static text, or the sum or
// count of the column over every row of the source, shown in general number
// format: at most 15 significant digits (72.5, not 72.50; 173.333333333333).
namespace GridFooter {

bool hasFooter(const GridColumns& columns);
QStringList texts(const GridColumns& columns, const TableSource& rows);

} // namespace GridFooter
