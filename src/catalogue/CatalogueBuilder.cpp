#include "catalogue/CatalogueBuilder.h"

#include "catalogue/PinyinKeys.h"

#include "common/AppError.h"
#include "common/CsvReader.h"
#include "common/FileError.h"
#include "common/FileReplacer.h"
#include "common/LocalPath.h"
#include "store/CatalogueIndexes.h"
#include "store/Connection.h"
#include "store/Kind.h"
#include "store/SearchKeyTable.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <optional>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace CatalogueBuilder {
namespace {

bool isPriceField(const QString& field)
{
    return field == StoredSchema::monthlyPrice || field == StoredSchema::annualPrice;
}

QString columnDefinition(const QString& field)
{
    return QStringLiteral("\"%1\" %2")
        .arg(field, isPriceField(field) ? QStringLiteral("REAL") : QStringLiteral("TEXT"));
}

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& f : names)
        quoted << QLatin1Char('"') + f + QLatin1Char('"');
    return quoted.join(QLatin1Char(','));
}

QString marks(qsizetype count)
{
    QStringList m;
    for (qsizetype i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

AppError writeError(const QString& userPath, const QString& reason)
{
    return AppError(
        QCoreApplication::translate("vedosys-cli", "%1: cannot write: %2").arg(userPath, reason));
}

// Runs a database step of the build; its failure (a full disk, say) names
// the user's file, not our temporary one.
template <typename F> void writeStep(const QString& userPath, F&& step)
{
    try {
        step();
    } catch (const AppError& e) {
        throw writeError(userPath, e.message());
    }
}

QVariant priceValue(const QString& csvPath, int line, const QString& field, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    const double price = t.toDouble(&ok);
    if (!ok)
        throw AppError(QCoreApplication::translate("vedosys-cli", "%1:%2: %3 '%4' is not a number")
                           .arg(csvPath)
                           .arg(line)
                           .arg(field, t));
    // toDouble takes "nan" and "inf"; neither is a price, and an infinite one
    // would overflow every sum it enters.
    if (!std::isfinite(price))
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "%1:%2: %3 '%4' is not a finite number")
                .arg(csvPath)
                .arg(line)
                .arg(field, t));
    if (price < 0)
        throw AppError(QCoreApplication::translate("vedosys-cli", "%1:%2: %3 '%4' is negative")
                           .arg(csvPath)
                           .arg(line)
                           .arg(field, t));
    // A finite price can still be absurd: 1e308 times two copies is infinite.
    // No periodical costs a billion; refusing above that keeps every amount
    // and sum the program computes from prices far inside the double range.
    if (price > maxPrice)
        throw AppError(QCoreApplication::translate("vedosys-cli",
                                                   "%1:%2: %3 '%4' is above the largest price %5")
                           .arg(csvPath)
                           .arg(line)
                           .arg(field, t)
                           .arg(QString::number(maxPrice, 'f', 0)));
    return price;
}

struct TableImport {
    int rows = 0;
    TextDecoding::Encoding encoding = TextDecoding::Encoding::Utf8;
};

TableImport importTable(Connection& db, int kind, const QString& csvPath, const Options& options,
                        const QString& userPath)
{
    const QStringList fields = Kind::catalogueFields(kind);
    const QString table = Kind::table(kind);
    Statement insert(db.handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table, quotedList(fields), marks(fields.size())));
    QStringList keyFields;
    if (options.searchKeys) {
        for (const QString& f : PinyinKeys::keyedFields()) {
            if (fields.contains(f))
                keyFields << f;
        }
    }
    std::unique_ptr<Statement> insertKeys;
    if (!keyFields.isEmpty()) {
        insertKeys = std::make_unique<Statement>(
            db.handle(),
            QStringLiteral("INSERT INTO %1 (rid,%2) VALUES (?,%3)")
                .arg(SearchKeyTable::name(table), quotedList(keyFields), marks(keyFields.size())));
    }
    QVector<int> columnOf; // CSV column of each table field
    int header = 0;
    TableImport result;
    result.encoding =
        CsvReader::read(csvPath, options.encoding, [&](const QStringList& record, int line) {
            if (!header) {
                header = int(record.size());
                QHash<QString, int> position;
                for (int i = 0; i < record.size(); ++i) {
                    const QString name = record[i].trimmed();
                    if (!fields.contains(name))
                        throw AppError(
                            QCoreApplication::translate("vedosys-cli", "%1:%2: unknown column '%3'")
                                .arg(csvPath)
                                .arg(line)
                                .arg(name));
                    if (position.contains(name))
                        throw AppError(QCoreApplication::translate("vedosys-cli",
                                                                   "%1:%2: duplicate column '%3'")
                                           .arg(csvPath)
                                           .arg(line)
                                           .arg(name));
                    position.insert(name, i);
                }
                for (const QString& f : fields) {
                    if (!position.contains(f))
                        throw AppError(
                            QCoreApplication::translate("vedosys-cli", "%1:%2: missing column '%3'")
                                .arg(csvPath)
                                .arg(line)
                                .arg(f));
                    columnOf << position.value(f);
                }
                return;
            }
            if (record.size() != header)
                throw AppError(
                    QCoreApplication::translate("vedosys-cli", "%1:%2: %3 fields, expected %4")
                        .arg(csvPath)
                        .arg(line)
                        .arg(record.size())
                        .arg(header));
            QVariantList values;
            for (int i = 0; i < fields.size(); ++i) {
                const QString& text = record[columnOf[i]];
                values << (isPriceField(fields[i]) ? priceValue(csvPath, line, fields[i], text)
                                                   : QVariant(text));
            }
            QVariantList keys;
            for (const QString& f : keyFields)
                keys << PinyinKeys::keysOf(record[columnOf[int(fields.indexOf(f))]]);
            writeStep(userPath, [&] {
                insert.bindAll(values);
                insert.run();
                insert.reset();
                if (insertKeys) {
                    insertKeys->bind(1, qint64(db.lastInsertRowid()));
                    for (int k = 0; k < keys.size(); ++k)
                        insertKeys->bind(k + 2, keys[k]);
                    insertKeys->run();
                    insertKeys->reset();
                }
            });
            ++result.rows;
        });
    if (!header)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "%1:1: missing header row").arg(csvPath));
    return result;
}

// The engine's reason for a failed create, without the temporary file's
// name, which the user never sees.
QString engineReason(const QString& message, const QString& temp)
{
    QString reason = message;
    // The opening words of Connection's "Cannot open %1: %2", in the language
    // it was said in.
    return reason.remove(
        QCoreApplication::translate("vedosys-cli", "Cannot open %1: %2").arg(temp, QString()));
}

} // namespace

QString csvPath(const QString& catalogueDir, int kind)
{
    return QDir(catalogueDir).filePath(Kind::table(kind) + QStringLiteral(".csv"));
}

void requireCsvFiles(const QString& catalogueDir)
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        const QString csv = csvPath(catalogueDir, kind);
        if (!LocalPath::isFile(csv))
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "%1: file not found").arg(csv));
    }
}

void createSchema(Connection& db)
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        QStringList columns;
        for (const QString& f : Kind::catalogueFields(kind))
            columns << columnDefinition(f);
        db.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                    .arg(Kind::table(kind), columns.join(QLatin1Char(','))));
    }
    using namespace StoredSchema;
    db.exec(
        QStringLiteral("CREATE TABLE %1 (\"%2\" TEXT, \"%3\" TEXT, \"%4\" INTEGER, \"%5\" "
                       "INTEGER, \"%6\" TEXT, \"%7\" REAL, \"%8\" REAL, \"%9\" REAL)")
            .arg(orderTable, code, title, copies, kind, period, annualPrice, monthlyPrice, amount));
    db.exec(QStringLiteral("CREATE TABLE %1 (\"%2\" TEXT, \"%3\" TEXT, \"%4\" TEXT)")
                .arg(customerTable, customerName, address, phone));
}

Result importCatalogue(Connection& db, const QString& catalogueDir, const Options& options,
                       const QString& userPath)
{
    Result result;
    for (int kind = 0; kind < Kind::Count; ++kind) {
        if (options.searchKeys)
            writeStep(userPath, [&] {
                SearchKeyTable::recreate(db, Kind::table(kind), PinyinKeys::keyedFields());
            });
        const TableImport t = importTable(db, kind, csvPath(catalogueDir, kind), options, userPath);
        result.rows[kind] = t.rows;
        result.encodings[kind] = t.encoding;
    }
    // After the rows: one sort per index instead of upkeep on every insert.
    writeStep(userPath, [&] { CatalogueIndexes::create(db); });
    return result;
}

AppError withSystemReason(Connection& db, const QString& userPath, const AppError& error)
{
    const int reason = db.systemErrno();
    if (reason == EFBIG || reason == ENOSPC || reason == EDQUOT)
        return writeError(userPath, QString::fromLocal8Bit(std::strerror(reason)));
    return error;
}

Options importOptions(TextDecoding::Encoding encoding)
{
    Options o;
    o.encoding = encoding;
    o.searchKeys = true;
    return o;
}

Result build(const QString& catalogueDir, const QString& outPath, const QString& password,
             bool overwrite, const Options& options)
{
    // Asked of the system by the name's bytes (LocalPath): QFileInfo would
    // look up other bytes for a name that is not UTF-8.
    if (LocalPath::existsOrIsLink(outPath)) {
        if (!overwrite)
            throw AppError(QCoreApplication::translate(
                               "vedosys-cli", "%1 already exists (use --force to replace it)")
                               .arg(outPath));
        // Renaming over a link or a folder would lose what the user had there.
        if (LocalPath::isSymLink(outPath) || !LocalPath::isFile(outPath))
            throw AppError(QCoreApplication::translate(
                               "vedosys-cli", "%1 is not a regular file; it is left as it is")
                               .arg(outPath));
    }
    requireCsvFiles(catalogueDir);
    const QString folder =
        QFileInfo(QDir::isAbsolutePath(outPath) ? outPath
                                                : LocalPath::currentPath() + u'/' + outPath)
            .path();
    if (!LocalPath::isDir(folder)) {
        const bool isFile = LocalPath::exists(folder);
        throw writeError(
            outPath,
            isFile ? QCoreApplication::translate("vedosys-cli", "%1 is not a folder").arg(folder)
                   : QCoreApplication::translate("vedosys-cli", "folder %1 does not exist")
                         .arg(folder));
    }
    // Built in a private folder beside the target and renamed over it only
    // when complete and synced (FileReplacer): the target is the old database
    // or the new one at every instant and keeps its mode and owner, and the
    // leftovers of a killed build go at the next write into this folder.
    std::optional<FileReplacer> file;
    const auto replacerStep = [&](auto&& step) {
        try {
            step();
        } catch (const FileError& e) {
            throw writeError(outPath, e.reason());
        }
    };
    replacerStep([&] { file.emplace(outPath); });
    const QString temp = file->temporaryPath();
    Result result;
    {
        Connection db;
        try {
            db.create(temp, password);
        } catch (const AppError& e) {
            throw writeError(outPath, engineReason(e.message(), temp));
        }
        writeStep(outPath, [&] {
            // The rollback journal lives in memory: a killed build leaves no
            // journal file, and a failed one is thrown away whole anyway.
            db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
            createSchema(db);
        });
        {
            Connection::Transaction tx(db);
            try {
                result = importCatalogue(db, catalogueDir, options, outPath);
                writeStep(outPath, [&] { tx.commit(); });
            } catch (const AppError& e) {
                throw withSystemReason(db, outPath, e);
            }
        }
        db.close();
    }
    replacerStep([&] { file->commit(); });
    return result;
}

} // namespace CatalogueBuilder
