#pragma once

#include "catalogue/CatalogueBuilder.h"
#include "store/Connection.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A small encrypted database in a temporary folder, built from CSV text
// through the real catalogue builder, with pinyin keys as makedb stores them.
struct TestDatabase {
    static QString password() { return QStringLiteral("testpw"); }

    QTemporaryDir dir;

    static QString header(int kind)
    {
        // Eleven columns are common to the kinds and the tail differs: kind 1 has the ISSN before
        // the national number, kind 2 after it. A test's row must give its values in the same
        // order.
        QString h = QStringLiteral(
            "报刊代号,报刊名称,出版地,分类,出版日期,单价,月价,全年价,备注,刊期,报刊种类");
        if (kind == 0)
            return h + QStringLiteral(",国内统一刊号");
        if (kind == 1)
            return h + QStringLiteral(",ISSN,国内统一刊号");
        return h + QStringLiteral(",国内统一刊号,ISSN");
    }

    void writeCsv(const QString& table, const QString& text)
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("csv/") + table + QStringLiteral(".csv")));
        // QFile has only stored the name so far; the folder must exist before open().
        QDir().mkpath(QDir(dir.path()).filePath(QStringLiteral("csv")));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }

    // rows: CSV lines without the header, per kind.
    QString build(const QStringList& post, const QStringList& nopost = {},
                  const QStringList& foreign = {})
    {
        writeCsv(QStringLiteral("POST"),
                 header(0) + QLatin1Char('\n') + post.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        writeCsv(QStringLiteral("NOPOST"), header(1) + QLatin1Char('\n') +
                                               nopost.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        writeCsv(QStringLiteral("POSTFOREIGN"), header(2) + QLatin1Char('\n') +
                                                    foreign.join(QLatin1Char('\n')) +
                                                    QLatin1Char('\n'));
        CatalogueBuilder::build(csvDir(), dbPath(), password(), true,
                                CatalogueBuilder::importOptions());
        return dbPath();
    }

    QString csvDir() const { return QDir(dir.path()).filePath(QStringLiteral("csv")); }
    QString dbPath() const { return QDir(dir.path()).filePath(QStringLiteral("vedosys.gdb")); }
};
