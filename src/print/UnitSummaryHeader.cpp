/*
 * Fills the three header texts of a unit summary: title in the centre, customer lines at the left,
 * date at the right.
 */
#include "print/UnitSummaryHeader.h"

#include "print/OrderListHeader.h"

#include <QStringList>

PageHeaderTexts unitSummaryHeader(const QString& title, const QDate& date,
                                  const QString& customerName, const QString& address,
                                  const QString& phone)
{
    PageHeaderTexts header;
    header.centre = title;
    header.left = customerHeaderLines(customerName, address, phone);
    // Two empty lines push the date down to the third.
    header.right =
        QStringList{QString(), QString(),
                    QStringLiteral("日期：") + date.toString(QStringLiteral("yyyy年M月d日"))}
            .join(QLatin1Char('\n'));
    return header;
}
