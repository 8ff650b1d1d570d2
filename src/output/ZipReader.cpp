#include "output/ZipReader.h"

#include <zlib.h>

namespace {

// Low byte first: 34 12 reads as 0x1234. The cast to uchar stops bytes from 0x80 up from being
// sign-extended. The caller must ensure that both bytes exist.
quint16 get16(const QByteArray& data, qsizetype at)
{
    return quint16(uchar(data[at]) | uchar(data[at + 1]) << 8);
}

quint32 get32(const QByteArray& data, qsizetype at)
{
    return quint32(get16(data, at)) | quint32(get16(data, at + 2)) << 16;
}

} // namespace

bool ZipReader::open(const QByteArray& archive)
{
    m_archive = archive;
    m_entries.clear();
    m_names.clear();
    // The end-of-central-directory record: 22 bytes plus a comment of at most 64 KiB.
    const qsizetype end = archive.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0 || end + 22 > archive.size() || archive.size() - end > 22 + 0xFFFF)
        return false;
    const quint16 count = get16(archive, end + 10);
    qsizetype at = get32(archive, end + 16);
    for (int i = 0; i < count; ++i) {
        // The 46 fixed bytes must lie before the closing record, or the field reads below could
        // run past the data.
        if (at + 46 > end || get32(archive, at) != 0x02014b50)
            return false;
        Entry e;
        e.method = get16(archive, at + 10);
        e.crc = get32(archive, at + 16);
        e.compressedSize = get32(archive, at + 20);
        e.size = get32(archive, at + 24);
        const quint16 nameLength = get16(archive, at + 28);
        // The name, extra field and comment follow the fixed part; with lengths 10, 4 and 0 the
        // next entry starts 60 bytes on.
        const qsizetype skip = 46 + nameLength + get16(archive, at + 30) + get16(archive, at + 32);
        e.localOffset = get32(archive, at + 42);
        if (at + 46 + nameLength > end)
            return false;
        e.name = QString::fromUtf8(archive.constData() + at + 46, nameLength);
        m_entries.append(e);
        m_names.append(e.name);
        at += skip;
    }
    return true;
}

bool ZipReader::read(const QString& name, QByteArray& content) const
{
    return read(name, content, maxMemberSize);
}

qint64 ZipReader::declaredSize(const QString& name) const
{
    for (const Entry& e : m_entries)
        if (e.name == name)
            return e.size;
    return -1;
}

bool ZipReader::read(const QString& name, QByteArray& content, quint32 limit) const
{
    for (const Entry& e : m_entries) {
        if (e.name != name)
            continue;
        const qsizetype local = e.localOffset;
        if (local + 30 > m_archive.size() || get32(m_archive, local) != 0x04034b50)
            return false;
        const qsizetype data =
            local + 30 + get16(m_archive, local + 26) + get16(m_archive, local + 28);
        if (data + qsizetype(e.compressedSize) > m_archive.size())
            return false;
        // The declared size is the file's word, not a fact: a few bytes may claim
        // gigabytes. No member of a sheet we read comes near this.
        if (e.size > maxMemberSize || e.size > limit)
            return false;
        content.resize(qsizetype(e.size));
        if (e.method == 0) {
            if (e.compressedSize != e.size)
                return false;
            content = m_archive.mid(data, e.size);
        } else if (e.method == Z_DEFLATED) {
            z_stream z = {};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return false;
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_archive.constData() + data));
            z.avail_in = e.compressedSize;
            z.next_out = reinterpret_cast<Bytef*>(content.data());
            z.avail_out = e.size;
            const int result = inflate(&z, Z_FINISH);
            const bool whole = result == Z_STREAM_END && z.total_out == e.size;
            inflateEnd(&z);
            if (!whole)
                return false;
        } else {
            return false;
        }
        const uLong crc =
            crc32(0L, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size()));
        return crc == e.crc;
    }
    return false;
}
