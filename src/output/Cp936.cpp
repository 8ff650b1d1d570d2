#include "output/Cp936.h"

#include "common/AppError.h"

#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {
// QString holds UTF-16 in the machine's byte order; iconv must be told which.
const char* const utf16Native =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
const iconv_t noConverter = reinterpret_cast<iconv_t>(-1);
} // namespace

Cp936::Cp936() : m_cd(iconv_open("CP936", utf16Native))
{
    if (m_cd == noConverter)
        throw AppError(QStringLiteral("Code page 936 converter unavailable: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

Cp936::~Cp936()
{
    iconv_close(static_cast<iconv_t>(m_cd));
}

QByteArray Cp936::encode(const QString& text)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype count = text.size();

    // Codes, titles and period texts are mostly ASCII, which 936 keeps as is.
    bool ascii = true;
    for (qsizetype i = 0; i < count && ascii; ++i)
        ascii = units[i] < 0x80;
    if (ascii)
        return text.toLatin1();

    const iconv_t cd = static_cast<iconv_t>(m_cd);
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state

    // Every BMP character takes at most two bytes in 936, and a character it
    // cannot hold takes one "?", so twice the UTF-16 length always suffices;
    // E2BIG is handled all the same.
    QByteArray out(count * 2 + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(units));
    size_t inLeft = size_t(count) * 2;
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());

    const auto grow = [&] {
        const qsizetype used = outPtr - out.data();
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = size_t(out.size() - used);
    };
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        const int error = errno;
        if (error == E2BIG) {
            grow();
            continue;
        }
        if (error != EILSEQ && error != EINVAL)
            throw AppError(QStringLiteral("Code page 936 conversion failed: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(error))));
        if (outLeft == 0)
            grow();
        // The character at `in` cannot be converted (EILSEQ), or is a lone high
        // surrogate at the end (EINVAL): put "?" and step over the whole
        // character, both halves of a surrogate pair.
        const char16_t* at = reinterpret_cast<const char16_t*>(in);
        size_t skip = 2;
        if (inLeft >= 4 && QChar::isHighSurrogate(at[0]) && QChar::isLowSurrogate(at[1]))
            skip = 4;
        *outPtr++ = '?';
        --outLeft;
        in += skip;
        inLeft -= skip;
    }
    out.resize(outPtr - out.data());
    return out;
}

QByteArray Cp936::fromUnicode(const QString& text)
{
    Cp936 converter;
    return converter.encode(text);
}
