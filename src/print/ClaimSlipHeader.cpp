#include "print/ClaimSlipHeader.h"

#include "print/OrderListHeader.h"

#include <QStringList>

PageHeaderTexts claimSlipHeader(const QDate& asOf, const QString& customerName,
                                const QString& address, const QString& phone)
{
    PageHeaderTexts header;
    header.centre = QStringLiteral("报刊催缺单");
    header.left = customerHeaderLines(customerName, address, phone);
    // Two empty lines put the date on the third line, level with the address.
    header.right =
        QStringList{QString(), QString(),
                    QStringLiteral("截至：") + asOf.toString(QStringLiteral("yyyy年M月d日"))}
            .join(QLatin1Char('\n'));
    return header;
}

PageHeaderTexts distributionSlipHeader(const QDate& day, const QString& customerName,
                                       const QString& address, const QString& phone)
{
    PageHeaderTexts header;
    header.centre = QStringLiteral("报刊分送单");
    header.left = customerHeaderLines(customerName, address, phone);
    header.right =
        QStringList{QString(), QString(),
                    QStringLiteral("到刊日期：") + day.toString(QStringLiteral("yyyy年M月d日"))}
            .join(QLatin1Char('\n'));
    return header;
}
