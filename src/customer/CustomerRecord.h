#pragma once

#include <QString>

class DataSet;

// The one customer row of table KH: name, address and telephone.
namespace CustomerRecord {

struct Customer {
    QString name;
    QString address;
    QString phone;
};

bool exists(const DataSet& kh);
Customer read(const DataSet& kh); // empty fields when there is no row
// Stores the three values without surrounding blanks: edits the row when
// there is one, else appends it; posted at once.
void save(DataSet& kh, const Customer& customer);
// "名称(地址：地址;电话：电话)", or "" when there is no row.
QString customerLine(const DataSet& kh);
// The required-field rule: something other than blanks and control characters.
bool isFilled(const QString& text);

} // namespace CustomerRecord
