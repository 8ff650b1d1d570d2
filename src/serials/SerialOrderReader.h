#pragma once

#include <QString>
#include <QVariant>
#include <vector>

class Connection;

// One order as the issue schedule reads it: the order's own fields and the
// frequency, publishing day and prices of its periodical, found in the
// catalogue of its kind by code (CatalogueLookup).
struct SerialOrderRow {
    qint64 rowid = 0;
    QString code;
    QString title;
    int kind = 0;
    QString period; // 订期, "yyyy.ss.01-ee.dd"
    int copies = 0;
    bool inCatalogue = false;
    QString frequency;    // 刊期
    QString publishDay;   // 出版日期
    QVariant unitPrice;   // 单价; null when missing
    QVariant annualPrice; // 全年价
};

namespace SerialOrderReader {

// Every order of the file in rowid order, in one read.
std::vector<SerialOrderRow> read(Connection& db);

} // namespace SerialOrderReader
