#include "output/GridFooter.h"

#include "common/NumberFormat.h"
#include "store/TableSource.h"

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
    QStringList result;
    const QChar sep = QLocale::system().decimalPoint().at(0);
    for (const GridColumn& c : columns) {
        switch (c.footer) {
        case FooterKind::None:
            result << QString();
            break;
        case FooterKind::StaticText:
            result << c.footerText;
            break;
        case FooterKind::Count:
            result << QString::number(rows.rowCount());
            break;
        case FooterKind::Sum: {
            // The plain sum: the grid shows it to 15 significant digits, as
            // a general number format does. Only print and export round
            // their sums to ten-thousandths.
            double sum = 0;
            const QString field = c.sumField();
            for (int r = 0; r < rows.rowCount(); ++r) {
                const QVariant v = rows.value(r, field);
                if (!v.isNull())
                    sum += v.toDouble();
            }
            result << NumberFormat::general(sum, sep);
            break;
        }
        }
    }
    return result;
}

} // namespace GridFooter
