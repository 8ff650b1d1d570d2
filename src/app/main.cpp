#include "app/AppSetup.h"
#include "app/BenchExitAfterPaint.h"
#include "app/CustomerDialog.h"
#include "app/DatabaseOpening.h"
#include "app/MainWindow.h"
#include "app/OrderDialog.h"
#include "common/CoreDumps.h"
#include "common/DatabaseFolder.h"
#include "common/Settings.h"
#include "controls/HintController.h"
#include "controls/Prompter.h"
#include "store/Database.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTextStream>
#include <QTranslator>
#include <cstdio>
#include <memory>

namespace {

QStringList argumentList(int argc, char* argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// Answers --help, --version and a wrong line; -1 when the program should run.
int answerCommandLine(const AppSetup::CommandLine& line)
{
    switch (line.what) {
    case AppSetup::CommandLine::What::Help:
        QTextStream(stdout) << AppSetup::helpText();
        return 0;
    case AppSetup::CommandLine::What::Version:
        QTextStream(stdout) << AppSetup::versionText();
        return 0;
    case AppSetup::CommandLine::What::UsageError:
        QTextStream(stderr) << "vedosys: " << line.message
                            << "\nTry 'vedosys --help' for more information.\n";
        return 2;
    case AppSetup::CommandLine::What::Run:
    case AppSetup::CommandLine::What::AfterQt:
        break;
    }
    return -1;
}

void showStartupFailure(const QString& text)
{
    Prompter::instance().message(nullptr, QStringLiteral("出错提示"), text,
                                 Prompter::Icon::Warning);
}

} // namespace

int main(int argc, char* argv[])
{
    // First, before the settings (and the password) are read.
    CoreDumps::disable();
    // Before QApplication, which needs a display: help and version need none.
    AppSetup::CommandLine line = AppSetup::parseCommandLine(argumentList(argc, argv), false);
    if (const int rc = answerCommandLine(line); rc >= 0)
        return rc;

    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.vedosys.Vedosys.png")));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vedosys.Vedosys"));
    if (line.what == AppSetup::CommandLine::What::AfterQt) {
        line = AppSetup::parseCommandLine(QApplication::arguments(), true);
        if (const int rc = answerCommandLine(line); rc >= 0)
            return rc;
    }
    Settings settings;
    try {
        settings = Settings::load();
    } catch (const SettingsError& e) {
        showStartupFailure(AppSetup::settingsFailureText(e));
        return 1;
    }
    // Captions stay exactly as given: a display name would be appended to each.
    AppSetup::setProductTitle(settings.productTitle);
    AppSetup::registerFontSubstitutes();
    AppSetup::applyScreenFont();
    QTranslator translator;
    AppSetup::loadChineseTranslations(app, translator);

    // The main window looks for the database in the current directory, as it
    // always has; a folder from the command line or the settings becomes it.
    const DatabaseFolder folder = DatabaseFolder::resolve(line.folder, settings.databaseFolder,
                                                          QDir::homePath(), QDir::currentPath());
    if (!folder.ok()) {
        showStartupFailure(AppSetup::folderFailureText(folder));
        return 1;
    }
    if (!QDir::setCurrent(folder.path)) {
        showStartupFailure(
            AppSetup::folderFailureText({folder.path, DatabaseFolder::Problem::ArgumentMissing}));
        return 1;
    }

    // Keying the database costs tens of milliseconds of CPU; it runs on a
    // worker while the window is built. The window still opens the database
    // from its first show, as before, taking this connection over.
    auto opening = std::make_unique<DatabaseOpening>(Database::pathIn(QDir::currentPath()),
                                                     settings.databasePassword);

    // The hint controller exists before any window, for every field to register with.
    HintController::create();
    int rc = 0;
    {
        // Created in this order and kept for the whole run.
        MainWindow main(settings);
        OrderDialog order(&main);
        CustomerDialog customer(&main);
        main.setDialogs(&order, &customer);
        main.setDatabaseOpening(std::move(opening));
        QObject::connect(&main, &MainWindow::databaseFailed, &app,
                         [] { QCoreApplication::exit(1); });
        BenchExitAfterPaint::installIfRequested(&main,
                                                [&main] { return main.database().isOpen(); });
        main.showMaximized();
        rc = app.exec();
    }
    HintController::destroy();
    return rc;
}
