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
    // Throws DatabaseOpenError when the file cannot be opened or lacks a table,
    // EngineError when a catalogue's search key table is damaged.
    void open(const QString& directory, const QString& password);
    // The same over a connection opened beforehand, which this takes over:
    // the key derivation can then run while the window is being built.
    void open(Connection& opened);
    // Opens and checks the file like open() but opens no data set: for a
    // command that reads the file through its own statements.
    void openFile(const QString& directory, const QString& password);
    void close();
    bool isOpen() const { return connection.isOpen(); }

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

    // Whether the file at the open file's path is now another file (a
    // restore replaced it, say): PRAGMA data_version sees only commits to
    // the file this connection has open, never a new file renamed over it.
    // Compares the device and inode noted at open with the path's now.
    bool fileReplaced() const;

    DataSet& catalogue(int kind);

private:
    void checkTables();
    void checkKeyTables();
    void openDataSets();
    void noteFileIdentity();
    bool m_readOnly = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;

public:
    Connection connection;
    // The three catalogues, one per kind of periodical (see Kind): read a
    // page at a time.
    DataSet postCatalogue;            // kind 0, table POST
    DataSet selfDistributedCatalogue; // kind 1, table NOPOST
    DataSet importedCatalogue;        // kind 2, table POSTFOREIGN
    DataSet orders;                   // table tOrder, every row held
    DataSet customer;                 // table KH, the one customer record
};
