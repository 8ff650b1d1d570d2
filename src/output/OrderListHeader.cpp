/*
 * Fills the centre and left texts of an order list's page header and sets no other field.
 */
#include "output/OrderListHeader.h"

#include <QStringList>

PageHeaderTexts orderListHeader(const QString& kindLabel, const QString& customerName,
                                const QString& address, const QString& phone)
{
    PageHeaderTexts header;
    header.centre = QStringLiteral("报刊订阅清单") + kindLabel;
    // The empty first entry makes the text open with a line break, so the customer's name starts
    // on the second line.
    header.left = QStringList{QString(), QStringLiteral("客户名称：") + customerName,
                              QStringLiteral("客户地址：") + address,
                              QStringLiteral("联系电话：") + phone}
                      .join(QLatin1Char('\n'));
    return header;
}
