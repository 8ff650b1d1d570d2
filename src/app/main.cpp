#include "app/AppSetup.h"
#include "app/TfMain.h"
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
        TfMain main(settings);
        QObject::connect(&main, &TfMain::databaseFailed, &app, [] { QCoreApplication::exit(1); });
        main.showMaximized();
        rc = app.exec();
    }
    THintController::destroy();
    return rc;
}
