#include "app/AppSetup.h"
#include "app/BenchExitAfterPaint.h"
#include "app/CustomerDialog.h"
#include "app/MainWindow.h"
#include "app/OrderDialog.h"
#include "common/Settings.h"
#include "controls/HintController.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const Settings settings = Settings::load();
    QApplication::setApplicationDisplayName(settings.productTitle);
    AppSetup::registerFontSubstitutes();
    QTranslator translator;
    AppSetup::loadChineseTranslations(app, translator);

    // The hint controller exists before any window, for every field to register with.
    HintController::create();
    int rc = 0;
    {
        // Created in this order and kept for the whole run.
        MainWindow main(settings);
        OrderDialog order(&main);
        CustomerDialog customer(&main);
        main.setDialogs(&order, &customer);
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
