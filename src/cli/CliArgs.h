#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

// Minimal "--name value" / "--flag" parser for the CLI subcommands.
struct CliArgs {
    QHash<QString, QString> options;
    QSet<QString> flags;
    QStringList positional;

    // `withValue` lists the options that take a value; `flagNames` the bare flags.
    static CliArgs parse(const QStringList& args, const QStringList& withValue, const QStringList& flagNames);
    QString require(const QString& name) const;
    int kind() const; // --kind, 0..2
};
