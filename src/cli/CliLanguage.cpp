#include "cli/CliLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace CliLanguage {

void install()
{
    if (QLocale::system().language() != QLocale::Chinese)
        return;
    // The translation is built into the program (translations/*.ts, lrelease).
    static QTranslator translator;
    if (translator.load(QStringLiteral(":/i18n/vedosys-cli_zh_CN.qm")))
        QCoreApplication::installTranslator(&translator);
}

} // namespace CliLanguage
