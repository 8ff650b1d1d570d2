#pragma once

#include <QByteArray>
#include <QString>

// A file's size and SHA-256 (hex), read through once: how a source that was
// already taken in is recognised however it is named.
struct FileFingerprint {
    qint64 size = 0;
    QByteArray sha256;

    // Throws AppError when the file cannot be read or is not a regular file.
    static FileFingerprint of(const QString& path);
};
