#include "cli/CliLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace CliLanguage {

namespace {

bool installed = false;

} // namespace

void install()
{
    if (installed || QLocale::system().language() != QLocale::Chinese)
        return;
    // The translation is built into the program (translations/*.ts, lrelease).
    static QTranslator translator;
    if (!translator.load(QStringLiteral(":/i18n/vedosys-cli_zh_CN.qm")))
        return;
    QCoreApplication::installTranslator(&translator);
    installed = true;
    // Qt's words come with Qt (qt6-translations-l10n); without them they stay English.
    static QTranslator qtbase;
    if (qtbase.load(QStringLiteral("qtbase_zh_CN"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
}

bool chinese()
{
    return installed;
}

} // namespace CliLanguage
