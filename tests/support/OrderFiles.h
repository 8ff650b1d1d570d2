#pragma once

#include "orders/OrderListCommands.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "support/FakeDialogs.h"

#include <QStringList>

// Two programs on one file, without a window: each a Database (its own
// connection and data sets) driven through the order commands.
namespace OrderFiles {

inline void openAsWindow(Database& db, const QString& folder, const QString& password)
{
    db.open(folder, password);
    db.catalogue(0).openTable(Kind::table(0));
    // As the window's first tab shows it: orders of kind 0.
    db.orders.setFilter(QStringLiteral("报刊类型"), 0);
    db.orders.setFiltered(true);
}

inline bool selectRow(DataSet& ds, const QString& code)
{
    for (int r = 0; r < ds.recordCount(); ++r) {
        if (ds.value(r, QStringLiteral("报刊代号")).toString() == code) {
            ds.setCurrentRow(r);
            return true;
        }
    }
    return false;
}

inline OrderListCommands::Result subscribe(Database& db, const QString& code, int copies = 1)
{
    if (!selectRow(db.catalogue(0), code))
        return OrderListCommands::Result::NoCatalogueRow;
    FakeOrderDialog dialog;
    dialog.texts[OrderDialogPort::Copies] = QString::number(copies);
    return OrderListCommands(db, QLatin1Char('.')).subscribe(0, dialog);
}

inline OrderListCommands::Result modify(Database& db, int copies)
{
    FakeOrderDialog dialog;
    dialog.whileShown = [copies](FakeOrderDialog& d) {
        d.texts[OrderDialogPort::Copies] = QString::number(copies);
    };
    return OrderListCommands(db, QLatin1Char('.')).modify(0, dialog);
}

// "code:copies" of every order row, as stored or as a data set shows them.
inline QStringList stored(const Connection& c)
{
    QStringList rows;
    Statement st(c.handle(),
                 QStringLiteral("SELECT \"报刊代号\", \"份数\" FROM tOrder ORDER BY rowid"));
    while (st.step())
        rows << st.value(0).toString() + QLatin1Char(':') + st.value(1).toString();
    return rows;
}

inline QStringList shown(const DataSet& orders)
{
    QStringList rows;
    for (int r = 0; r < orders.recordCount(); ++r)
        rows << orders.value(r, QStringLiteral("报刊代号")).toString() + QLatin1Char(':') +
                    orders.value(r, QStringLiteral("份数")).toString();
    return rows;
}

inline qint64 rowidOf(const Connection& c, const QString& code)
{
    Statement st(c.handle(), QStringLiteral("SELECT rowid FROM tOrder WHERE \"报刊代号\"=?"));
    st.bind(1, code);
    return st.step() ? st.int64(0) : 0;
}

} // namespace OrderFiles
