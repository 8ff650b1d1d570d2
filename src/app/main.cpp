#include "app/AfterFirstPaint.h"
#include "app/AppSetup.h"
#include "app/BenchExitAfterPaint.h"
#include "app/CustomerDialog.h"
#include "app/DatabaseOpening.h"
#include "app/DeferredIconStyle.h"
#include "app/FirstRunDialog.h"
#include "app/MainWindow.h"
#include "app/OrderDialog.h"
#include "common/CoreDumps.h"
#include "common/DatabaseFolder.h"
#include "common/LocalPath.h"
#include "common/Settings.h"
#include "controls/HintController.h"
#include "controls/Prompter.h"
#include "store/Database.h"
#include "store/DatabaseInstall.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QTranslator>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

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
    AppSetup::applyWindowIcon();
    Prompter::instance().message(nullptr, QStringLiteral("出错提示"), text,
                                 Prompter::Icon::Warning);
}

// What the window needs from outside: the settings, the database folder made
// the current directory, and the database being keyed on a worker. None of it
// needs the application object, so it is done before that is created when
// the command line allows: keying costs tens of milliseconds of CPU that then
// overlap the loading of Qt's platform plugin.
struct Start {
    Settings settings;
    QString failure;       // the start-up message to show; empty when all is well
    bool firstRun = false; // the folder holds no vedosys.gdb at all
    std::unique_ptr<DatabaseOpening> opening;
};

Start prepareStart(const AppSetup::CommandLine& line)
{
    Start start;
    try {
        start.settings = Settings::load();
    } catch (const SettingsError& e) {
        start.failure = AppSetup::settingsFailureText(e);
        return start;
    }
    // The main window looks for the database in the current directory; a
    // folder from the command line or the settings becomes it.
    // The folder's name may hold bytes that are not UTF-8: it goes to the
    // system as given (LocalPath), never through Qt's lossy file names.
    const DatabaseFolder folder = DatabaseFolder::resolve(
        line.folder, start.settings.databaseFolder, QDir::homePath(), LocalPath::currentPath());
    if (!folder.ok()) {
        start.failure = AppSetup::folderFailureText(folder);
        return start;
    }
    if (!LocalPath::setCurrent(folder.path)) {
        start.failure =
            AppSetup::folderFailureText({folder.path, DatabaseFolder::Problem::ArgumentMissing});
        return start;
    }
    // No file at all: the first-run dialog offers one. A file that is there
    // but does not open keeps the start-up message.
    if (DatabaseInstall::isMissingIn(folder.path)) {
        start.firstRun = true;
        return start;
    }
    // The window takes this connection over at its first show
    // (MainWindow::openDatabase).
    start.opening = std::make_unique<DatabaseOpening>(Database::pathIn(LocalPath::currentPath()),
                                                      start.settings.databasePassword);
    return start;
}

} // namespace

int main(int argc, char* argv[])
{
    // First, before the settings (and the password) are read.
    CoreDumps::disable();
    // A file size limit fails the write (EFBIG) instead of killing us: the
    // writers report it and remove their temporary file.
    std::signal(SIGXFSZ, SIG_IGN);
    // Before QApplication, which needs a display: help and version need none.
    AppSetup::CommandLine line =
        AppSetup::parseCommandLine(LocalPath::arguments(argc, argv), false);
    if (const int rc = answerCommandLine(line); rc >= 0)
        return rc;

    // A line with Qt's own options is only complete once QApplication has
    // taken them out; the start is then prepared after it.
    const bool startNow = line.what == AppSetup::CommandLine::What::Run;
    Start start;
    if (startNow) {
        // As QApplication will: it sets the locale again, to the same, while
        // the worker is keying the database.
        std::setlocale(LC_ALL, "");
        start = prepareStart(line);
    }

    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vedosys.Vedosys"));
    // Before the first widget: the menu bar's overflow icon is read when first drawn.
    DeferredIconStyle::install();
    if (!startNow) {
        // QApplication has taken its options out of argv; what is left is
        // read as bytes, like the line without them (LocalPath).
        line = AppSetup::parseCommandLine(LocalPath::arguments(argc, argv), true);
        if (const int rc = answerCommandLine(line); rc >= 0)
            return rc;
        start = prepareStart(line);
    }
    const Settings& settings = start.settings;
    // Captions stay exactly as given: a display name would be appended to each.
    AppSetup::setProductTitle(settings.productTitle);
    AppSetup::registerFontSubstitutes();
    AppSetup::applyScreenFont();
    QTranslator translator;
    AppSetup::loadChineseTranslations(app, translator);
    if (!start.failure.isEmpty()) {
        showStartupFailure(start.failure);
        return 1;
    }
    if (start.firstRun) {
        AppSetup::applyWindowIcon();
        if (!FirstRunDialog::offer(QDir::currentPath(), settings.databasePassword))
            return 0;
        start.opening = std::make_unique<DatabaseOpening>(Database::pathIn(QDir::currentPath()),
                                                          settings.databasePassword);
    }

    // The hint controller exists before any window, for every field to register with.
    HintController::create();
    int rc = 0;
    {
        // Created in this order and kept for the whole run.
        MainWindow main(settings);
        OrderDialog order(&main);
        CustomerDialog customer(&main);
        main.setDialogs(&order, &customer);
        main.setDatabaseOpening(std::move(start.opening));
        QObject::connect(&main, &MainWindow::databaseFailed, &app,
                         [] { QCoreApplication::exit(1); });
        BenchExitAfterPaint::installIfRequested(&main,
                                                [&main] { return main.database().isOpen(); });
        const int paintThreads = AppSetup::narrowPaintThreads();
        AfterFirstPaint::run(&main, [paintThreads] {
            AppSetup::applyWindowIcon();
            AppSetup::restorePaintThreads(paintThreads);
        });
        main.showMaximized();
        rc = app.exec();
    }
    HintController::destroy();
    return rc;
}
