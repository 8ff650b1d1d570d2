#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class Statement;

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
// The order `serial` names, as stored; none when no row has that serial.
std::optional<StoredOrder> bySerial(const Connection& db, qint64 serial);

// Writes order rows by their serials, every value bound as it was read (a
// double's bits, an integer's type, a text's characters), each change only
// while the row still holds the values the caller expects. A writer prepares
// each statement once, for changes of many rows in the caller's transaction;
// the file must have its serials (OrderSerial::ensure).
class Writer {
public:
    explicit Writer(Connection& db);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Deletes the row `order.serial` names while it holds order.values;
    // false, deleting nothing, otherwise.
    bool remove(const StoredOrder& order);
    // Sets the values of the row `serial` names to `to` while it holds
    // `from`; false, changing nothing, otherwise.
    bool replace(qint64 serial, const QVariantList& from, const QVariantList& to);
    // Inserts order.values as a new row, at order.rowid when no row has it
    // (so it is listed where it was), else last. The row gets a new serial:
    // order.serial and order.rowid are set to the row's.
    void insert(StoredOrder& order);
    // The same for many rows: their values held in a TEMP table of the
    // connection, one statement that inserts them all (another per row whose
    // rowid is taken) and one reading of all their serials.
    void insert(const std::vector<StoredOrder*>& orders);

private:
    Connection& m_db;
    std::unique_ptr<Statement> m_remove, m_replace, m_insertLast, m_newSerials;
};

} // namespace StoredOrders
