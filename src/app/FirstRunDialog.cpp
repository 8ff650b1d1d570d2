/*
 * Asks where the first database should come from and has DatabaseInstall copy it into the folder.
 * Both openGivenFile() and useDemo() end in installFrom(), which alone closes the dialog as
 * accepted. A failed copy is turned into a message by failureText() and, with one exception,
 * leaves the dialog open for another try. offer() wraps this in a modal run and reports whether
 * the dialog was accepted.
 */
#include "app/FirstRunDialog.h"

#include "app/InstalledFiles.h"
#include "controls/Prompter.h"
#include "store/DatabaseInstall.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives an empty string when the user cancels, which openGivenFile() relies on.
QString chooseWithDialog(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("选择单位发放的数据库文件"),
                                        QDir::homePath(),
                                        QStringLiteral("数据库文件 (*.gdb);;所有文件 (*)"));
}

// What the user reads when a file could not be put in place, by reason.
QString failureText(const DatabaseInstall::Error& e, const QString& source, const QString& target)
{
    using Reason = DatabaseInstall::Error::Reason;
    const QString from = QDir::toNativeSeparators(source);
    switch (e.reason()) {
    case Reason::SourceUnreadable:
        return QStringLiteral("温馨提示：不能读取文件“%1”。").arg(from);
    case Reason::SourceNotFile:
        return QStringLiteral("温馨提示：“%1”不是普通文件，不能作为数据库文件。").arg(from);
    case Reason::TargetExists:
        return QStringLiteral("温馨提示：文件夹里已经有数据库文件“%1”，它不会被覆盖。")
            .arg(QDir::toNativeSeparators(target));
    case Reason::FolderFailed:
        // The folder is taken from the target path, since that is what could not be created, not
        // the source.
        return QStringLiteral("温馨提示：不能建立文件夹“%1”。")
            .arg(QDir::toNativeSeparators(QFileInfo(target).path()));
    case Reason::CopyFailed:
        // The one listed case that passes on the error's own message, as the reason alone does not
        // say what went wrong in the copying.
        return QStringLiteral("温馨提示：不能复制数据库文件。\n%1").arg(e.message());
    case Reason::NotOpenable:
        return QStringLiteral("温馨提示：文件“%1”不能用设置的密码打开，或者不是本系统的数据库文件。"
                              "\n没有复制任何文件。")
            .arg(from);
    }
    // Reached for a reason the switch does not list, so the user still gets some text.
    return e.message();
}

} // namespace

// m_target is worked out once from the folder and serves the explanation and the error messages,
// while the installation itself is given m_folder.
FirstRunDialog::FirstRunDialog(const QString& folder, const QString& password,
                               const QString& demoDatabase, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_password(password), m_demo(demoDatabase),
      m_target(DatabaseInstall::targetIn(folder)), m_chooseFile(chooseWithDialog)
{
    setObjectName(QStringLiteral("FirstRunDialog"));
    setWindowTitle(QStringLiteral("第一次使用"));

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("firstRunText"));
    // Plain text keeps characters such as & or < in a folder's name from being read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setText(
        QStringLiteral("还没有数据库文件。报刊目录、订阅资料和客户资料都保存在一个数据库文件里，"
                       "它将放在：\n\n%1\n\n请备份这一个文件。\n\n"
                       "请选择数据库文件从哪里来：单位发放的数据库文件，或者先用示例数据库试一试。"
                       "所选的文件会被复制到上面的位置，原来的文件不动。")
            .arg(QDir::toNativeSeparators(m_target)));

    auto* openButton = new QPushButton(QStringLiteral("打开单位发放的数据库文件(&O)…"), this);
    openButton->setObjectName(QStringLiteral("openGivenButton"));
    // Enter chooses the given file, not the demo.
    openButton->setDefault(true);
    auto* demoButton = new QPushButton(QStringLiteral("使用示例数据库(&D)"), this);
    demoButton->setObjectName(QStringLiteral("useDemoButton"));
    if (m_demo.isEmpty()) {
        demoButton->setEnabled(false);
        demoButton->setToolTip(QStringLiteral("没有找到随程序安装的示例数据库"));
    } else {
        demoButton->setToolTip(QDir::toNativeSeparators(m_demo));
    }
    auto* quitButton = new QPushButton(QStringLiteral("退出(&Q)"), this);
    quitButton->setObjectName(QStringLiteral("quitButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addWidget(demoButton);
    buttons->addStretch(1);
    buttons->addWidget(quitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    connect(openButton, &QPushButton::clicked, this, &FirstRunDialog::openGivenFile);
    connect(demoButton, &QPushButton::clicked, this, &FirstRunDialog::useDemo);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FirstRunDialog::openGivenFile()
{
    // After a cancelled choice nothing is installed and this dialog stays open, so the demo or
    // quitting can still be chosen.
    const QString source = m_chooseFile(this);
    if (!source.isEmpty())
        installFrom(source);
}

void FirstRunDialog::useDemo()
{
    // The button is already disabled without a demo, but this method is public and can be called
    // directly.
    if (!m_demo.isEmpty())
        installFrom(m_demo);
}

void FirstRunDialog::installFrom(const QString& source)
{
    try {
        // Success is signalled by the absence of an exception: accept() at the end is reached when
        // install() returns normally.
        DatabaseInstall::install(source, m_folder, m_password);
    } catch (const DatabaseInstall::Error& e) {
        Prompter::instance().message(this, QStringLiteral("出错提示"),
                                     failureText(e, source, m_target), Prompter::Icon::Warning);
        // A database that appeared meanwhile is opened as any other.
        if (e.reason() == DatabaseInstall::Error::Reason::TargetExists)
            accept();
        // For the other reasons the dialog has not been accepted, so the user can pick a different
        // file.
        return;
    }
    accept();
}

bool FirstRunDialog::offer(const QString& folder, const QString& password)
{
    // Quitting or closing the window gives a result other than Accepted, and so false.
    FirstRunDialog dialog(folder, password, InstalledFiles::demoDatabase());
    return dialog.exec() == QDialog::Accepted;
}
