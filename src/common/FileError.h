#pragma once

#include "common/AppError.h"
#include "common/SystemReason.h"

#include <QDir>

// A file the program writes could not be written. Besides the text the error
// box shows, it carries the path the user named and the system's reason, so a
// caller whose message is fixed ("Stream write error") can still report both.
class FileError : public AppError {
public:
    enum class Stage {
        Create, // the target was refused or no temporary file could be made
        Write,  // a write, the final flush, fsync or close failed
        Replace // the finished file could not take the target's name
    };

    FileError(const QString& message, Stage stage, const QString& path, const QString& reason)
        : AppError(message), m_stage(stage), m_path(path), m_reason(reason)
    {
    }

    Stage stage() const { return m_stage; }
    // The path as the user gave it (never the temporary file's name).
    const QString& path() const { return m_path; }
    // The system's reason, e.g. "No space left on device".
    const QString& reason() const { return m_reason; }

    // The box names the file and the reason in Chinese; the English text
    // (e.g. "Stream write error") and the system's words are the detail.
    QString shownText() const override
    {
        if (m_path.isEmpty())
            return message();
        const QString file = QDir::toNativeSeparators(m_path);
        QString what;
        switch (m_stage) {
        case Stage::Create:
            what = QStringLiteral("不能建立文件“%1”：");
            break;
        case Stage::Write:
            what = QStringLiteral("不能写入文件“%1”：");
            break;
        case Stage::Replace:
            what = QStringLiteral("不能替换文件“%1”：");
            break;
        }
        return what.arg(file) + SystemReason::chinese(m_reason);
    }
    QString detail() const override
    {
        return m_reason.isEmpty() || message().contains(m_reason)
                   ? message()
                   : QStringLiteral("%1 (%2)").arg(message(), m_reason);
    }

private:
    Stage m_stage;
    QString m_path;
    QString m_reason;
};
