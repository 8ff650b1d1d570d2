#include "serials/SerialOrderReader.h"

#include "catalogue/CatalogueCode.h"
#include "catalogue/CatalogueLookup.h"
#include "serials/IssueCorrections.h"
#include "serials/UnitOrderRows.h"
#include "store/Connection.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

namespace {

QString patternKey(const QString& code, const QString& title)
{
    return CatalogueCode::key(code) + QChar(0x1f) + CatalogueCode::stored(title);
}

} // namespace

SerialOrderValues::SerialOrderValues(Connection& db) : m_catalogue(db)
{
    for (const IssueCorrections::Pattern& p : IssueCorrections(db).patterns())
        m_patterns.insert(patternKey(p.code, p.title), p);
}

void SerialOrderValues::describe(SerialOrderRow& r) const
{
    if (const CatalogueLookup::Entry* e = m_catalogue.find(r.kind, r.code, r.title)) {
        r.inCatalogue = true;
        r.frequency = e->frequency;
        r.publishDay = e->publishingDays;
        r.unitPrice = e->hasIssuePrice ? QVariant(e->issuePrice) : QVariant();
        r.annualPrice = e->hasAnnualPrice ? QVariant(e->annualPrice) : QVariant();
    }
    const auto p = m_patterns.constFind(patternKey(r.code, r.title));
    if (!r.inCatalogue || p == m_patterns.cend())
        return;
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

namespace SerialOrderReader {
namespace {

// The clerk's own orders, in rowid order.
std::vector<SerialOrderRow> ownOrders(Connection& db, const SerialOrderValues& values)
{
    std::vector<SerialOrderRow> rows;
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
        values.describe(r);
        rows.push_back(std::move(r));
    }
    return rows;
}

// One read transaction, so the orders and the catalogues agree.
std::vector<SerialOrderRow> inOneRead(Connection& db, bool withUnitLines)
{
    db.exec(QStringLiteral("BEGIN"));
    std::vector<SerialOrderRow> rows;
    try {
        const SerialOrderValues values(db);
        rows = ownOrders(db, values);
        if (withUnitLines) {
            for (SerialOrderRow& r : UnitOrderRows::read(db, values))
                rows.push_back(std::move(r));
        }
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    db.exec(QStringLiteral("COMMIT"));
    return rows;
}

} // namespace

std::vector<SerialOrderRow> read(Connection& db)
{
    return inOneRead(db, false);
}

std::vector<SerialOrderRow> readWithUnitLines(Connection& db)
{
    return inOneRead(db, true);
}

} // namespace SerialOrderReader
