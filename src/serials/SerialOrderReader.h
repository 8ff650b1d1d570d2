#pragma once

#include "catalogue/CatalogueLookup.h"
#include "serials/IssueCorrections.h"

#include <QHash>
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

// The catalogue and the clerk's patterns of a file, read once: what fills in
// an order row's catalogue values (found by kind, code and title) and applies
// the clerk's correction, for the clerk's own orders and the unit's lines alike.
class SerialOrderValues {
public:
    explicit SerialOrderValues(Connection& db);

    // Fills in `r`'s catalogue values and pattern from its kind, code and title.
    void describe(SerialOrderRow& r) const;
    const CatalogueLookup& catalogue() const { return m_catalogue; }

private:
    CatalogueLookup m_catalogue;
    QHash<QString, IssueCorrections::Pattern> m_patterns; // by code key and title
};

namespace SerialOrderReader {

// Every order of the file in rowid order, in one read.
std::vector<SerialOrderRow> read(Connection& db);

// The same, followed by the unit's consolidated order as orders
// (UnitOrderRows), in the same read and described by the same values.
std::vector<SerialOrderRow> readWithUnitLines(Connection& db);

} // namespace SerialOrderReader
