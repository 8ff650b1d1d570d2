#include "store/Database.h"

#include "common/AppError.h"
#include "store/CatalogueIndexes.h"
#include "store/DatabaseOpenError.h"
#include "store/Kind.h"
#include "store/OrderSerial.h"
#include "store/SearchKeyTable.h"

#include <QDir>

QString Database::pathIn(const QString& directory)
{
    return QDir(directory).filePath(fileName());
}

QStringList Database::tableNames()
{
    return {Kind::table(0), Kind::table(1), Kind::table(2), QStringLiteral("tOrder"),
            QStringLiteral("KH")};
}

Database::Database()
{
    for (DataSet* ds : {&qPost, &qPostN, &qOut, &qOrder, &qKh})
        ds->setConnection(&adoDb);
    // A catalogue shows its first screen without reading all its rows. The
    // order list stays whole: its filter and footer sums need every row.
    for (DataSet* ds : {&qPost, &qPostN, &qOut})
        ds->setPageSize(DataSet::defaultPageSize);
}

void Database::open(const QString& directory, const QString& password)
{
    openFile(directory, password);
    openDataSets();
}

QStringList Database::keyedFields(int kind) const
{
    return SearchKeyTable::fields(adoDb, Kind::table(kind));
}

void Database::openFile(const QString& directory, const QString& password)
{
    close();
    adoDb.open(pathIn(directory), password);
    checkTables();
    CatalogueIndexes::addIfMissing(adoDb);
}

void Database::open(Connection& opened)
{
    if (!opened.isOpen())
        throw AppError(QStringLiteral("Database connection is not open"));
    close();
    adoDb.adopt(opened);
    checkTables();
    CatalogueIndexes::addIfMissing(adoDb);
    openDataSets();
}

void Database::openDataSets()
{
    // Databases made before search keys were stored have no side tables:
    // their searches stay plain.
    for (int kind = 0; kind < Kind::Count; ++kind)
        catalogue(kind).setSearchKeys(Kind::table(kind), keyedFields(kind));
    // Orders are changed by serial; a file that cannot be given serials
    // (read-only) is read without them.
    const bool serials = OrderSerial::ensure(adoDb);
    qOrder.setSerialTable(serials ? OrderSerial::table() : QString());
    qOrder.openTable(QStringLiteral("tOrder"));
    qKh.openTable(QStringLiteral("KH"));
}

void Database::checkTables()
{
    // Every later command relies on all five tables; a file lacking one is
    // refused now, with one message, rather than by some command later.
    QStringList missing;
    for (const QString& table : tableNames()) {
        if (!adoDb.tables().contains(table, Qt::CaseInsensitive)) // SQLite's names ignore case
            missing << table;
    }
    if (!missing.isEmpty()) {
        const QString path = adoDb.path();
        adoDb.close();
        throw DatabaseOpenError(DatabaseOpenError::Reason::NotOurs,
                                QStringLiteral("%1 is not a database of this program or is damaged "
                                               "(no table %2)")
                                    .arg(path, missing.join(QStringLiteral(", "))));
    }
}

void Database::setReadOnly(bool readOnly)
{
    adoDb.exec(readOnly ? QStringLiteral("PRAGMA query_only = ON")
                        : QStringLiteral("PRAGMA query_only = OFF"));
    m_readOnly = readOnly;
}

Database::Refresh Database::refreshChanged()
{
    Refresh r;
    if (!isOpen())
        return r;
    const QString code = QStringLiteral("报刊代号");
    for (int kind = 0; kind < Kind::Count; ++kind) {
        DataSet& c = catalogue(kind);
        if (!c.isStale())
            continue;
        r.any = r.catalogueReloaded[kind] = true;
        try {
            r.catalogueRowKept[kind] = c.reload(code);
        } catch (const AppError&) {
            // A new catalogue may lack the search keys the search used.
            c.setSearchKeys(Kind::table(kind), keyedFields(kind));
            c.openTable(Kind::table(kind));
        }
    }
    if (qOrder.isStale()) {
        r.any = r.ordersReloaded = true;
        // Serials appear when another program upgraded the file meanwhile.
        if (OrderSerial::present(adoDb))
            qOrder.setSerialTable(OrderSerial::table());
        r.orderRowKept = qOrder.reload(code);
    }
    if (qKh.isStale()) {
        r.any = r.customerReloaded = true;
        qKh.reload();
    }
    return r;
}

void Database::close()
{
    for (DataSet* ds : {&qPost, &qPostN, &qOut, &qOrder, &qKh})
        ds->close();
    adoDb.close();
    m_readOnly = false;
}

DataSet& Database::catalogue(int kind)
{
    switch (kind) {
    case 0:
        return qPost;
    case 1:
        return qPostN;
    case 2:
        return qOut;
    }
    throw AppError(QStringLiteral("Invalid kind of periodical: %1").arg(kind));
}
