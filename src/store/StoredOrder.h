#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Connection;

// One order row as the file holds it: its serial (never given out twice,
// see OrderSerial), its rowid and the values of the order list's eight
// columns exactly as stored, so a later change can check the row still holds
// them.
struct StoredOrder {
    qint64 serial = 0;
    qint64 rowid = 0;
    QVariantList values; // in the order of StoredOrders::columns()

    QString code() const; // trimmed of blanks
    QString title() const;
    int copies() const;
    int kind() const;
    QString period() const;
    double amount() const;
    // The year a period text starts with ("2011.03.01-12.31" -> 2011), 0 if none.
    int year() const;
};

namespace StoredOrders {

// The order list's columns in table order: 报刊代号, 报刊名称, 份数, 报刊类型,
// 订期, 全年价, 月价, 金额.
const QStringList& columns();
int yearOf(const QString& period);

// Every order row in rowid order, with its serial (0 in a file that has no
// serials yet, see OrderSerial).
std::vector<StoredOrder> all(const Connection& db);

} // namespace StoredOrders
