#include "common/FileFingerprint.h"

#include "common/AppError.h"
#include "common/LocalPath.h"
#include "common/SystemReason.h"

#include <QCryptographicHash>
#include <QFile>

FileFingerprint FileFingerprint::of(const QString& path)
{
    if (!LocalPath::isFile(path))
        throw AppError(QStringLiteral("%1: 不是可读的普通文件").arg(path));
    QFile file;
    if (const int error = LocalPath::openForReading(file, path))
        throw AppError(
            QStringLiteral("%1: 不能读取（%2）").arg(path, SystemReason::chinese(error)));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        throw AppError(QStringLiteral("%1: 读取出错（%2）").arg(path, file.errorString()));
    return {file.size(), hash.result().toHex()};
}
