#pragma once

#include <QChar>

class Database;
class OrderDialogPort;

// The order list commands of the main window, without the window: they read
// the catalogue and the order list, drive the order dialog and write the
// order rows. Questions and messages stay with the caller, which acts on the
// result. Every change is posted to the file at once.
class OrderListCommands {
public:
    enum class Result { Done, Cancelled, NoCatalogueRow, NothingToDo };

    OrderListCommands(Database& db, QChar decimalSeparator) : m_db(db), m_sep(decimalSeparator) {}

    // Turns the current row of catalogue `kind` into a new order row.
    Result subscribe(int kind, OrderDialogPort& dialog);
    // Changes copies and months of the current order row.
    Result modify(int kind, OrderDialogPort& dialog);
    // Deletes the current order row (the caller has asked). NothingToDo when empty.
    Result unsubscribe();
    // Deletes every order the filter shows, all or nothing (the caller has asked).
    void clear();

private:
    Database& m_db;
    QChar m_sep;
};
