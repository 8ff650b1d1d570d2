/*
 * Builds the on-screen footer by running the source's rows through a FooterSums and taking one
 * text per column, so an index into the result is also the column's index.
 */
#include "output/GridFooter.h"

#include "output/FooterSums.h"

#include <QLocale>

namespace GridFooter {

bool hasFooter(const GridColumns& columns)
{
    for (const GridColumn& c : columns) {
        if (c.footer != FooterKind::None)
            return true;
    }
    return false;
}

QStringList texts(const GridColumns& columns, const TableSource& rows)
{
    FooterSums sums = FooterSums::onScreen(columns);
    sums.addRows(rows);
    const QChar sep = QLocale::system().decimalPoint().at(0);
    QStringList result;
    for (int c = 0; c < int(columns.size()); ++c)
        result << sums.text(c, sep);
    return result;
}

} // namespace GridFooter
