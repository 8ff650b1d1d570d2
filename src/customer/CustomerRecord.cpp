#include "customer/CustomerRecord.h"

#include "common/Text.h"
#include "store/DataSet.h"

namespace CustomerRecord {

bool exists(const DataSet& kh)
{
    return kh.isActive() && kh.recordCount() > 0;
}

Customer read(const DataSet& kh)
{
    if (!exists(kh))
        return Customer();
    return Customer{kh.text(QStringLiteral("客户名称")), kh.text(QStringLiteral("地址")), kh.text(QStringLiteral("电话"))};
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
        kh.setField(QStringLiteral("客户名称"), Text::trimBlanks(customer.name));
        kh.setField(QStringLiteral("地址"), Text::trimBlanks(customer.address));
        kh.setField(QStringLiteral("电话"), Text::trimBlanks(customer.phone));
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
    return c.name + QStringLiteral("(地址：") + c.address + QStringLiteral(";电话：") + c.phone + QLatin1Char(')');
}

bool isFilled(const QString& text)
{
    return !Text::trimBlanks(text).isEmpty();
}

} // namespace CustomerRecord
