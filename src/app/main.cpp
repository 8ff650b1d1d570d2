#include "app/AppSetup.h"
#include "app/TfKh.h"
#include "app/TfMain.h"
#include "app/TfOrder.h"
#include "common/Settings.h"
#include "controls/THintController.h"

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
    THintController::create();
    int rc = 0;
    {
        // Created in this order and kept for the whole run.
        TfMain main(settings);
        TfOrder order(&main);
        TfKh customer(&main);
        main.setDialogs(&order, &customer);
        QObject::connect(&main, &TfMain::databaseFailed, &app, [] { QCoreApplication::exit(1); });
        main.showMaximized();
        rc = app.exec();
    }
    THintController::destroy();
    return rc;
}
