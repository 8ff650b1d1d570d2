#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// Shown when the database folder holds no vedosys.gdb at all: says where the
// database will live and that it is the one file to back up, and offers to
// copy in the file the user was given, to copy the demo database, or to quit.
// The copying is DatabaseInstall's; this only asks and tells.
class FirstRunDialog : public QDialog {
    Q_OBJECT
public:
    // `demoDatabase` empty: no demo database was found; its button is off.
    FirstRunDialog(const QString& folder, const QString& password, const QString& demoDatabase,
                   QWidget* parent = nullptr);

    // Asks the user for the file to copy in; empty when cancelled. A file
    // dialog unless a test sets another.
    using FileChooser = std::function<QString(QWidget* parent)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The two ways in; the dialog closes accepted once the file is in place.
    void openGivenFile();
    void useDemo();

    QString target() const { return m_target; }

    // The whole first start: the dialog over the installed demo database.
    // True when the folder now holds a database to open.
    static bool offer(const QString& folder, const QString& password);

private:
    void installFrom(const QString& source);

    QString m_folder;
    QString m_password;
    QString m_demo;
    QString m_target;
    FileChooser m_chooseFile;
};
