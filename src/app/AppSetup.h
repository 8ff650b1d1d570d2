#pragma once

class QApplication;
class QTranslator;

// Process-wide set-up done once before any window: Chinese font substitutes,
// Qt's own texts in Chinese, the application's title.
namespace AppSetup {

void registerFontSubstitutes();
void loadChineseTranslations(QApplication& app, QTranslator& translator);

} // namespace AppSetup
