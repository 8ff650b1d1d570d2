#pragma once

#include "store/Connection.h"
#include "store/Statement.h"

#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <cstring>

// Rows of a table read raw through a connection of the test's own: every
// value as the engine holds it, compared type by type and a double's bits.
inline QList<QVariantList> rawRows(const QString& path, const QString& password, const QString& sql)
{
    Connection c;
    c.open(path, password);
    Statement st(c.handle(), sql);
    QList<QVariantList> rows;
    while (st.step()) {
        QVariantList row;
        for (int col = 0; col < st.columnCount(); ++col)
            row << st.value(col);
        rows << row;
    }
    return rows;
}

inline bool sameBits(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull())
        return false;
    if (a.typeId() == QMetaType::Double) {
        // The bits, not the value: 0.0 and -0.0, or two NaNs, differ.
        const double x = a.toDouble();
        const double y = b.toDouble();
        std::uint64_t xb = 0;
        std::uint64_t yb = 0;
        std::memcpy(&xb, &x, sizeof x);
        std::memcpy(&yb, &y, sizeof y);
        return xb == yb;
    }
    return a == b;
}

// "" when the rows are the same bit for bit, else where they differ.
inline QString rawDifference(const QList<QVariantList>& a, const QList<QVariantList>& b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 rows against %2").arg(a.size()).arg(b.size());
    for (int r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size())
            return QStringLiteral("row %1: column counts differ").arg(r);
        for (int c = 0; c < a[r].size(); ++c)
            if (!sameBits(a[r][c], b[r][c]))
                return QStringLiteral("row %1 column %2: %3 against %4")
                    .arg(r)
                    .arg(c)
                    .arg(a[r][c].toString(), b[r][c].toString());
    }
    return QString();
}

// The order list with each row's rowid first, in rowid order.
inline QString orderRowsSql()
{
    return QStringLiteral("SELECT rowid, * FROM tOrder ORDER BY rowid");
}
