#include "app/backup/RestoreDialog.h"

#include "backup/Backups.h"
#include "controls/Prompter.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

RestoreDialog::RestoreDialog(const QString& databasePath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("restoreDialog"));
    setWindowTitle(QStringLiteral("恢复数据库"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("选择一个备份，用它替换当前的数据库（当前的数据库先备份到“%1”）：")
            .arg(QDir::toNativeSeparators(Backups::folderFor(databasePath))),
        this);
    label->setWordWrap(true);
    layout->addWidget(label);

    m_list = new QTableWidget(this);
    m_list->setObjectName(listName());
    m_list->setColumnCount(4);
    m_list->setHorizontalHeaderLabels({QStringLiteral("日期"), QStringLiteral("时间"),
                                       QStringLiteral("命令"), QStringLiteral("大小")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    const std::vector<Backups::Entry> entries = Backups::list(databasePath);
    m_list->setRowCount(int(entries.size()));
    int row = 0;
    const QLocale locale;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it, ++row) {
        const QString cells[] = {it->when.toString(QStringLiteral("yyyy-MM-dd")),
                                 it->when.toString(QStringLiteral("HH:mm:ss")),
                                 it->command == Backups::Command::byUser
                                     ? QStringLiteral("手动备份")
                                     : QStringLiteral("%1之前").arg(it->command),
                                 locale.formattedDataSize(it->size)};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setData(Qt::UserRole, it->path);
            m_list->setItem(row, column, item);
        }
    }
    if (!entries.empty())
        m_list->selectRow(0);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* restore =
        buttons->addButton(QStringLiteral("恢复(&R)"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(restoreButtonName());
    restore->setEnabled(!entries.empty());
    QPushButton* fromFile =
        buttons->addButton(QStringLiteral("从文件(&F)…"), QDialogButtonBox::ActionRole);
    fromFile->setObjectName(fromFileButtonName());
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(restore, &QPushButton::clicked, this, &RestoreDialog::acceptSelected);
    connect(fromFile, &QPushButton::clicked, this, &RestoreDialog::chooseFile);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &RestoreDialog::acceptSelected);
    resize(520, 360);
}

void RestoreDialog::acceptSelected()
{
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    m_chosen = selected.first()->data(Qt::UserRole).toString();
    accept();
}

void RestoreDialog::chooseFile()
{
    const QString file = Prompter::instance().openFileName(
        this, QStringLiteral("选择要恢复的数据库文件"),
        {QStringLiteral("数据库文件 (*.gdb)"), QStringLiteral("所有文件 (*)")});
    if (file.isEmpty())
        return;
    m_chosen = file;
    accept();
}
