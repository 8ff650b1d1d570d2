#pragma once

#include <QByteArray>
#include <QVariant>

class Statement;

// One row of a data set packed into a single allocation: an offset table,
// then per field a type byte and its payload (8 bytes for numbers, length and
// UTF-8 bytes for text). A catalogue of 100,000 rows then costs one block per
// row instead of a QVariant and a QString per field.
namespace RowBlob {

QByteArray fromStatement(const Statement& st, int firstColumn, int fieldCount);
QByteArray empty(int fieldCount);
QVariant value(const QByteArray& blob, int field);
bool isNull(const QByteArray& blob, int field);
QByteArray withValue(const QByteArray& blob, int fieldCount, int field, const QVariant& value);

} // namespace RowBlob
