#pragma once

#include <QChar>

class Database;
class OrderDialogPort;

// The order list commands of the main window, without the window: they read
// the catalogue and the order list, drive the order dialog and write the
// order rows. Questions and messages stay with the caller, which acts on the
// result. Every change is posted to the file at once.
//
// Another program may change the file while a window shows it. An order is
// changed only while it still holds what the window showed (its serial and
// every field), and a subscription only from a catalogue row still stored as
// shown; otherwise nothing is written, the rows concerned are read again and
// the command ends with ChangedElsewhere.
class OrderListCommands {
public:
    enum class Result { Done, Cancelled, NoCatalogueRow, NothingToDo, ChangedElsewhere };
    struct Cleared {
        Result result = Result::Done;
        int othersLeft = 0; // orders another program added, not shown, so not deleted
    };

    OrderListCommands(Database& db, QChar decimalSeparator) : m_db(db), m_sep(decimalSeparator) {}

    // Turns the current row of catalogue `kind` into a new order row.
    Result subscribe(int kind, OrderDialogPort& dialog);
    // Changes copies and months of the current order row.
    Result modify(int kind, OrderDialogPort& dialog);
    // Deletes the current order row (the caller has asked). NothingToDo when empty.
    Result unsubscribe();
    // Deletes every order the filter shows, all or nothing (the caller has
    // asked). Orders of the kind that another program added meanwhile stay
    // and are counted; the list is then read again to show them.
    Cleared clear();

private:
    Database& m_db;
    QChar m_sep;
};
