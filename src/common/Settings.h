#pragma once

#include "common/AppError.h"

#include <QString>

// Installation settings from vedosys.ini. The password is handed to the store
// only; nothing prints or logs it.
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
    QString sourceFile; // where the values came from; empty when no file was found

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
    enum class Reason { NamedFileMissing, Unreadable };
    SettingsError(Reason reason, const QString& path);
    Reason reason() const { return m_reason; }
    QString path() const { return m_path; }

private:
    Reason m_reason;
    QString m_path;
};
