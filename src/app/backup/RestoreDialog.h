#pragma once

#include <QDialog>
#include <QString>

class QTableWidget;

// Lists the automatic backups beside the database (date, time, command,
// size), newest first, with 恢复 for the selected one and 从文件… for any
// other file. chosenFile() is the file to restore once accepted.
class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(const QString& databasePath, QWidget* parent);
    QString chosenFile() const { return m_chosen; }
    QTableWidget* list() const { return m_list; }

    // The objectNames tests find the controls by.
    static QString listName() { return QStringLiteral("backupList"); }
    static QString restoreButtonName() { return QStringLiteral("restoreSelectedButton"); }
    static QString fromFileButtonName() { return QStringLiteral("restoreFromFileButton"); }

private:
    void acceptSelected();
    void chooseFile();

    QTableWidget* m_list = nullptr;
    QString m_chosen;
};
