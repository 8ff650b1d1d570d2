#include "common/NumberFormat.h"

#include <cmath>

namespace NumberFormat {

QString general(double value, QChar decimalSeparator)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also folds -0
    // %.15g gives at most 15 significant digits and drops trailing zeros,
    // but switches to exponent form for very large or small magnitudes,
    // which is what a general format does too.
    QString text = QString::asprintf("%.15g", value);
    if (decimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString fixed(double value, int decimals, QChar decimalSeparator)
{
    QString text = QString::asprintf("%.*f", decimals, value);
    // A negative value that rounds to zero reads "0.00", not "-0.00".
    if (text.startsWith(QLatin1Char('-')) &&
        text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size() - 1)
        text.remove(0, 1);
    if (decimalSeparator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString display(double value, const QString& format, QChar decimalSeparator)
{
    if (format.isEmpty())
        return general(value, decimalSeparator);
    const int dot = format.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
    return fixed(value, decimals, decimalSeparator);
}

} // namespace NumberFormat
