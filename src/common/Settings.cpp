#include "common/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString Settings::locate()
{
    const QString fromEnv = qEnvironmentVariable("VEDOSYS_CONFIG");
    if (!fromEnv.isEmpty() && QFileInfo::exists(fromEnv))
        return fromEnv;
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vedosys.ini"));
        if (QFileInfo::exists(beside))
            return beside;
    }
    const QString system = QStringLiteral("/etc/vedosys/vedosys.ini");
    if (QFileInfo::exists(system))
        return system;
    return QString();
}

Settings Settings::load()
{
    Settings s;
    s.sourceFile = locate();
    if (s.sourceFile.isEmpty())
        return s;
    QSettings ini(s.sourceFile, QSettings::IniFormat);
    s.databasePassword = ini.value(QStringLiteral("Database/Password")).toString();
    s.siteAddress = ini.value(QStringLiteral("Site/Address")).toString();
    s.productTitle = ini.value(QStringLiteral("Product/Title")).toString();
    return s;
}
