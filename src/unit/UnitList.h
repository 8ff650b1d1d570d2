#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One order line of a department's list as read from its source: another
// desk's database (with the prices it stored) or an exported order list (the
// amount only). `line` is where it was read: the row of the file, or the
// order's rowid in the desk's database.
struct UnitLine {
    int kind = 0;
    QString code;
    QString name;
    int copies = 0;
    QString period;
    std::optional<double> annualPrice;
    std::optional<double> monthlyPrice;
    double amount = 0;
    int line = 0;
};

// A department's list as one source holds it, ready to be stored.
struct UnitList {
    QString department;
    // The kind the source covers: an exported list holds one kind, a desk's
    // database all of them (-1).
    int kind = -1;
    std::vector<UnitLine> lines;
    QString fileName; // the source's file name, without its folder
    qint64 size = 0;
    QByteArray checksum; // SHA-256 of the file's bytes, hex
};
