#pragma once

#include <QChar>
#include <QString>

namespace NumberFormat {

// General format: the shortest text of at most 15 significant digits, no
// thousands separator, no trailing zeros, no separator for whole numbers
// (180 -> "180", 15.5 -> "15.5", 72.5 -> "72.5").
QString general(double value, QChar decimalSeparator = QLatin1Char('.'));

// Fixed number of decimals, as a "0.00" display format shows it.
QString fixed(double value, int decimals, QChar decimalSeparator = QLatin1Char('.'));

// Applies a display format of the form "0", "0.0", "0.00", ... to a number.
// An empty format gives general().
QString display(double value, const QString& format, QChar decimalSeparator = QLatin1Char('.'));

} // namespace NumberFormat
