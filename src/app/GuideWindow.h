#pragma once

#include <QWidget>

class QTextBrowser;

// The user guide: the Markdown file installed with the program, shown with
// its pictures (found relative to the guide) in a window of its own beside
// the main window. One guide window at a time; asking again raises it.
class GuideWindow : public QWidget {
    Q_OBJECT
public:
    // `guidePath` empty or missing: the window is not made and a message says
    // so. Returns the window shown, or null.
    static GuideWindow* open(QWidget* parent, const QString& guidePath);

    QTextBrowser* browser() const { return m_browser; }
    QString guidePath() const { return m_path; }

private:
    GuideWindow(QWidget* parent, const QString& guidePath);

    QTextBrowser* m_browser;
    QString m_path;
};
