#pragma once

#include "store/Connection.h"
#include "store/DataSet.h"

#include <QString>

// The connection and the five data sets the main window works with: the three
// catalogues, the order list and the customer record.
class Database {
public:
    static QString fileName() { return QStringLiteral("vedosys.gdb"); }
    static QString pathIn(const QString& directory);
    static QStringList tableNames(); // the five tables a database of this program holds

    Database();

    // Opens DIR/vedosys.gdb (closing first if open), checks that it holds
    // the five tables, then opens the order list and the customer record.
    // Throws DatabaseOpenError when the file cannot be opened or lacks a table.
    void open(const QString& directory, const QString& password);
    // The same over a connection opened beforehand, which this takes over:
    // the key derivation can then run while the window is being built.
    void open(Connection& opened);
    // Opens and checks the file like open() but opens no data set: for a
    // command that reads the file through its own statements.
    void openFile(const QString& directory, const QString& password);
    void close();
    bool isOpen() const { return adoDb.isOpen(); }

    // Refuses every write on this connection (PRAGMA query_only): the
    // window that is not the first on the file shows, never changes.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Reads again every open data set that another program's commit made
    // stale, keeping the current rows (catalogue rows by code, orders by
    // serial). A catalogue search that cannot run on the new file lists the
    // whole catalogue.
    struct Refresh {
        bool any = false;
        bool catalogueReloaded[3] = {};
        bool catalogueRowKept[3] = {};
        bool ordersReloaded = false;
        bool orderRowKept = false;
        bool customerReloaded = false;
    };
    Refresh refreshChanged();

    DataSet& catalogue(int kind);
    // The fields of catalogue `kind` that have stored search keys.
    QStringList keyedFields(int kind) const;

private:
    void checkTables();
    void openDataSets();
    bool m_readOnly = false;

public:
    Connection adoDb;
    DataSet qPost;
    DataSet qPostN;
    DataSet qOut;
    DataSet qOrder;
    DataSet qKh;
};
