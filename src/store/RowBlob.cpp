#include "store/RowBlob.h"

#include "store/Statement.h"

#include <cstring>
#include <sqlcipher/sqlite3.h>

namespace RowBlob {
namespace {

enum Tag : char { Null = 0, Int = 1, Real = 2, Text = 3 };

void put32(QByteArray& b, int at, quint32 v) { std::memcpy(b.data() + at, &v, 4); }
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
    QByteArray b(fieldCount * 4, Qt::Uninitialized);
    b.reserve(fieldCount * 4 + fieldCount * 16);
    for (int f = 0; f < fieldCount; ++f) {
        put32(b, f * 4, quint32(b.size()));
        const int col = firstColumn + f;
        switch (st.columnType(col)) {
        case SQLITE_NULL: b.append(char(Null)); break;
        case SQLITE_INTEGER: {
            const qint64 i = st.int64(col);
            b.append(char(Int));
            b.append(reinterpret_cast<const char*>(&i), 8);
            break;
        }
        case SQLITE_FLOAT: {
            const double d = st.real(col);
            b.append(char(Real));
            b.append(reinterpret_cast<const char*>(&d), 8);
            break;
        }
        default: {
            int n = 0;
            const char* p = st.utf8(col, &n);
            const quint32 len = quint32(n);
            b.append(char(Text));
            b.append(reinterpret_cast<const char*>(&len), 4);
            b.append(p, n);
        }
        }
    }
    return b;
}

QByteArray empty(int fieldCount)
{
    QByteArray b(fieldCount * 4, Qt::Uninitialized);
    for (int f = 0; f < fieldCount; ++f) {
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
        return QVariant(QString::fromUtf8(p + 5, int(n)));
    }
    default: return QVariant();
    }
}

bool isNull(const QByteArray& blob, int field)
{
    return blob.constData()[get32(blob, field * 4)] == Null;
}

QByteArray withValue(const QByteArray& blob, int fieldCount, int field, const QVariant& v)
{
    QByteArray b(fieldCount * 4, Qt::Uninitialized);
    for (int f = 0; f < fieldCount; ++f) {
        put32(b, f * 4, quint32(b.size()));
        appendCell(b, f == field ? v : value(blob, f));
    }
    return b;
}

} // namespace RowBlob
