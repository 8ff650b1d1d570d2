#pragma once

#include <QString>
#include <QStringList>
#include <exception>

class QApplication;
class QString;
class QTranslator;
struct DatabaseFolder;
class SettingsError;

// Process-wide set-up done once before any window: the command line, Chinese
// font substitutes, Qt's own texts in Chinese, the application's title, and
// the texts of the start-up failures.
namespace AppSetup {

// What `vedosys [options] [FOLDER]` asks for. Parsed before the application
// object exists, so that --help and --version work without a display.
struct CommandLine {
    enum class What { Run, Help, Version, UsageError, AfterQt } what = What::Run;
    QString folder;  // FOLDER, empty when not given
    QString message; // the error of UsageError
};
// `args` include the program name first. Qt's own options (-platform, -style
// ...) are only known once QApplication has taken them out: a line holding
// one answers AfterQt, and is parsed again from QApplication::arguments().
CommandLine parseCommandLine(const QStringList& args, bool qtOptionsRemoved);
QString helpText();
QString versionText();

// Gives the application, and every window made from then on, the program's
// icon. Reading the PNG first looks up Qt's image format plugins, a few
// milliseconds the first screen does not need: main() calls this after the
// first paint, and before any message box shown earlier. Safe to call again.
void applyWindowIcon();

// Qt's raster engine spreads every fill taller than about a hundred lines over
// the global thread pool, which on a machine of many cores wakes up to eight
// threads for each of the many fills of a maximized window's first paint:
// the waking cost more CPU than the filling. narrowPaintThreads() lets the
// first screen be drawn with two of them (as fast on the clock) and returns the
// pool's size, which restorePaintThreads() gives back after the first paint.
int narrowPaintThreads();
void restorePaintThreads(int size);

void registerFontSubstitutes();
// Makes the screen font (ScreenFont::song(12), 宋体 12 pixels) the program's
// default, so every widget uses it from its creation on, including the ones
// created before they are put in the window.
void applyScreenFont();
void loadChineseTranslations(QApplication& app, QTranslator& translator);
// Makes `title` the caption of the program's error boxes. It is deliberately
// not the application's display name: on X11 Qt appends that to the caption
// of every window and message box ("提示 — 报刊订阅系统").
void setProductTitle(const QString& title);

// The start-up message box texts (caption "出错提示"). The first line is
// always the same; the second says what the user can do about it.
QString settingsFailureText(const SettingsError& error);
QString folderFailureText(const DatabaseFolder& folder);
QString databaseFailureText(const QString& folder, const std::exception& error);

} // namespace AppSetup
