#include "store/CatalogueBuilder.h"

#include "common/AppError.h"
#include "store/Connection.h"
#include "store/CsvReader.h"
#include "store/Kind.h"
#include "store/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

namespace CatalogueBuilder {
namespace {

bool isPriceField(const QString& field)
{
    return field == QStringLiteral("月价") || field == QStringLiteral("全年价");
}

QString columnDefinition(const QString& field)
{
    return QStringLiteral("\"%1\" %2").arg(field, isPriceField(field) ? QStringLiteral("REAL") : QStringLiteral("TEXT"));
}

int importTable(Connection& db, int kind, const QString& csvPath)
{
    const QStringList fields = Kind::catalogueFields(kind);
    QStringList marks;
    QStringList quotedFields;
    for (const QString& f : fields) {
        marks << QStringLiteral("?");
        quotedFields << QLatin1Char('"') + f + QLatin1Char('"');
    }
    Statement insert(db.handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(Kind::table(kind), quotedFields.join(QLatin1Char(',')),
                                           marks.join(QLatin1Char(','))));
    QVector<int> columnOf; // CSV column of each table field
    int header = 0;
    int count = 0;
    CsvReader::read(csvPath, [&](const QStringList& record, int line) {
        if (!header) {
            header = int(record.size());
            QHash<QString, int> position;
            for (int i = 0; i < record.size(); ++i) {
                const QString name = record[i].trimmed();
                if (!fields.contains(name))
                    throw AppError(QStringLiteral("%1:%2: unknown column '%3'").arg(csvPath).arg(line).arg(name));
                position.insert(name, i);
            }
            for (const QString& f : fields) {
                if (!position.contains(f))
                    throw AppError(QStringLiteral("%1:%2: missing column '%3'").arg(csvPath).arg(line).arg(f));
                columnOf << position.value(f);
            }
            return;
        }
        if (record.size() != header)
            throw AppError(QStringLiteral("%1:%2: %3 fields, expected %4")
                               .arg(csvPath).arg(line).arg(record.size()).arg(header));
        QVariantList values;
        for (int i = 0; i < fields.size(); ++i) {
            const QString text = record[columnOf[i]];
            if (isPriceField(fields[i])) {
                const QString t = text.trimmed();
                if (t.isEmpty()) {
                    values << QVariant();
                    continue;
                }
                bool ok = false;
                const double price = t.toDouble(&ok);
                if (!ok)
                    throw AppError(QStringLiteral("%1:%2: %3 '%4' is not a number")
                                       .arg(csvPath).arg(line).arg(fields[i], t));
                values << price;
            } else {
                values << text;
            }
        }
        insert.bindAll(values);
        insert.run();
        insert.reset();
        ++count;
    });
    if (!header)
        throw AppError(QStringLiteral("%1:1: missing header row").arg(csvPath));
    return count;
}

} // namespace

void createSchema(Connection& db)
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        QStringList columns;
        for (const QString& f : Kind::catalogueFields(kind))
            columns << columnDefinition(f);
        db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Kind::table(kind), columns.join(QLatin1Char(','))));
    }
    db.exec(QStringLiteral("CREATE TABLE tOrder (\"报刊代号\" TEXT, \"报刊名称\" TEXT, \"份数\" INTEGER, "
                           "\"报刊类型\" INTEGER, \"订期\" TEXT, \"全年价\" REAL, \"月价\" REAL, \"金额\" REAL)"));
    db.exec(QStringLiteral("CREATE TABLE KH (\"客户名称\" TEXT, \"地址\" TEXT, \"电话\" TEXT)"));
}

Result build(const QString& catalogueDir, const QString& outPath, const QString& password, bool overwrite)
{
    if (QFileInfo::exists(outPath) && !overwrite)
        throw AppError(QStringLiteral("%1 already exists (use --force to replace it)").arg(outPath));
    for (int kind = 0; kind < Kind::Count; ++kind) {
        const QString csv = QDir(catalogueDir).filePath(Kind::table(kind) + QStringLiteral(".csv"));
        if (!QFileInfo::exists(csv))
            throw AppError(QStringLiteral("%1: file not found").arg(csv));
    }
    const QFileInfo target(outPath);
    const QString temp = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    Result result;
    try {
        Connection db;
        db.create(temp, password);
        createSchema(db);
        Connection::Transaction tx(db);
        for (int kind = 0; kind < Kind::Count; ++kind)
            result.rows[kind] = importTable(db, kind, QDir(catalogueDir).filePath(Kind::table(kind) + QStringLiteral(".csv")));
        tx.commit();
        db.close();
        if (QFileInfo::exists(outPath) && !QFile::remove(outPath))
            throw AppError(QStringLiteral("%1: cannot replace the existing file").arg(outPath));
        if (!QFile::rename(temp, outPath))
            throw AppError(QStringLiteral("%1: cannot write the file").arg(outPath));
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    return result;
}

} // namespace CatalogueBuilder
