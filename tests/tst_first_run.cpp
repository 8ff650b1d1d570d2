#include "app/FirstRunDialog.h"
#include "app/InstalledFiles.h"
#include "common/Settings.h"
#include "controls/Prompter.h"
#include "store/Database.h"
#include "store/DatabaseInstall.h"
#include "support/AltKeys.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// The first start without a database: the dialog says where the file will
// live, copies the chosen file or the demo database there, and refuses what it
// cannot use without leaving anything behind.
class TestFirstRun : public QObject {
    Q_OBJECT

    static int catalogueRows(const QString& folder, const QString& password)
    {
        // Opening the folder afresh makes the count come from the file on disk, not from anything
        // the dialog still holds.
        Database db;
        db.open(folder, password);
        db.catalogue(0).openTable(QStringLiteral("POST"));
        return db.catalogue(0).recordCount();
    }

    // Hidden names are included so that a leftover dot file would show up. A missing folder gives
    // the same empty list as an empty one.
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // Held by pointer so that init() can replace both; assigning a new QTemporaryDir destroys the
    // old one and removes its directory.
    std::unique_ptr<TestDatabase> given;
    std::unique_ptr<QTemporaryDir> home;
    // Just a path: nothing here creates the folder, and a test that needs it beforehand calls
    // mkpath itself. The Chinese name takes non-ASCII characters through the copying and opening.
    QString folder() const { return QDir(home->path()).filePath(QStringLiteral("报刊订阅")); }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // files of the one before.
    void init()
    {
        Prompter::instance().setScripted(true);
        // The Prompter instance outlives a test, so messages of an earlier one would spoil the
        // checks on the size of shown.
        Prompter::instance().clearRecord();
        given = std::make_unique<TestDatabase>();
        // Two rows are the mark of this database: later tests recognise a copy of it by a count of
        // 2.
        given->build({QStringLiteral("1-1,人民日报,北京,综合,每日,1,30,360,,日刊,报纸,CN 11-0065"),
                      QStringLiteral("82-421,读者,兰州,文学,月,5,10,120,,半月刊,期刊,CN 62-1118")});
        home = std::make_unique<QTemporaryDir>();
    }

    void dialog_shown_namesTheFileToBackUp()
    {
        FirstRunDialog dialog(folder(), TestDatabase::password(), given->dbPath());
        const auto* text = dialog.findChild<QLabel*>(QStringLiteral("firstRunText"));
        QVERIFY(text);
        QVERIFY(text->text().contains(
            QDir::toNativeSeparators(QDir(folder()).filePath(QStringLiteral("vedosys.gdb")))));
        QVERIFY(text->text().contains(QStringLiteral("备份")));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("openGivenButton"))->text(),
                 QStringLiteral("打开单位发放的数据库文件(&O)…"));
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("useDemoButton"))->isEnabled());
        QCOMPARE(altKeyProblems(dialog).join(QStringLiteral("; ")), QString());
    }

    void dialog_way_copiesIntoFolderAndAccepts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("demo database") << "useDemoButton";
        QTest::newRow("file given by the unit") << "openGivenButton";
    }
    void dialog_way_copiesIntoFolderAndAccepts()
    {
        QFETCH(QString, button);
        FirstRunDialog dialog(folder(), TestDatabase::password(), given->dbPath());
        int asked = 0;
        // Takes the place of the file dialog and counts its calls. It returns the same file that
        // serves as the demo, so both rows can expect the same folder contents.
        dialog.setFileChooser([&](QWidget*) {
            ++asked;
            return given->dbPath();
        });
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(asked, button == QLatin1String("openGivenButton") ? 1 : 0);
        QVERIFY(Prompter::instance().shown.isEmpty());
        QVERIFY(QFileInfo::exists(given->dbPath())); // the original stays
        QCOMPARE(entries(folder()), QStringList{QStringLiteral("vedosys.gdb")});
        QCOMPARE(catalogueRows(folder(), TestDatabase::password()), 2);
    }

    // An empty message means that nothing may be shown: cancelling is no error, while the other
    // two rows must explain themselves.
    void dialog_unusableChoice_messageStaysOpenNothingWritten_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("cancelled") << ""
                                   << "";
        QTest::newRow("a FIFO") << "fifo"
                                << "不是普通文件";
        QTest::newRow("another password") << "other"
                                          << "不能用设置的密码打开";
    }
    void dialog_unusableChoice_messageStaysOpenNothingWritten()
    {
        QFETCH(QString, choice);
        QFETCH(QString, message);
        QTemporaryDir work;
        QString chosen;
        QString password = TestDatabase::password();
        // Opening a FIFO for reading normally blocks until a writer appears, so the dialog has to
        // refuse it by its file type; waiting for data would hang the test.
        if (choice == QLatin1String("fifo")) {
            chosen = QDir(work.path()).filePath(QStringLiteral("pipe.gdb"));
            QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
        } else if (choice == QLatin1String("other")) {
            // The file itself is sound here; it is the password given to the dialog that does not
            // fit it.
            chosen = given->dbPath();
            password = QStringLiteral("Zq9-not-this-one");
        }
        FirstRunDialog dialog(folder(), password, given->dbPath());
        dialog.setFileChooser([&](QWidget*) { return chosen; });
        dialog.show();
        // Space presses the button from the keyboard, where the copying test uses the mouse.
        QTest::keyClick(dialog.findChild<QPushButton*>(QStringLiteral("openGivenButton")),
                        Qt::Key_Space);
        // Visibility has to be checked as well, because result() is Rejected both for a dialog
        // still open and for one that was dismissed.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected)); // not closed
        if (message.isEmpty()) {
            QVERIFY(Prompter::instance().shown.isEmpty());
        } else {
            QCOMPARE(Prompter::instance().shown.size(), 1);
            QVERIFY2(Prompter::instance().shown[0].text.contains(message),
                     qPrintable(Prompter::instance().shown[0].text));
        }
        QCOMPARE(entries(folder()), QStringList());
    }

    // The folder already holds the database with two rows and the dialog is offered one with a
    // single row. A count of 2 at the end shows that the first was not replaced.
    void dialog_existingDatabase_keptAndOpenedAsIs()
    {
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(QFile::copy(given->dbPath(), DatabaseInstall::targetIn(folder())));
        TestDatabase other;
        other.build({QStringLiteral("9,其他,京,文,月,5,1,12,,月刊,期刊,CN 1")});
        FirstRunDialog dialog(folder(), TestDatabase::password(), other.dbPath());
        dialog.show();
        dialog.useDemo();
        QCOMPARE(Prompter::instance().shown.size(), 1);
        QVERIFY(Prompter::instance().shown[0].text.contains(QStringLiteral("不会被覆盖")));
        QCOMPARE(catalogueRows(folder(), TestDatabase::password()), 2); // still the first one
    }

    // An empty demo path must disable the demo button. Quitting must not even create the folder,
    // which is why its existence is checked and not just its entries.
    void dialog_noDemo_demoButtonOff_quitRejects()
    {
        FirstRunDialog dialog(folder(), TestDatabase::password(), QString());
        dialog.show();
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("useDemoButton"))->isEnabled());
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("quitButton")),
                          Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFileInfo::exists(folder()));
    }

    // Lays out bin and share/vedosys side by side under a temporary prefix. Both lookups must give
    // an empty string until the files exist, and their paths afterwards.
    void installedFiles_installedProgram_looksUnderShareOnly()
    {
        QTemporaryDir prefix;
        const QString bin = QDir(prefix.path()).filePath(QStringLiteral("bin"));
        const QString share = QDir(prefix.path()).filePath(QStringLiteral("share/vedosys"));
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(share + QStringLiteral("/guide")));
        QCOMPARE(InstalledFiles::demoDatabase(bin), QString());
        QCOMPARE(InstalledFiles::userGuide(bin), QString());
        QVERIFY(QFile::copy(given->dbPath(), share + QStringLiteral("/vedosys.gdb")));
        // The guide stays empty, as the lookup is expected to accept a file of zero length.
        QFile guide(share + QStringLiteral("/guide/user-guide.md"));
        QVERIFY(guide.open(QIODevice::WriteOnly));
        guide.close();
        QCOMPARE(InstalledFiles::demoDatabase(bin), share + QStringLiteral("/vedosys.gdb"));
        QCOMPARE(InstalledFiles::userGuide(bin), share + QStringLiteral("/guide/user-guide.md"));
        // Nothing of the machine the program was built on.
        QCOMPARE(InstalledFiles::demoDatabaseCandidates(bin).size(), 1);
        QCOMPARE(InstalledFiles::userGuideCandidates(bin).size(), 1);
    }

    void installedFiles_buildFolder_demoOpensWithConfiguredPassword()
    {
        // The tests run from the build's program folder: the demo database the
        // build makes for the package is offered, and it opens with the
        // password of the settings that come with the program.
        const QString demo = InstalledFiles::demoDatabase(QCoreApplication::applicationDirPath());
        // If nothing is found, the failure text lists the candidate paths that were tried.
        QVERIFY2(!demo.isEmpty(), qPrintable(InstalledFiles::demoDatabaseCandidates(
                                                 QCoreApplication::applicationDirPath())
                                                 .join(QLatin1Char(' '))));
        QVERIFY(InstalledFiles::userGuide(QCoreApplication::applicationDirPath())
                    .endsWith(QStringLiteral("docs/guide/user-guide.md")));
        const Settings settings = Settings::load();
        FirstRunDialog dialog(folder(), settings.databasePassword, demo);
        dialog.show();
        dialog.useDemo();
        QVERIFY(Prompter::instance().shown.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The test does not build this demo database, so it asks for some rows and not for a fixed
        // number.
        QVERIFY(catalogueRows(folder(), settings.databasePassword) > 0);
    }
};

// QTEST_MAIN sets up the application object that the widgets need before they can be created.
QTEST_MAIN(TestFirstRun)
#include "tst_first_run.moc"
