#pragma once

#include "catalogue/CatalogueBuilder.h"

#include <QString>
#include <QVector>

// Replaces the three catalogue tables of an existing database with the rows
// of new catalogue CSV files, in one transaction, keeping the order list and
// the customer record. Orders are compared with the new catalogue: orders
// whose periodical code is gone and orders whose prices differ are reported;
// the orders themselves, their amounts included, are left as stored.
// On any error (a refused CSV file, a full disk) nothing changes. A file that
// fails the engine's quick check is refused before anything is written.
namespace CatalogueUpdate {

struct OrderNote {
    QString code;
    QString title;
    int kind = 0;
    double orderAnnual = 0, catalogueAnnual = 0;
    double orderMonthly = 0, catalogueMonthly = 0;
    bool annualChanged() const;
    bool monthlyChanged() const;
};

struct Report {
    CatalogueBuilder::Result catalogue;
    QVector<OrderNote> missing;      // code no longer in its kind's catalogue
    QVector<OrderNote> priceChanged; // annual or monthly price differs
};

Report run(const QString& databasePath, const QString& password, const QString& catalogueDir,
           const CatalogueBuilder::Options& options);

} // namespace CatalogueUpdate
