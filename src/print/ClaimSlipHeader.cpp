#include "print/ClaimSlipHeader.h"

#include <QStringList>

PageHeaderTexts claimSlipHeader(const QDate& asOf, const QString& customerName,
                                const QString& address, const QString& phone)
{
    PageHeaderTexts header;
    header.centre = QStringLiteral("报刊催缺单");
    header.left =
        QStringList{QString(), QStringLiteral("客户名称：") + customerName,
                    QStringLiteral("客户地址：") + address, QStringLiteral("联系电话：") + phone}
            .join(QLatin1Char('\n'));
    header.right =
        QStringList{QString(), QString(),
                    QStringLiteral("截至：") + asOf.toString(QStringLiteral("yyyy年M月d日"))}
            .join(QLatin1Char('\n'));
    return header;
}
