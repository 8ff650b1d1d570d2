#include "serials/SerialOrderReader.h"

#include "catalogue/CatalogueCode.h"
#include "catalogue/CatalogueLookup.h"
#include "serials/IssueCorrections.h"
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
        QHash<QString, IssueCorrections::Pattern> patterns;
        for (const IssueCorrections::Pattern& p : IssueCorrections(db).patterns())
            patterns.insert(CatalogueCode::key(p.code) + QChar(0x1f) + p.title, p);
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
            if (const CatalogueLookup::Entry* e = catalogue.find(r.kind, r.code, r.title)) {
                r.inCatalogue = true;
                r.frequency = e->frequency;
                r.publishDay = e->publishingDays;
                r.unitPrice = e->hasIssuePrice ? QVariant(e->issuePrice) : QVariant();
                r.annualPrice = e->hasAnnualPrice ? QVariant(e->annualPrice) : QVariant();
            }
            const auto p = patterns.constFind(CatalogueCode::key(r.code) + QChar(0x1f) +
                                              CatalogueCode::stored(r.title));
            if (r.inCatalogue && p != patterns.cend()) {
                r.corrected = true;
                if (!p->frequency.isEmpty())
                    r.frequency = p->frequency;
                if (!p->days.isEmpty())
                    r.publishDay = p->days;
                r.perYear = p->perYear;
                r.offsetDays = p->offsetDays;
                // A count of the clerk's without days stands for the catalogue's 刊期 and days.
                if (p->perYear > 0 && p->days.isEmpty()) {
                    r.publishDay.clear();
                    if (p->frequency.isEmpty())
                        r.frequency.clear();
                }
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
