/*
 * Words failed file operations in Chinese, starting from either an errno value or a finished
 * message. The message form compares against two fixed sentences, then searches for the error
 * number with the same strerror() text and passes it to the numeric form, so both routes end in
 * the same wording.
 */
#include "common/SystemReason.h"

#include <cerrno>
#include <cstring>

namespace SystemReason {

QString chinese(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("磁盘已满。请腾出磁盘空间或换一个位置再试。");
    case EDQUOT:
        return QStringLiteral("超出了磁盘配额。请腾出空间或换一个位置再试。");
    case EFBIG:
        return QStringLiteral("文件超出了系统允许的大小。请换一个位置再试。");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限。请换一个有写入权限的文件夹再试。");
    case EROFS:
        return QStringLiteral("磁盘或文件夹是只读的。请换一个位置再试。");
    case ENOENT:
        return QStringLiteral("文件夹不存在。");
    case ENOTDIR:
        return QStringLiteral("路径中有一段不是文件夹。");
    case EISDIR:
        return QStringLiteral("这是一个文件夹，不是文件。");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长。");
    case EIO:
        return QStringLiteral("磁盘读写出错。请检查磁盘或存储设备。");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("文件正被其他程序使用。");
    }
    // Numbers without a case keep the system's own words.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString chinese(const QString& reason)
{
    // FileReplacer's own reasons.
    if (reason == QLatin1String("Not a regular file"))
        return QStringLiteral("这不是普通文件（例如是管道或设备），不会被替换。");
    if (reason == QLatin1String("The file was not written completely"))
        return QStringLiteral("文件没有完整写入，磁盘可能已满。请腾出磁盘空间或换一个位置再试。");
    // strerror()'s texts are one per error number: find the number back.
    for (int error = 1; error < 256; ++error) {
        // Matches only if the text was made in the locale in force now. "No space left on device"
        // stops the loop at ENOSPC, 28 on Linux, and becomes the disk-full message.
        if (reason == QString::fromLocal8Bit(std::strerror(error)))
            return chinese(error);
    }
    return reason;
}

} // namespace SystemReason
