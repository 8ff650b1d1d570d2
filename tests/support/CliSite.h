#pragma once
// A site for running vedosys-cli as a user would: a database with orders and
// a customer record in a folder of its own, a settings file (password and
// Database/Folder) named through VEDOSYS_CONFIG, and a separate working
// folder. The child's standard output is kept as bytes (a PDF may be on it).
#include "customer/CustomerRecord.h"
#include "store/Database.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

struct CliSite {
    TestDatabase db;        // the database's folder
    QTemporaryDir settings; // vedosys.ini
    QTemporaryDir work;     // where the program is started

    struct Run {
        int code = -1; // -1: did not exit normally
        QByteArray out;
        QString err;
    };

    // One order of kind 1 (自办发行) and the customer record.
    CliSite()
    {
        db.build(
            {QStringLiteral("82-1,读者,兰州,文学艺术,单月1日,5.00,,60,,半月刊,期刊,CN 62-1118")},
            {QStringLiteral("Z-1,英语周报,太原,教育,周,1.00,,48,,周刊,报纸,1005-0001,CN 14-0700")});
        Database d;
        d.open(db.dir.path(), TestDatabase::password());
        d.orders.append();
        d.orders.setField(QStringLiteral("报刊代号"), QStringLiteral("Z-1"));
        d.orders.setField(QStringLiteral("报刊名称"), QStringLiteral("英语周报"));
        d.orders.setField(QStringLiteral("份数"), 2);
        d.orders.setField(QStringLiteral("报刊类型"), 1);
        d.orders.setField(QStringLiteral("订期"), QStringLiteral("2027年1月至12月"));
        d.orders.setField(QStringLiteral("全年价"), 48.0);
        d.orders.setField(QStringLiteral("月价"), 0.0);
        d.orders.setField(QStringLiteral("金额"), 96.0);
        d.orders.post();
        CustomerRecord::save(
            d.customer, {QStringLiteral("某单位"), QStringLiteral("北京"), QStringLiteral("123")});
        writeSettings(QString());
    }

    QString iniPath() const { return settings.filePath(QStringLiteral("vedosys.ini")); }

    // The settings file with the database's password and `folder` as Database/Folder.
    void writeSettings(const QString& folder)
    {
        QFile::remove(iniPath());
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Database/Password"), TestDatabase::password());
        ini.setValue(QStringLiteral("Database/Folder"), folder);
        ini.sync();
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VEDOSYS_CONFIG"), iniPath());
        return env;
    }

    Run run(const QString& program, const QStringList& args, const QProcessEnvironment& env) const
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
        p.start(program, args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
        }
        Run r;
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    Run run(const QString& program, const QStringList& args) const
    {
        return run(program, args, environment());
    }
};
