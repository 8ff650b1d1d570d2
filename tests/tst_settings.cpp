#include "common/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>
#include <unistd.h>

// The lookup order of vedosys.ini over real files in a temporary folder.
class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString place(const QString& name) const
    {
        return QDir(m_dir.path()).filePath(name + QStringLiteral(".ini"));
    }

    // Each file carries its own name as the password, so the test sees which was read.
    void write(const QString& name, const QByteArray& extra = {})
    {
        // The extra text follows the Password line directly, so keys at its start still belong to
        // [Database] until it opens another section. The file is closed on return, before load
        // reads it.
        QFile f(place(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Database]\nPassword=" + name.toUtf8() + "\n" + extra);
    }

    // An empty name leaves the named place empty, which stands for an unset VEDOSYS_CONFIG. The
    // other three paths are filled in whether or not their files exist.
    Settings::Places places(const QString& named) const
    {
        Settings::Places p;
        p.named = named.isEmpty() ? QString() : place(named);
        p.besideExecutable = place(QStringLiteral("beside"));
        p.user = place(QStringLiteral("user"));
        p.system = place(QStringLiteral("system"));
        return p;
    }

private Q_SLOTS:
    void init()
    {
        // Lists files only; a test that makes a folder has to remove it itself.
        for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(QDir(m_dir.path()).filePath(f));
    }

    void load_existingFiles_firstInOrderWins_data()
    {
        QTest::addColumn<QString>("named");       // VEDOSYS_CONFIG, "" when unset
        QTest::addColumn<QStringList>("present"); // files that exist
        QTest::addColumn<QString>("expected");    // whose values are read; "" none
        // Listed in the order of precedence; the rows below take names away from the front, so
        // that the next place has to win.
        const QStringList all{"named", "beside", "user", "system"};
        QTest::newRow("named file first") << "named" << all << "named";
        QTest::newRow("beside the executable") << "" << all << "beside";
        QTest::newRow("user's own file") << "" << QStringList{"user", "system"} << "user";
        QTest::newRow("system file last") << "" << QStringList{"system"} << "system";
        QTest::newRow("named file, nothing else") << "named" << QStringList{"named"} << "named";
        // Finding no file is not an error as long as none was named: the password and the source
        // path are then empty.
        QTest::newRow("no file at all") << "" << QStringList{} << "";
    }
    void load_existingFiles_firstInOrderWins()
    {
        QFETCH(QString, named);
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        for (const QString& name : present)
            write(name);
        const Settings s = Settings::load(places(named));
        // The password is the file's own short name, so comparing it shows which file was read.
        QCOMPARE(s.databasePassword, expected);
        QCOMPARE(s.sourceFile, expected.isEmpty() ? QString() : place(expected));
    }

    void load_namedFileMissing_failsInsteadOfFallingBack_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::newRow("no such file") << false;
        QTest::newRow("a folder") << true;
    }
    void load_namedFileMissing_failsInsteadOfFallingBack()
    {
        QFETCH(bool, directory);
        // These two files would satisfy a fallback, so the exception proves that load does not
        // move on to them once a file is named.
        write(QStringLiteral("beside"));
        write(QStringLiteral("system"));
        // A folder at the named path exists but is no file, and must be refused for the same
        // reason as a missing one.
        if (directory)
            QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("named.ini")));
        // Caught by hand instead of by macro, because the reason, the path and the message are
        // checked as well.
        try {
            Settings::load(places(QStringLiteral("named")));
            QFAIL("a missing VEDOSYS_CONFIG file was accepted");
        } catch (const SettingsError& e) {
            QCOMPARE(e.reason(), SettingsError::Reason::NamedFileMissing);
            QCOMPARE(e.path(), place(QStringLiteral("named")));
            QVERIFY2(e.message().contains(QStringLiteral("VEDOSYS_CONFIG")),
                     qPrintable(e.message()));
        }
        if (directory)
            QDir(m_dir.path()).rmdir(QStringLiteral("named.ini"));
    }

    void load_databaseFolderKey_readAlongsideOthers()
    {
        // Folder comes before the [Product] line and so falls under [Database]. The tilde is
        // expected back as written, not expanded.
        write(QStringLiteral("user"), "Folder=~/报刊\n[Product]\nTitle=报刊订阅系统\n");
        const Settings s = Settings::load(places(QString()));
        QCOMPARE(s.databaseFolder, QStringLiteral("~/报刊"));
        QCOMPARE(s.productTitle, QStringLiteral("报刊订阅系统"));
    }

    void load_graceDays_readOrDefault_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("frequent");
        QTest::addColumn<int>("other");
        // Without the keys the values are 7 and 15 days.
        QTest::newRow("absent") << QByteArray() << 7 << 15;
        QTest::newRow("set") << QByteArray("[Serials]\nGraceDaysFrequent=3\nGraceDaysOther=20\n")
                             << 3 << 20;
        // Text that is no number and the value 400 are both replaced by the defaults instead of
        // raising an error.
        QTest::newRow("not numbers or out of range")
            << QByteArray("[Serials]\nGraceDaysFrequent=abc\nGraceDaysOther=400\n") << 7 << 15;
        // Only one key is given: -1 falls back to 7, and the absent one gives 15.
        QTest::newRow("negative") << QByteArray("[Serials]\nGraceDaysFrequent=-1\n") << 7 << 15;
    }
    void load_graceDays_readOrDefault()
    {
        QFETCH(QByteArray, section);
        QFETCH(int, frequent);
        QFETCH(int, other);
        write(QStringLiteral("named"), section);
        const Settings s = Settings::load(places(QStringLiteral("named")));
        QCOMPARE(s.graceDaysFrequent, frequent);
        QCOMPARE(s.graceDaysOther, other);
    }

    // The password is the key's text exactly as written; only a value in
    // double quotes (as QSettings writes one) is read by the INI rules.
    void load_password_takenAsWritten_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("password");
        const QByteArray db = "[Database]\n";
        QTest::newRow("semicolon") << db + "Password=ab;cd\n"
                                   << "ab;cd";
        QTest::newRow("hash") << db + "Password=#ab\n"
                              << "#ab";
        QTest::newRow("comma") << db + "Password=a,b\n"
                               << "a,b";
        QTest::newRow("blanks at the ends") << db + "Password= ab \n"
                                            << " ab ";
        QTest::newRow("backslashes") << db + "Password=a\\\\b\n"
                                     << "a\\\\b";
        QTest::newRow("equals sign") << db + "Password=a=b\n"
                                     << "a=b";
        QTest::newRow("at sign") << db + "Password=@ab\n"
                                 << "@ab";
        QTest::newRow("Chinese") << db + "Password=密码\n"
                                 << "密码";
        QTest::newRow("CRLF line end") << db + "Password=ab\r\nFolder=\r\n"
                                       << "ab";
        QTest::newRow("last line without end") << db + "Password=ab;"
                                               << "ab;";
        QTest::newRow("blank around the key") << db + "  Password =ab\n"
                                              << "ab";
        QTest::newRow("quoted, the INI way") << db + "Password=\"ab;cd\"\n"
                                             << "ab;cd";
        QTest::newRow("empty") << db + "Password=\n"
                               << "";
        QTest::newRow("absent") << db + "Folder=x\n"
                                << "";
        QTest::newRow("in another section") << QByteArray("[Site]\nPassword=x\n") << "";
        QTest::newRow("commented out") << db + ";Password=x\n"
                                       << "";
        QTest::newRow("the last one counts") << db + "Password=a\nPassword=b\n"
                                             << "b";
    }
    void load_password_takenAsWritten()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, password);
        // A file per case: QSettings keeps what it read of a path for a while.
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        QFile f(place(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        QCOMPARE(Settings::load(places(name)).databasePassword, password);
    }

    // What QSettings writes in quotes reads back the same.
    void load_password_quotedByQSettings_readsBackTheSame_data()
    {
        QTest::addColumn<QString>("password");
        for (const char* p : {"ab;cd", "a,b", " lead", "trail ", "x=y", "plain", "中文密码"})
            QTest::newRow(p) << QString::fromUtf8(p);
    }
    void load_password_quotedByQSettings_readsBackTheSame()
    {
        QFETCH(QString, password);
        {
            QSettings ini(place(QStringLiteral("named")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Database/Password"), password);
        }
        QCOMPARE(Settings::load(places(QStringLiteral("named"))).databasePassword, password);
    }

    void load_graceDaysInvalid_namedWithKeyAndValue_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("value");
        QTest::newRow("negative") << QByteArray("GraceDaysOther=-5") << "-5";
        QTest::newRow("too many") << QByteArray("GraceDaysOther=100000") << "100000";
        QTest::newRow("not a number") << QByteArray("GraceDaysOther=abc") << "abc";
        QTest::newRow("a list") << QByteArray("GraceDaysOther=1,2") << "1,2";
        QTest::newRow("a fraction") << QByteArray("GraceDaysOther=1.5") << "1.5";
    }
    void load_graceDaysInvalid_namedWithKeyAndValue()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, value);
        // A file per case: QSettings keeps what it read of a path for a while.
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        write(name, "[Serials]\n" + line + "\nGraceDaysFrequent=3\n");
        // The window's reading: the default in place, the value named.
        const Settings s = Settings::load(places(name));
        QCOMPARE(s.graceDaysOther, 15);
        QCOMPARE(s.graceDaysFrequent, 3);
        QCOMPARE(int(s.invalid.size()), 1);
        QCOMPARE(s.invalid.front().key, QStringLiteral("Serials/GraceDaysOther"));
        QCOMPARE(s.invalid.front().value, value);
        QVERIFY(s.invalid.front().chineseMessage().contains(value));
        // The command line's: refused, with the key and the value.
        Settings::setRefuseInvalid(true);
        try {
            Settings::load(places(name));
            Settings::setRefuseInvalid(false);
            QFAIL("an invalid value was taken");
        } catch (const SettingsError& e) {
            Settings::setRefuseInvalid(false);
            QCOMPARE(e.reason(), SettingsError::Reason::InvalidValue);
            QVERIFY2(e.message().contains(
                         QStringLiteral("Serials/GraceDaysOther is '%1', not a number of days "
                                        "from 0 to 366")
                             .arg(value)),
                     qPrintable(e.message()));
            QVERIFY(e.message().contains(place(name)));
        }
    }

    void load_unreadableFile_fails()
    {
        // Permission bits do not keep root from reading, so the test would prove nothing there.
        if (geteuid() == 0)
            QSKIP("root reads any file");
        write(QStringLiteral("beside"));
        // The file still exists but cannot be read, and load must throw instead of treating it as
        // absent. init can delete it later, since removal depends on the folder's permissions.
        QFile(place(QStringLiteral("beside"))).setPermissions(QFileDevice::WriteOwner);
        QVERIFY_THROWS_EXCEPTION(SettingsError, Settings::load(places(QString())));
    }

    void standardPlaces_userFileUnderXdgConfigHome()
    {
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        // Has to be set before standard() is called, so that the user path is built from the
        // temporary folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
        const Settings::Places p = Settings::Places::standard();
        qputenv("XDG_CONFIG_HOME", old);
        QCOMPARE(p.user, m_dir.path() + QStringLiteral("/vedosys/vedosys.ini"));
        QCOMPARE(p.system, QStringLiteral("/etc/vedosys/vedosys.ini"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
