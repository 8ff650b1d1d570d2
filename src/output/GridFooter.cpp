#include "output/GridFooter.h"

#include "common/NumberFormat.h"
#include "output/FooterSum.h"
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
            std::int64_t acc = 0;
            const QString field = c.sumField();
            for (int r = 0; r < rows.rowCount(); ++r) {
                const QVariant v = rows.value(r, field);
                if (!v.isNull())
                    acc = FooterSum::add(acc, v.toDouble());
            }
            result << NumberFormat::general(FooterSum::value(acc), sep);
            break;
        }
        }
    }
    return result;
}

} // namespace GridFooter
