#pragma once

#include <QString>

// The language vedosys-cli speaks: Chinese when the user's locale is Chinese
// (LC_ALL, LC_MESSAGES or LANG, as QLocale::system() reads them), English
// otherwise. Only the words change; stored data and file formats never do.
namespace CliLanguage {

// Installs the Chinese translation into the running application when the
// locale asks for it. Needs a QCoreApplication.
// Also Qt's own words (QCommandLineParser's "Usage:", "Options:" and its
// errors) from qtbase's translation, where the system has it.
void install();

// Whether install() found the locale Chinese and the translation.
bool chinese();

// The program's own words are marked where they are written, as
//   QCoreApplication::translate("vedosys-cli", "dry run: %1 not changed")
// so that lupdate finds them; one context for the whole program.

} // namespace CliLanguage
