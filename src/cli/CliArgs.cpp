/*
 * Sorts an argument list in one pass into options with values, bare flags and positional words,
 * then looks up required values in the result; every failure is thrown as AppError.
 */
#include "cli/CliArgs.h"

#include "common/AppError.h"
#include "store/Kind.h"

CliArgs CliArgs::parse(const QStringList& args, const QStringList& withValue, const QStringList& flagNames)
{
    CliArgs parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("--"))) {
            const QString name = a.mid(2);
            if (withValue.contains(name)) {
                if (i + 1 >= args.size())
                    throw AppError(QStringLiteral("option %1 needs a value").arg(a));
                // Takes the next item whatever it looks like and steps over it, so with "out" in
                // withValue, "--out --x" stores "--x" as the value. A repeated option keeps its
                // last value.
                parsed.options.insert(name, args[++i]);
            } else if (flagNames.contains(name)) {
                parsed.flags.insert(name);
            } else {
                throw AppError(QStringLiteral("unknown option %1").arg(a));
            }
        } else {
            parsed.positional << a;
        }
    }
    return parsed;
}

QString CliArgs::require(const QString& name) const
{
    if (!options.contains(name))
        throw AppError(QStringLiteral("missing option --%1").arg(name));
    return options.value(name);
}

int CliArgs::kind() const
{
    bool ok = false;
    const int k = require(QStringLiteral("kind")).toInt(&ok);
    // toInt() clears ok for text such as "x", and isValid() then limits the number.
    if (!ok || !Kind::isValid(k))
        throw AppError(QStringLiteral("--kind must be 0, 1 or 2"));
    return k;
}
