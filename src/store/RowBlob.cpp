/*
 * Packs a row into one byte array and reads single fields back out of it. The array starts with
 * one 32-bit offset per field, counted from the start of the array, and each offset leads to a tag
 * byte and its payload, so a field is reached without walking the ones before it. Numbers are
 * copied in the machine's own byte order. The field count is not stored, so callers must pass the
 * same count and field numbers that built the row.
 */
#include "store/RowBlob.h"

#include "store/Statement.h"

#include <QVarLengthArray>

#include <cstring>
#include <sqlcipher/sqlite3.h>

namespace RowBlob {
namespace {

enum Tag : char { Null = 0, Int = 1, Real = 2, Text = 3 };

void put32(QByteArray& b, int at, quint32 v)
{
    // Copied bytewise because payloads have varying lengths, so a number can start at an unaligned
    // address.
    std::memcpy(b.data() + at, &v, 4);
}
quint32 get32(const QByteArray& b, int at)
{
    quint32 v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

void appendCell(QByteArray& b, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        b.append(char(Null));
        return;
    }
    // Integer types and bool all widen to 64 bits, so a bool put in comes back from value() as a
    // qint64; types not listed are stored as their text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool: {
        const qint64 i = v.toLongLong();
        b.append(char(Int));
        b.append(reinterpret_cast<const char*>(&i), 8);
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        b.append(char(Real));
        b.append(reinterpret_cast<const char*>(&d), 8);
        return;
    }
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        const quint32 n = quint32(utf8.size());
        b.append(char(Text));
        b.append(reinterpret_cast<const char*>(&n), 4);
        b.append(utf8);
    }
    }
}

} // namespace

QByteArray fromStatement(const Statement& st, int firstColumn, int fieldCount)
{
    // Two passes: learn every cell's type and size first, then fill one block
    // allocated at its exact size. Appending cell by cell regrew the block a
    // few times per row (most of a search's own cost) and kept up to half of
    // it as spare capacity for the life of the row.
    struct Cell {
        int type;
        int bytes;
        const char* text;
    };
    QVarLengthArray<Cell, 32> cells(fieldCount);
    // For an integer and the text "ab" this reaches 8 + 9 + 7 = 24 bytes, and the offsets written
    // below are 8 and 17.
    qsizetype size = qsizetype(fieldCount) * 4;
    for (int f = 0; f < fieldCount; ++f) {
        Cell& c = cells[f];
        c.type = st.columnType(firstColumn + f);
        switch (c.type) {
        case SQLITE_NULL:
            size += 1;
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            size += 9;
            break;
        default:
            // The pointer stays valid until the next step: reading other
            // columns does not convert this one.
            c.text = st.utf8(firstColumn + f, &c.bytes);
            // Tag, 4-byte length, then the text without a terminator. A BLOB column lands here too
            // and is kept as text.
            size += 5 + c.bytes;
        }
    }
    QByteArray b(size, Qt::Uninitialized);
    char* const base = b.data();
    char* p = base + qsizetype(fieldCount) * 4;
    for (int f = 0; f < fieldCount; ++f) {
        const quint32 at = quint32(p - base);
        std::memcpy(base + qsizetype(f) * 4, &at, 4);
        const Cell& c = cells[f];
        switch (c.type) {
        case SQLITE_NULL:
            *p++ = char(Null);
            break;
        case SQLITE_INTEGER: {
            const qint64 i = st.int64(firstColumn + f);
            *p++ = char(Int);
            std::memcpy(p, &i, 8);
            p += 8;
            break;
        }
        case SQLITE_FLOAT: {
            const double d = st.real(firstColumn + f);
            *p++ = char(Real);
            std::memcpy(p, &d, 8);
            p += 8;
            break;
        }
        default: {
            const quint32 len = quint32(c.bytes);
            *p++ = char(Text);
            std::memcpy(p, &len, 4);
            p += 4;
            // An empty text may come with a null pointer, which memcpy must not be given even for
            // zero bytes.
            if (len > 0)
                std::memcpy(p, c.text, len);
            p += len;
        }
        }
    }
    return b;
}

QByteArray empty(int fieldCount)
{
    QByteArray b(qsizetype(fieldCount) * 4, Qt::Uninitialized);
    for (int f = 0; f < fieldCount; ++f) {
        // The size before the append is where this field's tag will land: with two fields the
        // offsets are 8 and 9.
        put32(b, f * 4, quint32(b.size()));
        b.append(char(Null));
    }
    return b;
}

QVariant value(const QByteArray& blob, int field)
{
    const int at = int(get32(blob, field * 4));
    const char* p = blob.constData() + at;
    switch (p[0]) {
    case Int: {
        qint64 i;
        std::memcpy(&i, p + 1, 8);
        return QVariant(i);
    }
    case Real: {
        double d;
        std::memcpy(&d, p + 1, 8);
        return QVariant(d);
    }
    case Text: {
        quint32 n;
        std::memcpy(&n, p + 1, 4);
        // fromUtf8 makes its own copy, so the result outlives the blob.
        return QVariant(QString::fromUtf8(p + 5, int(n)));
    }
    default:
        return QVariant();
    }
}

bool isNull(const QByteArray& blob, int field)
{
    return blob.constData()[get32(blob, field * 4)] == Null;
}

// Rebuilds the whole row, since a value of another length shifts the offsets of all later fields;
// the source blob is left unchanged.
QByteArray withValue(const QByteArray& blob, int fieldCount, int field, const QVariant& v)
{
    QByteArray b(qsizetype(fieldCount) * 4, Qt::Uninitialized);
    for (int f = 0; f < fieldCount; ++f) {
        put32(b, f * 4, quint32(b.size()));
        appendCell(b, f == field ? v : value(blob, f));
    }
    return b;
}

} // namespace RowBlob
