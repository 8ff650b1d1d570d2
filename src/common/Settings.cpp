#include "common/Settings.h"

#include "common/RunningProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString describe(SettingsError::Reason reason, const QString& path)
{
    if (reason == SettingsError::Reason::NamedFileMissing)
        return QStringLiteral("VEDOSYS_CONFIG names no settings file: %1").arg(path);
    return QStringLiteral("cannot read the settings file %1").arg(path);
}

// A number of days from 0 to 366; a missing or unreadable value keeps the default.
int days(const QSettings& ini, const QString& key, int fallback)
{
    bool ok = false;
    const int value = ini.value(key).toString().trimmed().toInt(&ok);
    return ok && value >= 0 && value <= 366 ? value : fallback;
}

} // namespace

SettingsError::SettingsError(Reason reason, const QString& path)
    : AppError(describe(reason, path)), m_reason(reason), m_path(path)
{
}

Settings::Places Settings::Places::standard()
{
    Places p;
    p.named = qEnvironmentVariable("VEDOSYS_CONFIG");
    // Found without the application object: the window reads its settings
    // before it creates one.
    const QString program = RunningProgram::path();
    if (!program.isEmpty())
        p.besideExecutable = QFileInfo(program).dir().filePath(QStringLiteral("vedosys.ini"));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty())
        p.user = config + QStringLiteral("/vedosys/vedosys.ini");
    p.system = QStringLiteral("/etc/vedosys/vedosys.ini");
    return p;
}

QString Settings::locate(const Places& places)
{
    // A file named on purpose is never replaced by another one silently: a
    // typo would otherwise run the program on some other installation's
    // password and folder.
    if (!places.named.isEmpty()) {
        if (!QFileInfo(places.named).isFile())
            throw SettingsError(SettingsError::Reason::NamedFileMissing, places.named);
        return places.named;
    }
    for (const QString& candidate : {places.besideExecutable, places.user, places.system}) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

Settings Settings::load()
{
    return load(Places::standard());
}

Settings Settings::load(const Places& places)
{
    Settings s;
    s.sourceFile = locate(places);
    if (s.sourceFile.isEmpty())
        return s;
    QSettings ini(s.sourceFile, QSettings::IniFormat);
    // QSettings reads lazily; status() is only meaningful after a first access.
    s.databasePassword = ini.value(QStringLiteral("Database/Password")).toString();
    if (ini.status() != QSettings::NoError || !QFileInfo(s.sourceFile).isReadable())
        throw SettingsError(SettingsError::Reason::Unreadable, s.sourceFile);
    s.databaseFolder = ini.value(QStringLiteral("Database/Folder")).toString();
    s.siteAddress = ini.value(QStringLiteral("Site/Address")).toString();
    s.productTitle = ini.value(QStringLiteral("Product/Title")).toString();
    s.graceDaysFrequent =
        days(ini, QStringLiteral("Serials/GraceDaysFrequent"), s.graceDaysFrequent);
    s.graceDaysOther = days(ini, QStringLiteral("Serials/GraceDaysOther"), s.graceDaysOther);
    s.graceDaysEstimated =
        days(ini, QStringLiteral("Serials/GraceDaysEstimated"), s.graceDaysEstimated);
    return s;
}
