#pragma once
// The command lines the CLI tests give vedosys-cli again and again, built in
// one place so that a test names only what it varies.
#include <QString>
#include <QStringList>

namespace CliArgs {

// search --kind KIND --field FIELD, then `rest` (--contains, --, the keyword).
inline QStringList search(int kind, const QString& field, const QStringList& rest = {})
{
    return QStringList{QStringLiteral("search"), QStringLiteral("--kind"), QString::number(kind),
                       QStringLiteral("--field"), field} +
           rest;
}

// export --kind KIND --out OUT
inline QStringList exportOrders(int kind, const QString& out)
{
    return {QStringLiteral("export"), QStringLiteral("--kind"), QString::number(kind),
            QStringLiteral("--out"), out};
}

// print --kind KIND --pdf PDF
inline QStringList printPdf(int kind, const QString& pdf)
{
    return {QStringLiteral("print"), QStringLiteral("--kind"), QString::number(kind),
            QStringLiteral("--pdf"), pdf};
}

// makedb --catalogue FOLDER --out OUT
inline QStringList makedb(const QString& catalogue,
                          const QString& out = QStringLiteral("vedosys.gdb"))
{
    return {QStringLiteral("makedb"), QStringLiteral("--catalogue"), catalogue,
            QStringLiteral("--out"), out};
}

} // namespace CliArgs
