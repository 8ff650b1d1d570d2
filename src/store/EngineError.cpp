#include "store/EngineError.h"

#include "common/LocalPath.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>

#include <QCoreApplication>

namespace {

QString messageFor(int resultCode, const QString& engineWords)
{
    const EngineError::Cause cause = EngineError::causeOf(resultCode);
    if (cause == EngineError::Cause::Other)
        return engineWords;
    return QStringLiteral("%1 (%2)").arg(EngineError::englishText(cause), engineWords);
}

QString wordsWith(const QString& engineWords, const QString& systemReason)
{
    return systemReason.isEmpty() ? engineWords
                                  : QStringLiteral("%1: %2").arg(engineWords, systemReason);
}

// Whether the cause is one of writing a file, which the message then names.
bool namesFile(EngineError::Cause cause)
{
    return cause == EngineError::Cause::DiskFull || cause == EngineError::Cause::ReadOnly ||
           cause == EngineError::Cause::ReadWrite;
}

} // namespace

EngineError::EngineError(int resultCode, const QString& engineWords)
    : AppError(messageFor(resultCode, engineWords)), m_resultCode(resultCode),
      m_cause(causeOf(resultCode)), m_engineWords(engineWords)
{
}

EngineError::EngineError(int resultCode, const QString& engineWords, const QString& file,
                         const QString& systemReason)
    : AppError(file.isEmpty()
                   ? messageFor(resultCode, wordsWith(engineWords, systemReason))
                   : QStringLiteral("%1: %2").arg(
                         file, messageFor(resultCode, wordsWith(engineWords, systemReason)))),
      m_resultCode(resultCode), m_cause(causeOf(resultCode)),
      m_engineWords(wordsWith(engineWords, systemReason)), m_file(file)
{
}

EngineError EngineError::fromHandle(sqlite3* db, int resultCode)
{
    const QString words =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    if (!db || !namesFile(causeOf(resultCode)))
        return EngineError(resultCode, words);
    // The file as it was opened (bytes that are not UTF-8 kept), and what the
    // system said of the failed call.
    const char* file = sqlite3_db_filename(db, "main");
    const int error = sqlite3_system_errno(db);
    return EngineError(resultCode, words,
                       file && *file ? LocalPath::decode(QByteArray(file)) : QString(),
                       error > 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString());
}

EngineError::Cause EngineError::causeOf(int resultCode)
{
    switch (resultCode & 0xFF) { // the primary code of an extended one
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::InUse;
    case SQLITE_FULL:
        return Cause::DiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Cause::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Cause::ReadOnly;
    case SQLITE_IOERR:
        return Cause::ReadWrite;
    case SQLITE_CANTOPEN:
        return Cause::CannotOpen;
    }
    return Cause::Other;
}

QString EngineError::chineseText(Cause cause)
{
    switch (cause) {
    case Cause::InUse:
        return QStringLiteral("数据库文件正被其他程序使用，等待后仍未释放。"
                              "请关闭正在使用它的程序（例如另一个报刊订阅窗口）后再试。");
    case Cause::DiskFull:
        return QStringLiteral("磁盘已满，修改没有保存。请腾出磁盘空间后再试。");
    case Cause::Damaged:
        return QStringLiteral("数据库文件已损坏。请用备份替换 vedosys.gdb。");
    case Cause::ReadOnly:
        return QStringLiteral("数据库文件是只读的，修改没有保存。"
                              "请检查 vedosys.gdb 及其文件夹的写入权限。");
    case Cause::ReadWrite:
        return QStringLiteral("读写数据库文件时磁盘出错，修改可能没有保存。"
                              "请检查磁盘或存储设备后再试。");
    case Cause::CannotOpen:
        return QStringLiteral("不能打开数据库文件。请检查文件是否存在以及访问权限。");
    case Cause::Other:
        break;
    }
    return QStringLiteral("数据库出错。");
}

QString EngineError::englishText(Cause cause)
{
    switch (cause) {
    case Cause::InUse:
        return QCoreApplication::translate("vedosys-cli",
                                           "the database file is in use by another program");
    case Cause::DiskFull:
        return QCoreApplication::translate("vedosys-cli",
                                           "the disk is full; the change was not saved");
    case Cause::Damaged:
        return QCoreApplication::translate("vedosys-cli", "the database file is damaged");
    case Cause::ReadOnly:
        return QCoreApplication::translate(
            "vedosys-cli", "the database file is read-only; the change was not saved");
    case Cause::ReadWrite:
        return QCoreApplication::translate("vedosys-cli",
                                           "reading or writing the database file failed");
    case Cause::CannotOpen:
        return QCoreApplication::translate("vedosys-cli", "cannot open the database file");
    case Cause::Other:
        break;
    }
    return QCoreApplication::translate("vedosys-cli", "database error");
}

QString EngineError::shownText() const
{
    if (m_cause == Cause::Other)
        return chineseText(m_cause) + QLatin1Char('\n') + m_engineWords;
    if (!m_file.isEmpty())
        return chineseText(m_cause) + QStringLiteral("\n文件：") + m_file;
    return chineseText(m_cause);
}

QString EngineError::detail() const
{
    return QStringLiteral("%1 (%2)").arg(m_engineWords).arg(m_resultCode);
}
