#include "common/TextDecoding.h"

#include "common/AppError.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace TextDecoding {
namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");
// QString holds UTF-16 in the machine's byte order; iconv must be told which.
const char* const utf16Native =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

Decoded fromUtf8(const QByteArray& bytes)
{
    Decoded d;
    d.used = Encoding::Utf8;
    const qsizetype skip = bytes.startsWith(utf8Bom) ? utf8Bom.size() : 0;
    const QByteArray body = bytes.mid(skip);
    const qsizetype bad = invalidUtf8At(body);
    if (bad >= 0) {
        // The check saw only the body, so the mark's length is added back: a bad byte right after
        // a three-byte mark is reported at 3, its place in the caller's buffer.
        d.badOffset = skip + bad;
        return d;
    }
    d.text = QString::fromUtf8(body);
    d.ok = true;
    return d;
}

Decoded fromGb18030(const QByteArray& bytes)
{
    Decoded d;
    d.used = Encoding::Gb18030;
    iconv_t cd = iconv_open(utf16Native, "GB18030");
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "GB18030 converter unavailable: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno))));
    // A GB18030 character becomes at most two UTF-16 units (four bytes) and
    // takes at least one byte, so four output bytes per input byte suffice.
    QByteArray out(bytes.size() * 4 + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* at = out.data();
    size_t outLeft = size_t(out.size());
    const size_t rc = iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1)) {
        // EILSEQ: an invalid sequence; EINVAL: one cut off at the end.
        d.badOffset = in - bytes.constData();
        return d;
    }
    d.text = QString(reinterpret_cast<const QChar*>(out.constData()),
                     qsizetype((at - out.constData()) / 2));
    if (d.text.startsWith(QChar(0xFEFF)))
        d.text.remove(0, 1);
    d.ok = true;
    return d;
}

} // namespace

QString name(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Gb18030:
        return QStringLiteral("GB18030");
    case Encoding::Detect:
        break;
    }
    return QStringLiteral("detect");
}

bool parseName(const QString& text, Encoding* encoding)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("utf-8") || t == QLatin1String("utf8")) {
        *encoding = Encoding::Utf8;
        return true;
    }
    if (t == QLatin1String("gb18030") || t == QLatin1String("gbk")) {
        *encoding = Encoding::Gb18030;
        return true;
    }
    return false;
}

int utf8SequenceLength(const unsigned char* p, qsizetype left)
{
    if (left <= 0)
        return 0;
    const unsigned char c = p[0];
    int length = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            lo = 0xA0; // overlong
        else if (c == 0xED)
            hi = 0x9F; // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            lo = 0x90; // overlong
        else if (c == 0xF4)
            hi = 0x8F; // above U+10FFFF
    } else {
        return 0; // ASCII, stray continuation byte, C0/C1, F5..FF
    }
    if (left < length)
        return 0; // cut off at the end
    // The second byte alone rules out the special cases: ED A0 80 would be U+D800, and A0 exceeds
    // the limit 9F set for ED. Later bytes need only the general range.
    if (p[1] < lo || p[1] > hi)
        return 0;
    for (int k = 2; k < length; ++k) {
        if (p[k] < 0x80 || p[k] > 0xBF)
            return 0;
    }
    return length;
}

qsizetype invalidUtf8At(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        // ASCII was stepped over above, so 0 here can only mean malformed or cut-off input;
        // otherwise the index moves on by 2 to 4.
        const int length = utf8SequenceLength(p + i, n - i);
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

Decoded decode(const QByteArray& bytes, Encoding wanted)
{
    if (wanted == Encoding::Utf8)
        return fromUtf8(bytes);
    if (wanted == Encoding::Gb18030)
        return fromGb18030(bytes);
    Decoded utf8 = fromUtf8(bytes);
    // A mark settles the encoding even if later bytes are bad: the UTF-8 failure is returned with
    // its offset, and GB18030 is not tried.
    if (utf8.ok || bytes.startsWith(utf8Bom))
        return utf8;
    const Decoded gb = fromGb18030(bytes);
    return gb.ok ? gb : utf8;
}

} // namespace TextDecoding
