#include "controls/Prompter.h"

#include "common/AppError.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace {
QMessageBox::Icon toBoxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Prompter& Prompter::instance()
{
    static Prompter prompter;
    return prompter;
}

// Empties queues and records whether scripting goes on or off, so nothing carries over from one
// test to the next; onShown and the product title stay as they were.
void Prompter::setScripted(bool scripted)
{
    m_scripted = scripted;
    m_answers.clear();
    m_fileNames.clear();
    m_filters.clear();
    clearRecord();
}

void Prompter::clearRecord()
{
    shown.clear();
    saveDialogs.clear();
}

void Prompter::message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                       const QString& detail)
{
    if (m_scripted) {
        const Shown s{caption, text, icon, detail};
        // The callback runs before the append, so meanwhile `shown` holds only the earlier boxes.
        if (onShown)
            onShown(s);
        shown.append(s);
        return;
    }
    QMessageBox box(toBoxIcon(icon), caption, text, QMessageBox::Ok, parent);
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    box.exec();
}

bool Prompter::question(QWidget* parent, const QString& caption, const QString& text, Icon icon)
{
    if (m_scripted) {
        const Shown s{caption, text, icon};
        if (onShown)
            onShown(s);
        shown.append(s);
        // An empty queue counts as Cancel: with true and false queued, three calls return true,
        // false, false.
        return !m_answers.isEmpty() && m_answers.takeFirst();
    }
    QMessageBox box(toBoxIcon(icon), caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

QString Prompter::saveFileName(QWidget* parent, const SaveOptions& options, QString* chosenFilter)
{
    if (m_scripted) {
        saveDialogs.append(options);
        if (m_fileNames.isEmpty())
            return QString();
        // Taken even when chosenFilter is null: queueFileName() fills both lists in step, and a
        // leftover filter would be paired with the next path.
        const QString filter = m_filters.takeFirst();
        if (chosenFilter)
            *chosenFilter = filter.isEmpty() ? options.nameFilters.value(0) : filter;
        return m_fileNames.takeFirst();
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setNameFilters(options.nameFilters);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false); // ask before replacing
    dialog.setSizeGripEnabled(true);
    dialog.selectFile(options.proposedName);
    // A name typed without an extension gets the chosen filter's, e.g. "csv"
    // from "CSV UTF-8 (*.csv)", so the overwrite question sees the real name.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) {
                         // A filter such as "(*)" or "(*.xls *.xlsx)" does not match and leaves
                         // the current suffix in place.
                         const QRegularExpressionMatch m =
                             QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)\\)")).match(filter);
                         if (m.hasMatch())
                             dialog.setDefaultSuffix(m.captured(1));
                     });
    // Cancelling leaves *chosenFilter unwritten, as the scripted branch does when no file name is
    // queued.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

QString Prompter::openFileName(QWidget* parent, const QString& caption,
                               const QStringList& nameFilters)
{
    if (m_scripted) {
        if (m_fileNames.isEmpty())
            return QString();
        m_filters.takeFirst();
        return m_fileNames.takeFirst();
    }
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString Prompter::productTitle() const
{
    return m_productTitle.isEmpty() ? QApplication::applicationDisplayName() : m_productTitle;
}

void Prompter::showError(QWidget* parent, const QString& text, const QString& detail)
{
    message(parent, productTitle(), text, Icon::Critical, detail);
}

// AppError is caught ahead of std::exception so that its own text and detail reach the box. An
// exception of neither type passes on to the caller.
bool Prompter::guard(QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const AppError& e) {
        showError(parent, e.shownText(), e.detail());
    } catch (const std::exception& e) {
        showError(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}
