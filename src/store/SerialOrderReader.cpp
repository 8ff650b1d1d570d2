#include "store/SerialOrderReader.h"

#include "store/Connection.h"
#include "store/Kind.h"
#include "store/Statement.h"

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
    Statement s(
        db.handle(),
        QStringLiteral("SELECT \"报刊代号\", \"刊期\", \"出版日期\", \"单价\", \"全年价\" FROM %1 "
                       "ORDER BY rowid")
            .arg(quotedIdentifier(Kind::table(kind))));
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
            QStringLiteral("SELECT rowid, \"报刊代号\", \"报刊名称\", \"报刊类型\", \"订期\", "
                           "\"份数\" FROM tOrder ORDER BY rowid"));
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
