#include "store/Database.h"

#include "common/AppError.h"
#include "store/CatalogueIndexes.h"
#include "store/DatabaseOpenError.h"
#include "store/Kind.h"
#include "store/OrderSerial.h"
#include "store/SearchKeyTable.h"
#include "store/StoredSchema.h"

#include "common/LocalPath.h"

#include <QCoreApplication>
#include <QDir>
#include <sys/stat.h>

QString Database::pathIn(const QString& directory)
{
    return QDir(directory).filePath(fileName());
}

QStringList Database::tableNames()
{
    return {Kind::table(0), Kind::table(1), Kind::table(2), StoredSchema::orderTable,
            StoredSchema::customerTable};
}

Database::Database()
{
    for (DataSet* ds :
         {&postCatalogue, &selfDistributedCatalogue, &importedCatalogue, &orders, &customer})
        ds->setConnection(&connection);
    // A catalogue shows its first screen without reading all its rows. The
    // order list stays whole: its filter and footer sums need every row.
    for (DataSet* ds : {&postCatalogue, &selfDistributedCatalogue, &importedCatalogue})
        ds->setPageSize(DataSet::defaultPageSize);
}

void Database::open(const QString& directory, const QString& password)
{
    openFile(directory, password);
    openDataSets();
}

void Database::openFile(const QString& directory, const QString& password)
{
    close();
    connection.open(pathIn(directory), password);
    noteFileIdentity();
    checkTables();
    CatalogueIndexes::addIfMissing(connection);
    checkKeyTables();
}

void Database::open(Connection& opened)
{
    if (!opened.isOpen())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Database connection is not open"));
    close();
    connection.adopt(opened);
    noteFileIdentity();
    checkTables();
    CatalogueIndexes::addIfMissing(connection);
    checkKeyTables();
    openDataSets();
}

void Database::openDataSets()
{
    // Orders are changed by serial; a file that cannot be given serials
    // (read-only) is read without them.
    const bool serials = OrderSerial::ensure(connection);
    orders.setSerialTable(serials ? OrderSerial::table() : QString());
    orders.openTable(StoredSchema::orderTable);
    customer.openTable(StoredSchema::customerTable);
}

void Database::checkTables()
{
    // Every later command relies on all five tables; a file lacking one is
    // refused now, with one message, rather than by some command later.
    QStringList missing;
    for (const QString& table : tableNames()) {
        if (!connection.tables().contains(table, Qt::CaseInsensitive)) // SQLite's names ignore case
            missing << table;
    }
    if (!missing.isEmpty()) {
        const QString path = connection.path();
        connection.close();
        throw DatabaseOpenError(DatabaseOpenError::Reason::NotOurs,
                                QStringLiteral("%1 is not a database of this program or is damaged "
                                               "(no table %2)")
                                    .arg(path, missing.join(QStringLiteral(", "))));
    }
}

void Database::checkKeyTables()
{
    // A key table is ours; one that cannot be joined to its catalogue would
    // fail every keyed search with the engine's bare words, so the file is
    // refused as damaged now. Files made before keys were stored have none.
    for (int kind = 0; kind < Kind::Count; ++kind)
        SearchKeyTable::fields(connection, Kind::table(kind));
}

void Database::setReadOnly(bool readOnly)
{
    connection.setQueryOnly(readOnly);
    m_readOnly = readOnly;
}

Database::Refresh Database::refreshChanged()
{
    Refresh r;
    if (!isOpen())
        return r;
    const QString& code = StoredSchema::code;
    for (int kind = 0; kind < Kind::Count; ++kind) {
        DataSet& c = catalogue(kind);
        if (!c.isStale())
            continue;
        r.any = r.catalogueReloaded[kind] = true;
        try {
            r.catalogueRowKept[kind] = c.reload(code);
        } catch (const AppError&) {
            // A new catalogue may lack the search keys the search used.
            c.openTable(Kind::table(kind));
        }
    }
    if (orders.isStale()) {
        r.any = r.ordersReloaded = true;
        // Serials appear when another program upgraded the file meanwhile.
        if (OrderSerial::present(connection))
            orders.setSerialTable(OrderSerial::table());
        r.orderRowKept = orders.reload(code);
    }
    if (customer.isStale()) {
        r.any = r.customerReloaded = true;
        customer.reload();
    }
    return r;
}

void Database::noteFileIdentity()
{
    struct stat st;
    const bool known = ::stat(LocalPath::encode(connection.path()).constData(), &st) == 0;
    m_device = known ? quint64(st.st_dev) : 0;
    m_inode = known ? quint64(st.st_ino) : 0;
}

bool Database::fileReplaced() const
{
    if (!isOpen() || m_inode == 0)
        return false;
    struct stat st;
    if (::stat(LocalPath::encode(connection.path()).constData(), &st) != 0)
        return false; // gone for now (being renamed): nothing to open instead
    return quint64(st.st_dev) != m_device || quint64(st.st_ino) != m_inode;
}

void Database::close()
{
    for (DataSet* ds :
         {&postCatalogue, &selfDistributedCatalogue, &importedCatalogue, &orders, &customer})
        ds->close();
    connection.close();
    m_readOnly = false;
}

DataSet& Database::catalogue(int kind)
{
    switch (kind) {
    case 0:
        return postCatalogue;
    case 1:
        return selfDistributedCatalogue;
    case 2:
        return importedCatalogue;
    }
    throw AppError(
        QCoreApplication::translate("vedosys-cli", "Invalid kind of periodical: %1").arg(kind));
}
