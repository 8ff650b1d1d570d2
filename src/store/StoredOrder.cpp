/*
 * Loads the order rows and gives typed access to their stored values. all() selects the serial,
 * the rowid and the columns of columns(), and the accessors then read values by position, so the
 * order of that list and the numbers in the accessors must change together. An accessor converts
 * on each call and leaves the stored value untouched.
 */
#include "store/StoredOrder.h"

#include "common/AppError.h"
#include "common/Text.h"
#include "store/Connection.h"
#include "store/DataSet.h"
#include "store/OrderSerial.h"
#include "store/Statement.h"

QString StoredOrder::code() const
{
    return Text::trimBlanks(values.value(0).toString());
}

QString StoredOrder::title() const
{
    return values.value(1).toString();
}

int StoredOrder::copies() const
{
    // Text that is not a number gives 0, as does a missing value.
    return int(values.value(2).toLongLong());
}

int StoredOrder::kind() const
{
    return int(values.value(3).toLongLong());
}

QString StoredOrder::period() const
{
    return values.value(4).toString();
}

double StoredOrder::amount() const
{
    return DataSet::numberOf(values.value(7));
}

int StoredOrder::year() const
{
    return StoredOrders::yearOf(period());
}

namespace StoredOrders {

const QStringList& columns()
{
    static const QStringList names = {QStringLiteral("报刊代号"), QStringLiteral("报刊名称"),
                                      QStringLiteral("份数"),     QStringLiteral("报刊类型"),
                                      QStringLiteral("订期"),     QStringLiteral("全年价"),
                                      QStringLiteral("月价"),     QStringLiteral("金额")};
    return names;
}

int yearOf(const QString& period)
{
    if (period.size() < 4)
        return 0;
    bool ok = false;
    const int year = period.left(4).toInt(&ok);
    // "2011.03.01-12.31" gives 2011; "abcd" fails to parse and "-123" is not positive, so both
    // give 0.
    return ok && year > 0 ? year : 0;
}

std::vector<StoredOrder> all(const Connection& db)
{
    QStringList quoted;
    for (const QString& c : columns())
        quoted << QStringLiteral("o.") + quotedIdentifier(c);
    // A file never opened for writing may have no serials yet: 0 then.
    const QString serial =
        OrderSerial::present(db)
            ? QStringLiteral("(SELECT s.serial FROM order_serial s WHERE s.row = o.rowid)")
            : QStringLiteral("0");
    // An order without a serial row makes the subquery NULL, which int64() reads as 0.
    Statement st(db.handle(),
                 QStringLiteral("SELECT %1, o.rowid, %2 FROM tOrder o ORDER BY o.rowid")
                     .arg(serial, quoted.join(QLatin1Char(','))));
    std::vector<StoredOrder> rows;
    while (st.step()) {
        StoredOrder o;
        o.serial = st.int64(0);
        o.rowid = st.int64(1);
        // Serial and rowid take columns 0 and 1, so 份数, at index 2, is read from column 4.
        for (int c = 0; c < columns().size(); ++c)
            o.values << st.value(c + 2);
        rows.push_back(std::move(o));
    }
    return rows;
}

} // namespace StoredOrders
