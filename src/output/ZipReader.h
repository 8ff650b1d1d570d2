#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads the members of a small zip archive held in memory (stored or
// deflated, no zip64), checking each member's size and CRC. Used to check a
// finished .xlsx file: the library that writes it does not check the
// writes of its own temporary files, so a full temporary folder would give a
// well-formed archive around a cut-short worksheet.
class ZipReader {
public:
    // False when the central directory cannot be read.
    bool open(const QByteArray& archive);
    QStringList names() const { return m_names; }
    // The member's content; false when it is missing, damaged or its CRC or
    // size does not match.
    bool read(const QString& name, QByteArray& content) const;
    // The same, refusing a member that unpacks to more than `limit` bytes.
    bool read(const QString& name, QByteArray& content, quint32 limit) const;
    // The unpacked size the archive declares for a member, or -1 when it has none.
    qint64 declaredSize(const QString& name) const;

    // The largest unpacked member read; a larger one is refused unread.
    static constexpr quint32 maxMemberSize = 256u << 20;

private:
    struct Entry {
        QString name;
        quint16 method;
        quint32 crc;
        quint32 compressedSize;
        quint32 size;
        quint32 localOffset;
    };
    QByteArray m_archive;
    QList<Entry> m_entries;
    QStringList m_names;
};
