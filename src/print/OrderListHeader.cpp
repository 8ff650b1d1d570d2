/*
 * Builds the order list's header and its document title; the customer block is a separate function
 * because the claim slip uses it too.
 */
#include "print/OrderListHeader.h"

#include <QStringList>

PageHeaderTexts orderListHeader(const QString& kindLabel, const QString& customerName,
                                const QString& address, const QString& phone)
{
    PageHeaderTexts header;
    header.centre = QStringLiteral("报刊订阅清单") + kindLabel;
    header.left = customerHeaderLines(customerName, address, phone);
    return header;
}

QString customerHeaderLines(const QString& customerName, const QString& address,
                            const QString& phone)
{
    return QStringList{QString(), QStringLiteral("客户名称：") + customerName,
                       QStringLiteral("客户地址：") + address, QStringLiteral("联系电话：") + phone}
        .join(QLatin1Char('\n'));
}

QString orderListTitle(const QString& kindLabel)
{
    // Works on a copy to strip the brackets; a label that is empty or only brackets gives the bare
    // title, without a dangling dash.
    QString kind = kindLabel;
    kind.remove(QChar(0xFF08)).remove(QChar(0xFF09)); // the full-width brackets
    return kind.isEmpty() ? QStringLiteral("报刊订阅清单")
                          : QStringLiteral("报刊订阅清单 - ") + kind;
}
