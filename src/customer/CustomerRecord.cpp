/*
 * Reads, stores and formats the single customer row of the data set passed in. The functions that
 * read or write fields ask exists first, so a closed or empty set gives empty fields and an empty
 * line, while a save appends instead of editing row 0.
 */
#include "customer/CustomerRecord.h"

#include "common/Text.h"
#include "store/DataSet.h"
#include "store/StoredSchema.h"

namespace CustomerRecord {

bool exists(const DataSet& kh)
{
    // The active test comes first, so the record count is asked only of an open data set.
    return kh.isActive() && kh.recordCount() > 0;
}

Customer read(const DataSet& kh)
{
    if (!exists(kh))
        return Customer();
    return Customer{kh.text(StoredSchema::customerName), kh.text(StoredSchema::address),
                    kh.text(StoredSchema::phone)};
}

void save(DataSet& kh, const Customer& customer)
{
    if (exists(kh)) {
        kh.setCurrentRow(0);
        kh.edit();
    } else {
        kh.append();
    }
    try {
        kh.setField(StoredSchema::customerName, Text::trimBlanks(customer.name));
        kh.setField(StoredSchema::address, Text::trimBlanks(customer.address));
        kh.setField(StoredSchema::phone, Text::trimBlanks(customer.phone));
        kh.post();
    } catch (...) {
        kh.cancel(); // no half-written customer row stays behind
        throw;
    }
}

QString customerLine(const DataSet& kh)
{
    if (!exists(kh))
        return QString();
    const Customer c = read(kh);
    return c.name + QStringLiteral("(地址：") + c.address + QStringLiteral(";电话：") + c.phone +
           QLatin1Char(')');
}

bool isFilled(const QString& text)
{
    // Trims as save does, so a text that passes here is not stored empty.
    return !Text::trimBlanks(text).isEmpty();
}

} // namespace CustomerRecord
