#pragma once

#include <QString>

// Installation settings from vedosys.ini. The file is looked for in the path
// named by VEDOSYS_CONFIG, then beside the executable, then in /etc/vedosys.
// The password is handed to the store only; nothing prints or logs it.
struct Settings {
    QString databasePassword;
    QString siteAddress;
    QString productTitle;
    QString sourceFile; // where the values came from; empty when no file was found

    static Settings load();
    static QString locate();
};
