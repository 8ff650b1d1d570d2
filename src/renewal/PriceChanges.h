#pragma once

#include "common/TextDecoding.h"
#include "store/StoredOrder.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <vector>

class Connection;

// What a new catalogue does to orders already made, without changing them:
// for each order, whether its code is gone from its kind's catalogue or its
// prices differ, and what the order would cost at the new prices (the
// amount rule over the order's own copies and months, the prices passed
// through the order dialog's price text). For the budget before renewing.
namespace PriceChanges {

struct Change {
    QString group; // "当前订单" or "<year> 年（历年订单）"
    QString code;
    QString title;
    int kind = 0;
    bool dropped = false;
    double oldAnnual = 0, newAnnual = 0;
    double oldMonthly = 0, newMonthly = 0;
    double oldAmount = 0, newAmount = 0; // newAmount 0 when dropped
};

struct Effect {
    int orders = 0;
    int changed = 0;
    int dropped = 0;
    double oldAmount = 0; // of all orders of the kind
    double newAmount = 0; // at the new prices; dropped orders count 0
};

struct Report {
    std::vector<Change> changes;
    QHash<QString, Effect> effects[3]; // per kind, by group
    QStringList groups;                // in the order they were compared
};

// `orders` is the file holding the orders (the current list and the latest
// year of its history), `catalogue` a file holding the new catalogue. Reads
// only.
Report compare(const Connection& orders, const Connection& catalogue, QChar decimalSeparator);

// The same for the new catalogue's CSV files in `catalogueDir`: they are read
// into a scratch file of their own (in a temporary folder, keyed with
// `password`, as makedb builds one, without search keys), and the orders of
// the database at `databasePath` are compared with it. The database is only
// read.
Report compareWithFiles(const QString& databasePath, const QString& password,
                        const QString& catalogueDir, TextDecoding::Encoding encoding,
                        QChar decimalSeparator);

} // namespace PriceChanges
