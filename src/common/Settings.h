#pragma once

#include "common/AppError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Installation settings from vedosys.ini. The password is handed to the store
// only; nothing prints or logs it. Database/Password is taken exactly as
// written after the '=' (see rawValue()), unless the whole value is in double
// quotes: then it is read the way QSettings writes such a value, so a file a
// program saved through QSettings reads back the same.
struct Settings {
    QString databasePassword;
    QString databaseFolder; // Database/Folder: where the program looks for the database; empty:
                            // current directory
    QString siteAddress;
    QString productTitle;
    // Serials/GraceDays*: days after its expected date an issue may come
    // before it counts as late, for daily and weekly periodicals and the rest.
    int graceDaysFrequent = 7;
    int graceDaysOther = 15;
    // Serials/GraceDaysEstimated: the same for an issue whose date is only
    // estimated (the end of its slice of the period); longer, as the day is a guess.
    int graceDaysEstimated = 30;
    // Backup/Keep: how many automatic backups of the database stay in 备份.
    int backupKeep = 20;
    // Subscription/Deadline: the post's deadline for next year's orders as
    // month and day ("11-25"), as written; empty: none. Read and checked by
    // SubscriptionCalendar (renewal/), which names the key and the value.
    QString subscriptionDeadline;
    QString sourceFile; // where the values came from; empty when no file was found

    // A value in the file that cannot be used; the default stands in its place.
    struct Invalid {
        QString key;    // "Serials/GraceDaysOther"
        QString value;  // as written
        QString wanted; // what the key takes: "a number of days from 0 to 366"
        QString wantedChinese;
        QString message() const;        // English, with the key and the value
        QString chineseMessage() const; // for the window
    };
    std::vector<Invalid> invalid;

    // The command line refuses to run on an invalid value (load() throws
    // SettingsError with Reason::InvalidValue, naming key and value); the
    // window reads on with the defaults and says so once.
    static void setRefuseInvalid(bool refuse);

    // The text of `key` in `section` as the file holds it: all after the
    // first '=' of the key's line, nothing taken as a comment, no blanks
    // trimmed, no quoting, list or escape rules; a line end's CR dropped.
    // Empty when the key is not there (the last line of it counts).
    static std::optional<QByteArray> rawValue(const QByteArray& file, const QByteArray& section,
                                              const QByteArray& key);

    // Where vedosys.ini is looked for. A file named by VEDOSYS_CONFIG is the
    // only candidate and must exist; otherwise the first existing file of
    // beside the executable, the user's own, the system-wide one is read.
    struct Places {
        QString named; // VEDOSYS_CONFIG; empty when unset or set to ""
        QString besideExecutable;
        QString user;   // $XDG_CONFIG_HOME/vedosys/vedosys.ini
        QString system; // /etc/vedosys/vedosys.ini
        static Places standard();
    };

    // Both throw SettingsError when the named file is missing or a file found cannot be read.
    static Settings load();
    static Settings load(const Places& places);
    static QString locate(const Places& places); // empty when no file exists
};

// The settings file could not be used. The message is English, for the
// command line; the window builds its own text from reason() and path().
class SettingsError : public AppError {
public:
    enum class Reason { NamedFileMissing, Unreadable, InvalidValue };
    SettingsError(Reason reason, const QString& path);
    // Reason::InvalidValue: the file's values that cannot be used.
    SettingsError(const QString& path, const std::vector<Settings::Invalid>& invalid);
    Reason reason() const { return m_reason; }
    QString path() const { return m_path; }

private:
    Reason m_reason;
    QString m_path;
};
