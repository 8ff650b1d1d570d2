#pragma once

class QApplication;
class QString;
class QTranslator;

// Process-wide set-up done once before any window: Chinese font substitutes,
// Qt's own texts in Chinese, the application's title.
namespace AppSetup {

void registerFontSubstitutes();
void loadChineseTranslations(QApplication& app, QTranslator& translator);
// Makes `title` the caption of the program's error boxes. It is deliberately
// not the application's display name: on X11 Qt appends that to the caption
// of every window and message box ("提示 — 报刊订阅系统").
void setProductTitle(const QString& title);

} // namespace AppSetup
