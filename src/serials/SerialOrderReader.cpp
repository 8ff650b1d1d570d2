#include "serials/SerialOrderReader.h"

#include "catalogue/CatalogueLookup.h"
#include "store/Connection.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

namespace SerialOrderReader {

std::vector<SerialOrderRow> read(Connection& db)
{
    // One read transaction, so the orders and the catalogues agree.
    db.exec(QStringLiteral("BEGIN"));
    std::vector<SerialOrderRow> rows;
    try {
        const CatalogueLookup catalogue(db);
        Statement s(
            db.handle(),
            QStringLiteral("SELECT rowid, %1, %2, %3, %4, %5 FROM %6 ORDER BY rowid")
                .arg(quotedIdentifier(StoredSchema::code), quotedIdentifier(StoredSchema::title),
                     quotedIdentifier(StoredSchema::kind), quotedIdentifier(StoredSchema::period),
                     quotedIdentifier(StoredSchema::copies),
                     quotedIdentifier(StoredSchema::orderTable)));
        while (s.step()) {
            SerialOrderRow r;
            r.rowid = s.int64(0);
            r.code = s.value(1).toString();
            r.title = s.value(2).toString();
            r.kind = s.value(3).toInt();
            r.period = s.value(4).toString();
            r.copies = s.value(5).toInt();
            if (const CatalogueLookup::Entry* e = catalogue.find(r.kind, r.code)) {
                r.inCatalogue = true;
                r.frequency = e->frequency;
                r.publishDay = e->publishingDays;
                r.unitPrice = e->hasIssuePrice ? QVariant(e->issuePrice) : QVariant();
                r.annualPrice = e->hasAnnualPrice ? QVariant(e->annualPrice) : QVariant();
            }
            rows.push_back(std::move(r));
        }
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    db.exec(QStringLiteral("COMMIT"));
    return rows;
}

} // namespace SerialOrderReader
