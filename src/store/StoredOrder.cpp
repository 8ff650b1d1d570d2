#include "store/StoredOrder.h"

#include "common/AppError.h"
#include "common/Text.h"
#include "store/Connection.h"
#include "store/DataSet.h"
#include "store/OrderSerial.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

#include <QHash>
#include <QSet>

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
    insert(std::vector<StoredOrder*>{&order});
}

void Writer::insert(const std::vector<StoredOrder*>& orders)
{
    if (orders.empty())
        return;
    const QString table = quotedIdentifier(StoredSchema::orderTable);
    const int n = int(columns().size());
    if (!m_insertLast) {
        QStringList marks;
        for (int c = 0; c < n; ++c)
            marks << QStringLiteral("?");
        m_insertLast = std::make_unique<Statement>(
            m_db.handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, quotedColumns(QString()), marks.join(QLatin1Char(','))));
        m_newSerials = std::make_unique<Statement>(
            m_db.handle(), QStringLiteral("SELECT row, serial FROM order_serial WHERE serial > ?"));
    }
    // The trigger hands out serials in rising order (AUTOINCREMENT), and the
    // caller's transaction holds the file: the serials above the highest one
    // now are those of the rows inserted here.
    qint64 highest = 0;
    {
        Statement top(m_db.handle(), QStringLiteral("SELECT max(serial) FROM order_serial"));
        if (top.step())
            highest = top.int64(0);
    }

    // The rows go into the file in one statement: a statement that fires a
    // trigger keeps a journal of its own of every page it changes (for a
    // rollback of that statement alone), and the engine encrypts each such
    // page, so one statement per row paid for its pages again and again. The
    // values wait in a table of the connection's memory (TEMP) whose value
    // columns have no type: the engine keeps them exactly as bound (a
    // double's bits, an integer's type, a text's characters), and the order
    // list's columns then treat them as they would treat the bound values.
    // The table is part of the caller's transaction: a rollback takes it
    // back with the rows.
    QStringList valueColumns;
    for (int c = 0; c < n; ++c)
        valueColumns << QStringLiteral("v%1").arg(c);
    const QString pending = QStringLiteral("temp.order_rows_pending");
    m_db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS order_rows_pending (seq INTEGER "
                             "PRIMARY KEY, want INTEGER, %1)")
                  .arg(valueColumns.join(QLatin1Char(','))));
    m_db.exec(QStringLiteral("DELETE FROM %1").arg(pending));
    {
        QStringList marks;
        for (int c = 0; c < n + 2; ++c)
            marks << QStringLiteral("?");
        Statement fill(m_db.handle(), QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                          .arg(pending, marks.join(QLatin1Char(','))));
        // Two rows asking for the same rowid: the first gets it.
        QSet<qint64> wanted;
        wanted.reserve(qsizetype(orders.size()));
        for (size_t i = 0; i < orders.size(); ++i) {
            const StoredOrder& order = *orders[i];
            fill.reset();
            fill.bindInt64(1, qint64(i));
            if (order.rowid > 0 && !wanted.contains(order.rowid)) {
                wanted.insert(order.rowid);
                fill.bindInt64(2, order.rowid);
            } else {
                fill.bind(2, QVariant());
            }
            for (int c = 0; c < n; ++c)
                fill.bind(c + 3, order.values.value(c));
            fill.run();
        }
    }
    // At the old rowid when no row has it (so it is listed where it was).
    m_db.exec(QStringLiteral("UPDATE %1 SET want = NULL WHERE want IN (SELECT rowid FROM main.%2)")
                  .arg(pending, table));
    // A plain INSERT, so the trigger gives each row its serial by its own rule.
    m_db.exec(
        QStringLiteral("INSERT INTO main.%1 (rowid,%2) SELECT want,%3 FROM %4 WHERE want "
                       "IS NOT NULL ORDER BY seq")
            .arg(table, quotedColumns(QString()), valueColumns.join(QLatin1Char(',')), pending));
    {
        Statement placed(m_db.handle(), QStringLiteral("SELECT seq, want FROM %1").arg(pending));
        while (placed.step()) {
            StoredOrder& order = *orders.at(size_t(placed.int64(0)));
            if (placed.type(1) == Statement::Type::Null) {
                // Its rowid is taken: last, where the engine puts a row
                // without one.
                m_insertLast->reset();
                for (int c = 0; c < n; ++c)
                    m_insertLast->bind(c + 1, order.values.value(c));
                m_insertLast->run();
                order.rowid = m_db.lastInsertRowid();
            } else {
                order.rowid = placed.int64(1);
            }
            order.serial = 0;
        }
    }
    m_db.exec(QStringLiteral("DROP TABLE %1").arg(pending));

    QHash<qint64, qint64> serialOfRow;
    serialOfRow.reserve(qsizetype(orders.size()));
    m_newSerials->reset();
    m_newSerials->bindInt64(1, highest);
    while (m_newSerials->step())
        serialOfRow.insert(m_newSerials->int64(0), m_newSerials->int64(1));
    m_newSerials->reset();
    for (StoredOrder* order : orders) {
        order->serial = serialOfRow.value(order->rowid);
        if (order->serial == 0)
            throw AppError(
                QStringLiteral("The order list has no serials: the row cannot be named"));
    }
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
