#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every message box, question and save dialog of the program goes through
// here. In scripted mode (tests) nothing is shown: messages are recorded and
// questions and file names are answered from queues filled in advance, so no
// test ever blocks on a modal window.
class Prompter {
public:
    enum class Icon { None, Information, Warning, Critical, Question };

    struct Shown {
        QString caption;
        QString text;
        Icon icon = Icon::None;
        QString detail; // the box's detailed text, e.g. the engine's own words
    };

    struct SaveOptions {
        QString proposedName;    // file name without a folder
        QString defaultSuffix;   // e.g. "xls"
        QStringList nameFilters; // e.g. "xls (*.xls)"
    };

    static Prompter& instance();

    // Modal box with an OK button; a non-empty `detail` goes behind its
    // details button (the engine's or the system's own words, say).
    void message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                 const QString& detail = QString());
    // Modal box with OK and Cancel, Cancel the default. True only on OK.
    bool question(QWidget* parent, const QString& caption, const QString& text,
                  Icon icon = Icon::Question);
    // Save dialog that asks before overwriting. Empty when cancelled. With
    // several filters the default suffix follows the filter the user picks,
    // which `chosenFilter` receives.
    QString saveFileName(QWidget* parent, const SaveOptions& options,
                         QString* chosenFilter = nullptr);
    // Open dialog for one existing file. Empty when cancelled. Scripted, it
    // takes the next queued file name, as the save dialog does.
    QString openFileName(QWidget* parent, const QString& caption, const QStringList& nameFilters);

    // The application's default error box: the product title as caption, an
    // error icon, the error's text. Runs `command` and shows any exception it
    // raises; the program goes on. Returns false when an error was shown. An
    // AppError shows its shownText() (in Chinese where its cause is known) and
    // its detail().
    bool guard(QWidget* parent, const std::function<void()>& command);
    void showError(QWidget* parent, const QString& text, const QString& detail = QString());
    // The product title for those boxes. Kept here rather than as the
    // application's display name, which the platform would append to every
    // window's caption. Unset, the application's display name stands in.
    void setProductTitle(const QString& title) { m_productTitle = title; }
    QString productTitle() const;

    // --- test seam ---
    void setScripted(bool scripted);
    bool isScripted() const { return m_scripted; }
    void queueAnswer(bool ok) { m_answers.append(ok); }
    // `filter` empty: the dialog's first filter is the chosen one.
    void queueFileName(const QString& path, const QString& filter = QString())
    {
        m_fileNames.append(path);
        m_filters.append(filter);
    }
    // Runs before a scripted message or question is recorded; lets a test act
    // while the "box" is up (e.g. check where the focus is).
    std::function<void(const Shown&)> onShown;
    QList<Shown> shown;             // messages and questions, in order
    QList<SaveOptions> saveDialogs; // save dialogs asked for, in order
    void clearRecord();

private:
    bool m_scripted = false;
    QString m_productTitle;
    QList<bool> m_answers;
    QStringList m_fileNames;
    QStringList m_filters;
};
