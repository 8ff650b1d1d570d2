/*
 * Shows the guide in a separate window that open() creates, reuses or replaces. The path is
 * checked before anything is built, so a missing guide leads to a message and a null result, and a
 * window already open stays as it is.
 */
#include "app/GuideWindow.h"

#include "controls/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

GuideWindow::GuideWindow(QWidget* parent, const QString& guidePath)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)), m_path(guidePath)
{
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(QStringLiteral("用户指南"));
    // Closing deletes the window, so callers must not keep the pointer from open() beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(QStringLiteral("guideBrowser"));
    m_browser->setAccessibleName(QStringLiteral("用户指南"));
    // Links to the web open in the user's browser; links inside the guide stay here.
    m_browser->setOpenExternalLinks(true);
    // By its file name the browser reads the guide as Markdown and finds the
    // pictures relative to it.
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(guidePath).absoluteFilePath()),
                         QTextDocument::MarkdownResource);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(760, 620);
}

GuideWindow* GuideWindow::open(QWidget* parent, const QString& guidePath)
{
    // QPointer turns null when the window is deleted, so the next call builds a new one instead of
    // using a dangling pointer.
    static QPointer<GuideWindow> shown;
    if (guidePath.isEmpty() || !QFileInfo(guidePath).isFile()) {
        Prompter::instance().message(
            parent, QStringLiteral("提示"),
            guidePath.isEmpty()
                ? QStringLiteral(
                      "温馨提示：没有找到用户指南。它应随程序安装在 share/vedosys/guide 文件夹里。")
                : QStringLiteral("温馨提示：没有找到用户指南“%1”。")
                      .arg(QDir::toNativeSeparators(guidePath)),
            Prompter::Icon::Warning);
        return nullptr;
    }
    // A window showing another guide is closed and replaced, not reloaded.
    if (!shown || shown->guidePath() != guidePath) {
        if (shown)
            shown->close();
        shown = new GuideWindow(parent, guidePath);
    }
    shown->show();
    // show() does nothing for a window already visible; these calls bring it in front of the
    // others.
    shown->raise();
    shown->activateWindow();
    return shown;
}
