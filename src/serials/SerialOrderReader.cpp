#include "serials/SerialOrderReader.h"

#include "store/Connection.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

#include <QHash>

namespace SerialOrderReader {

namespace {

struct CatalogueValues {
    QString frequency;
    QString publishDay;
    QVariant unitPrice;
    QVariant annualPrice;
};

// The catalogue's few columns the schedule needs, by code; a code that
// appears twice keeps its first row, as a search lists it first.
QHash<QString, CatalogueValues> catalogueByCode(Connection& db, int kind)
{
    QHash<QString, CatalogueValues> byCode;
    Statement s(db.handle(), QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 ORDER BY rowid")
                                 .arg(quotedIdentifier(StoredSchema::code),
                                      quotedIdentifier(StoredSchema::frequency),
                                      quotedIdentifier(StoredSchema::publishingDays),
                                      quotedIdentifier(StoredSchema::unitPrice),
                                      quotedIdentifier(StoredSchema::annualPrice),
                                      quotedIdentifier(Kind::table(kind))));
    while (s.step()) {
        const QString code = s.value(0).toString();
        if (byCode.contains(code))
            continue;
        byCode.insert(code, {s.value(1).toString(), s.value(2).toString(), s.value(3), s.value(4)});
    }
    return byCode;
}

} // namespace

std::vector<SerialOrderRow> read(Connection& db)
{
    // One read transaction, so the orders and the catalogues agree.
    db.exec(QStringLiteral("BEGIN"));
    std::vector<SerialOrderRow> rows;
    try {
        QHash<QString, CatalogueValues> catalogues[Kind::Count];
        for (int kind = 0; kind < Kind::Count; ++kind)
            catalogues[kind] = catalogueByCode(db, kind);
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
            if (Kind::isValid(r.kind)) {
                const auto it = catalogues[r.kind].constFind(r.code);
                if (it != catalogues[r.kind].constEnd()) {
                    r.inCatalogue = true;
                    r.frequency = it->frequency;
                    r.publishDay = it->publishDay;
                    r.unitPrice = it->unitPrice;
                    r.annualPrice = it->annualPrice;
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
