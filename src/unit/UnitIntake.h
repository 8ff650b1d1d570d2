#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// Takes departments' lists into the clerk's database and says in Chinese what
// each did: shared by the summary window (files dropped or chosen) and
// `vedosys-cli unit add`. One transaction for all the files, each file in a
// savepoint of it: a refused file leaves nothing and the others stay; the
// files are stored together when the last is read (a commit per file would
// cost 5,000 syncs for a city bureau's lists), or, if that fails, none is.
namespace UnitIntake {

struct Report {
    QString file;
    bool ok = false;     // false: refused, nothing of it stored
    QString message;     // what was taken or replaced, or why it was refused
    QStringList notices; // unknown codes, differing prices, overlapping months
};

// `department` names the department of a single file; empty: from the file.
std::vector<Report> addFiles(Connection& db, const QStringList& files, const QString& password,
                             const QString& department = {});

} // namespace UnitIntake
