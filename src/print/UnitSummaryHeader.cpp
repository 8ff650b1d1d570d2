#include "print/UnitSummaryHeader.h"

#include <QStringList>

PageHeaderTexts unitSummaryHeader(const QString& title, const QDate& date,
                                  const QString& customerName, const QString& address,
                                  const QString& phone)
{
    PageHeaderTexts header;
    header.centre = title;
    header.left =
        QStringList{QString(), QStringLiteral("客户名称：") + customerName,
                    QStringLiteral("客户地址：") + address, QStringLiteral("联系电话：") + phone}
            .join(QLatin1Char('\n'));
    header.right =
        QStringList{QString(), QString(),
                    QStringLiteral("日期：") + date.toString(QStringLiteral("yyyy年M月d日"))}
            .join(QLatin1Char('\n'));
    return header;
}
