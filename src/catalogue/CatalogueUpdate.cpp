#include "catalogue/CatalogueUpdate.h"

#include "backup/Backups.h"
#include "catalogue/CatalogueCode.h"
#include "catalogue/CatalogueLookup.h"

#include "common/AppError.h"
#include "store/CatalogueIndexes.h"
#include "store/Connection.h"
#include "store/Kind.h"
#include "store/SearchKeyTable.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"
#include "store/TableGeneration.h"

#include <cmath>

#include <QCoreApplication>

namespace CatalogueUpdate {
namespace {

// An empty price reads as 0, as subscribing reads it.
double price(const Statement& st, int col)
{
    const QVariant v = st.value(col);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool differs(double a, double b)
{
    return std::fabs(a - b) > 1e-9;
}

void compareOrders(Connection& db, Report& report)
{
    const CatalogueLookup catalogue(db);
    Statement st(
        db.handle(),
        QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 ORDER BY rowid")
            .arg(quotedIdentifier(StoredSchema::code), quotedIdentifier(StoredSchema::title),
                 quotedIdentifier(StoredSchema::kind), quotedIdentifier(StoredSchema::annualPrice),
                 quotedIdentifier(StoredSchema::monthlyPrice), StoredSchema::orderTable));
    while (st.step()) {
        OrderNote note;
        note.code = CatalogueCode::stored(st.value(0).toString());
        note.title = st.value(1).toString();
        note.kind = int(st.value(2).toLongLong());
        note.orderAnnual = price(st, 3);
        note.orderMonthly = price(st, 4);
        if (!Kind::isValid(note.kind))
            continue;
        const CatalogueLookup::Entry* entry = catalogue.find(note.kind, note.code);
        if (!entry) {
            report.missing << note;
            continue;
        }
        note.catalogueAnnual = entry->annualPrice;
        note.catalogueMonthly = entry->monthlyPrice;
        if (note.annualChanged() || note.monthlyChanged())
            report.priceChanged << note;
    }
}

// The engine's quick check over every page: a damaged file is refused before
// anything is written into it, so the damage is not spread or hidden under
// new rows. With the encryption, a damaged page fails its authentication
// and the check stops with the engine's error instead of a line.
void requireIntact(Connection& db, const QString& path)
{
    QString problem;
    try {
        Statement check(db.handle(), QStringLiteral("PRAGMA quick_check"));
        while (problem.isEmpty() && check.step()) {
            const QString line = check.value(0).toString();
            if (line != QLatin1String("ok"))
                problem = line;
        }
    } catch (const AppError& e) {
        problem = e.message();
    }
    if (!problem.isEmpty())
        throw AppError(
            QCoreApplication::translate(
                "vedosys-cli", "%1: the database file is damaged (%2); it is left as it is")
                .arg(path, problem));
}

} // namespace

bool OrderNote::annualChanged() const
{
    return differs(orderAnnual, catalogueAnnual);
}

bool OrderNote::monthlyChanged() const
{
    return differs(orderMonthly, catalogueMonthly);
}

Report run(const QString& databasePath, const QString& password, const QString& catalogueDir,
           const CatalogueBuilder::Options& options)
{
    CatalogueBuilder::requireCsvFiles(catalogueDir);
    Connection db;
    db.open(databasePath, password);
    requireIntact(db, databasePath);
    // The three catalogues are replaced: a copy of the file first, or nothing.
    Backups::automatic(db, Backups::Command::updateCatalogue);
    Report report;
    // Everything below is one transaction: a refused file or a failed write
    // rolls all of it back, and the database stays as it was.
    Connection::Transaction tx(db);
    try {
        // The indexes are built again by the import, once all rows are in.
        CatalogueIndexes::drop(db);
        for (int kind = 0; kind < Kind::Count; ++kind) {
            db.exec(QStringLiteral("DELETE FROM %1").arg(Kind::table(kind)));
            // Keys of the old rows would point at the wrong rows.
            SearchKeyTable::drop(db, Kind::table(kind));
            // Tells a window paging through the old rows to start again.
            TableGeneration::bump(db, Kind::table(kind));
        }
        report.catalogue =
            CatalogueBuilder::importCatalogue(db, catalogueDir, options, databasePath);
        compareOrders(db, report);
        tx.commit();
    } catch (const AppError& e) {
        throw CatalogueBuilder::withSystemReason(db, databasePath, e);
    }
    return report;
}

} // namespace CatalogueUpdate
