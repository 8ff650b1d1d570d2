#pragma once

#include <QString>
#include <QVariant>
#include <vector>

class Connection;

// One order as the issue schedule reads it: the order's own fields and the
// frequency, publishing day and prices of its periodical, found in the
// catalogue of its kind by code and title (CatalogueLookup), and the clerk's
// correction of that pattern where there is one (IssueCorrections).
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
    // The clerk's correction: 刊期 and 出版日期 above are then the clerk's
    // where given; `perYear` issues a year where the days are not named;
    // every date moved by `offsetDays`.
    bool corrected = false;
    int perYear = 0;
    int offsetDays = 0;
};

namespace SerialOrderReader {

// Every order of the file in rowid order, in one read.
std::vector<SerialOrderRow> read(Connection& db);

} // namespace SerialOrderReader
