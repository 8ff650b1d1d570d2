// Catalogue CSV files: every input is written as POST.csv and read by the CSV
// reader; an input the reader takes is then imported into the catalogue
// tables of a database made once at start-up, inside a transaction that is
// rolled back, so each input starts from empty tables without paying for a
// new encrypted file.
#include "FuzzCheck.h"

#include "catalogue/CatalogueBuilder.h"
#include "common/AppError.h"
#include "common/CsvReader.h"
#include "store/Connection.h"
#include "store/Kind.h"
#include "store/Statement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString csvDir;
    QString post;
    QString dbPath;
    Connection db;

    Fixture()
    {
        FUZZ_CHECK(dir.isValid());
        csvDir = dir.filePath(QStringLiteral("csv"));
        FUZZ_CHECK(QDir().mkpath(csvDir));
        for (int kind = 1; kind < Kind::Count; ++kind)
            write(
                CatalogueBuilder::csvPath(csvDir, kind),
                (Kind::catalogueFields(kind).join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
        post = CatalogueBuilder::csvPath(csvDir, 0);
        dbPath = dir.filePath(QStringLiteral("fuzz.gdb"));
        db.create(dbPath, QStringLiteral("fuzz"));
        db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        CatalogueBuilder::createSchema(db);
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(bytes) == bytes.size());
    }

    qint64 postRows()
    {
        Statement count(db.handle(), QStringLiteral("SELECT count(*) FROM POST"));
        FUZZ_CHECK(count.step());
        return count.int64(0);
    }
};

// Lines of the raw bytes: a line ends in LF, CRLF or a lone CR (neither byte
// occurs inside a multi-byte UTF-8 or GB18030 character).
int lineCount(const QByteArray& bytes)
{
    int lines = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

// A refusal reads "<path>:<line>: <reason>" with the line inside the file.
void checkError(const QString& message, const QString& path, int lines)
{
    FUZZ_CHECK(message.startsWith(path + QLatin1Char(':')));
    const QString rest = message.mid(path.size() + 1);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    FUZZ_CHECK(colon > 0);
    bool ok = false;
    const int line = rest.left(colon).toInt(&ok);
    FUZZ_CHECK(ok && line >= 1 && line <= lines);
}

struct Reading {
    bool ok = false;
    TextDecoding::Encoding used = TextDecoding::Encoding::Utf8;
    QList<QStringList> records;
};

Reading read(const QString& path, TextDecoding::Encoding encoding, int lines)
{
    Reading r;
    int lastLine = 0;
    try {
        r.used = CsvReader::read(path, encoding, [&](const QStringList& record, int line) {
            // Records come in file order, each from a line of its own.
            FUZZ_CHECK(line > lastLine && line <= lines);
            FUZZ_CHECK(!record.isEmpty());
            FUZZ_CHECK(!(record.size() == 1 && record.first().isEmpty())); // blank lines skipped
            lastLine = line;
            r.records << record;
        });
        r.ok = true;
    } catch (const AppError& e) {
        checkError(e.message(), path, lines);
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Fixture f;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Fixture::write(f.post, bytes);
    const int lines = lineCount(bytes);

    const Reading detected = read(f.post, TextDecoding::Encoding::Detect, lines);
    // An explicit encoding reads what detection read with it the same way.
    const TextDecoding::Encoding asked =
        size % 2 ? TextDecoding::Encoding::Utf8 : TextDecoding::Encoding::Gb18030;
    const Reading explicitly = read(f.post, asked, lines);
    if (detected.ok && detected.used == asked) {
        FUZZ_CHECK(explicitly.ok);
        FUZZ_CHECK(explicitly.records == detected.records);
    }
    if (!detected.ok || detected.records.isEmpty())
        return 0;

    {
        Connection::Transaction tx(f.db);
        try {
            const CatalogueBuilder::Result result = CatalogueBuilder::importCatalogue(
                f.db, f.csvDir, CatalogueBuilder::importOptions(), f.dbPath);
            // Every record after the header is one row.
            FUZZ_CHECK(result.rows[0] == detected.records.size() - 1);
            FUZZ_CHECK(f.postRows() == result.rows[0]);
            FUZZ_CHECK(result.rows[1] == 0 && result.rows[2] == 0);
        } catch (const AppError& e) {
            checkError(e.message(), f.post, lines);
        }
    } // rolled back
    FUZZ_CHECK(f.postRows() == 0);
    return 0;
}
