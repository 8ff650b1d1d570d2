#include "store/StoredOrder.h"

#include "common/AppError.h"
#include "common/Text.h"
#include "store/Connection.h"
#include "store/DataSet.h"
#include "store/OrderSerial.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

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
    return ok && year > 0 ? year : 0;
}

namespace {

QString quotedColumns(const QString& prefix)
{
    QStringList quoted;
    for (const QString& c : columns())
        quoted << prefix + quotedIdentifier(c);
    return quoted.join(QLatin1Char(','));
}

// "a" IS ? AND "b" IS ? ...: the row holds every value as bound.
QString holdsAll()
{
    QStringList parts;
    for (const QString& c : columns())
        parts << quotedIdentifier(c) + QStringLiteral(" IS ?");
    return parts.join(QStringLiteral(" AND "));
}

const QString rowOfSerial = QStringLiteral("rowid=(SELECT row FROM order_serial WHERE serial=?)");

} // namespace

std::optional<StoredOrder> bySerial(const Connection& db, qint64 serial)
{
    Statement st(db.handle(), QStringLiteral("SELECT s.row, %1 FROM order_serial s JOIN %2 o ON "
                                             "o.rowid = s.row WHERE s.serial=?")
                                  .arg(quotedColumns(QStringLiteral("o.")),
                                       quotedIdentifier(StoredSchema::orderTable)));
    st.bind(1, serial);
    if (!st.step())
        return std::nullopt;
    StoredOrder o;
    o.serial = serial;
    o.rowid = st.int64(0);
    for (int c = 0; c < columns().size(); ++c)
        o.values << st.value(c + 1);
    return o;
}

Writer::Writer(Connection& db) : m_db(db) {}

Writer::~Writer() = default;

bool Writer::remove(const StoredOrder& order)
{
    if (!m_remove)
        m_remove = std::make_unique<Statement>(
            m_db.handle(),
            QStringLiteral("DELETE FROM %1 WHERE %2 AND %3")
                .arg(quotedIdentifier(StoredSchema::orderTable), rowOfSerial, holdsAll()));
    m_remove->reset();
    m_remove->bind(1, order.serial);
    for (int c = 0; c < columns().size(); ++c)
        m_remove->bind(c + 2, order.values.value(c));
    m_remove->run();
    return m_db.changes() == 1;
}

bool Writer::replace(qint64 serial, const QVariantList& from, const QVariantList& to)
{
    if (!m_replace) {
        QStringList sets;
        for (const QString& c : columns())
            sets << quotedIdentifier(c) + QStringLiteral("=?");
        m_replace = std::make_unique<Statement>(
            m_db.handle(), QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4")
                               .arg(quotedIdentifier(StoredSchema::orderTable),
                                    sets.join(QLatin1Char(',')), rowOfSerial, holdsAll()));
    }
    const int n = int(columns().size());
    m_replace->reset();
    for (int c = 0; c < n; ++c)
        m_replace->bind(c + 1, to.value(c));
    m_replace->bind(n + 1, serial);
    for (int c = 0; c < n; ++c)
        m_replace->bind(n + 2 + c, from.value(c));
    m_replace->run();
    return m_db.changes() == 1;
}

void Writer::insert(StoredOrder& order)
{
    const QString table = quotedIdentifier(StoredSchema::orderTable);
    if (!m_insert) {
        QStringList marks;
        for (int c = 0; c <= columns().size(); ++c)
            marks << QStringLiteral("?");
        m_insert = std::make_unique<Statement>(
            m_db.handle(), QStringLiteral("INSERT INTO %1 (rowid,%2) VALUES (%3)")
                               .arg(table, quotedColumns(QString()), marks.join(QLatin1Char(','))));
        m_rowTaken = std::make_unique<Statement>(
            m_db.handle(), QStringLiteral("SELECT 1 FROM %1 WHERE rowid=?").arg(table));
        m_serialOf = std::make_unique<Statement>(
            m_db.handle(), QStringLiteral("SELECT serial FROM order_serial WHERE row=?"));
    }
    bool taken = true;
    if (order.rowid > 0) {
        m_rowTaken->reset();
        m_rowTaken->bindInt64(1, order.rowid);
        taken = m_rowTaken->step();
        m_rowTaken->reset();
    }
    m_insert->reset();
    m_insert->bind(1, taken ? QVariant() : QVariant(order.rowid));
    for (int c = 0; c < columns().size(); ++c)
        m_insert->bind(c + 2, order.values.value(c));
    m_insert->run();
    order.rowid = m_db.lastInsertRowid();
    // The trigger gave the row its serial.
    m_serialOf->reset();
    m_serialOf->bindInt64(1, order.rowid);
    if (!m_serialOf->step())
        throw AppError(QStringLiteral("The order list has no serials: the row cannot be named"));
    order.serial = m_serialOf->int64(0);
    m_serialOf->reset();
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
    Statement st(db.handle(),
                 QStringLiteral("SELECT %1, o.rowid, %2 FROM tOrder o ORDER BY o.rowid")
                     .arg(serial, quoted.join(QLatin1Char(','))));
    std::vector<StoredOrder> rows;
    while (st.step()) {
        StoredOrder o;
        o.serial = st.int64(0);
        o.rowid = st.int64(1);
        for (int c = 0; c < columns().size(); ++c)
            o.values << st.value(c + 2);
        rows.push_back(std::move(o));
    }
    return rows;
}

} // namespace StoredOrders
