#include "common/Settings.h"

#include "common/RunningProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

bool refuseInvalid = false;

QString describe(SettingsError::Reason reason, const QString& path)
{
    if (reason == SettingsError::Reason::NamedFileMissing)
        return QCoreApplication::translate("vedosys-cli",
                                           "VEDOSYS_CONFIG names no settings file: %1")
            .arg(path);
    return QCoreApplication::translate("vedosys-cli", "cannot read the settings file %1").arg(path);
}

QString describeInvalid(const QString& path, const std::vector<Settings::Invalid>& invalid)
{
    QStringList parts;
    for (const Settings::Invalid& i : invalid)
        parts << i.message();
    return QStringLiteral("the settings file %1: %2").arg(path, parts.join(QStringLiteral("; ")));
}

// A number of days from 0 to 366; a missing value keeps the default, one
// that is no such number is named in `invalid` and the default kept.
int days(const QSettings& ini, const QString& key, int fallback,
         std::vector<Settings::Invalid>& invalid)
{
    if (!ini.contains(key))
        return fallback;
    const QVariant raw = ini.value(key);
    // A value with a comma reads as a list: it is no number either.
    const QString text = raw.typeId() == QMetaType::QStringList
                             ? raw.toStringList().join(QLatin1Char(','))
                             : raw.toString();
    if (text.trimmed().isEmpty())
        return fallback; // "Key=" with nothing: not set
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok && value >= 0 && value <= 366)
        return value;
    invalid.push_back({key, text, QStringLiteral("a number of days from 0 to 366"),
                       QStringLiteral("0 到 366 的天数")});
    return fallback;
}

QString decodeUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace

SettingsError::SettingsError(Reason reason, const QString& path)
    : AppError(describe(reason, path)), m_reason(reason), m_path(path)
{
}

SettingsError::SettingsError(const QString& path, const std::vector<Settings::Invalid>& invalid)
    : AppError(describeInvalid(path, invalid)), m_reason(Reason::InvalidValue), m_path(path)
{
}

QString Settings::Invalid::message() const
{
    return QStringLiteral("%1 is '%2', not %3").arg(key, value, wanted);
}

QString Settings::Invalid::chineseMessage() const
{
    return QStringLiteral("%1 的值“%2”不是%3").arg(key, value, wantedChinese);
}

void Settings::setRefuseInvalid(bool refuse)
{
    refuseInvalid = refuse;
}

std::optional<QByteArray> Settings::rawValue(const QByteArray& file, const QByteArray& section,
                                             const QByteArray& key)
{
    std::optional<QByteArray> found;
    QByteArray current;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            current = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        if (current != section)
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed() != key)
            continue;
        found = line.mid(equals + 1);
    }
    return found;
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
    const QVariant iniPassword = ini.value(QStringLiteral("Database/Password"));
    if (ini.status() != QSettings::NoError || !QFileInfo(s.sourceFile).isReadable())
        throw SettingsError(SettingsError::Reason::Unreadable, s.sourceFile);
    // The password as written: the INI rules would cut it at ';', trim its
    // blanks, unescape '\\' and split it at ','. Only a value QSettings
    // itself quoted is read its way.
    QFile file(s.sourceFile);
    if (!file.open(QIODevice::ReadOnly))
        throw SettingsError(SettingsError::Reason::Unreadable, s.sourceFile);
    const std::optional<QByteArray> raw = rawValue(file.readAll(), "Database", "Password");
    if (file.error() != QFileDevice::NoError)
        throw SettingsError(SettingsError::Reason::Unreadable, s.sourceFile);
    if (raw) {
        const QByteArray t = raw->trimmed();
        const bool quoted = t.size() >= 2 && t.startsWith('"') && t.endsWith('"');
        s.databasePassword = quoted ? iniPassword.toString() : decodeUtf8(*raw);
    }
    s.databaseFolder = ini.value(QStringLiteral("Database/Folder")).toString();
    s.siteAddress = ini.value(QStringLiteral("Site/Address")).toString();
    s.productTitle = ini.value(QStringLiteral("Product/Title")).toString();
    s.graceDaysFrequent =
        days(ini, QStringLiteral("Serials/GraceDaysFrequent"), s.graceDaysFrequent, s.invalid);
    s.graceDaysOther =
        days(ini, QStringLiteral("Serials/GraceDaysOther"), s.graceDaysOther, s.invalid);
    s.graceDaysEstimated =
        days(ini, QStringLiteral("Serials/GraceDaysEstimated"), s.graceDaysEstimated, s.invalid);
    bool keepOk = false;
    const int keep = ini.value(QStringLiteral("Backup/Keep")).toString().trimmed().toInt(&keepOk);
    if (keepOk && keep >= 1 && keep <= 1000)
        s.backupKeep = keep;
    s.subscriptionDeadline =
        ini.value(QStringLiteral("Subscription/Deadline")).toString().trimmed();
    if (refuseInvalid && !s.invalid.empty())
        throw SettingsError(s.sourceFile, s.invalid);
    return s;
}
