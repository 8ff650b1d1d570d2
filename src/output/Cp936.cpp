#include "output/Cp936.h"

#include "common/AppError.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {
// QString holds UTF-16 in the machine's byte order; iconv must be told which.
const char* const utf16Native =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
// NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
const iconv_t noConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::uint16_t questionMark = '?';
} // namespace

Cp936::Cp936() : m_cd(iconv_open("CP936", utf16Native))
{
    if (m_cd == noConverter)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Code page 936 converter unavailable: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

Cp936::~Cp936()
{
    iconv_close(static_cast<iconv_t>(m_cd));
}

QByteArray Cp936::encode(const QString& text)
{
    QByteArray out;
    append(text, out);
    return out;
}

void Cp936::append(const QString& text, QByteArray& out)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype count = text.size();
    const qsizetype start = out.size();
    // At most two bytes per UTF-16 unit; trimmed to what was used below.
    out.resize(start + 2 * count);
    char* at = out.data() + start;

    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            *at++ = char(unit); // ASCII is the same in 936
            continue;
        }
        if (QChar::isSurrogate(unit)) {
            // 936 holds nothing outside the BMP: a pair, or a lone half,
            // becomes a single "?".
            if (QChar::isHighSurrogate(unit) && i + 1 < count &&
                QChar::isLowSurrogate(units[i + 1]))
                ++i;
            *at++ = char(questionMark);
            continue;
        }
        if (m_known.empty())
            m_known.resize(0x10000, 0);
        std::uint16_t code = m_known[unit];
        if (code == 0)
            code = m_known[unit] = convert(unit);
        if (code < 0x100) {
            *at++ = char(code);
        } else {
            *at++ = char(code >> 8);
            *at++ = char(code & 0xFF);
        }
    }
    out.resize(at - out.constData());
}

std::uint16_t Cp936::convert(char16_t character)
{
    const iconv_t cd = static_cast<iconv_t>(m_cd);
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    char16_t input = character;
    char* in = reinterpret_cast<char*>(&input);
    size_t inLeft = sizeof input;
    unsigned char output[8];
    char* out = reinterpret_cast<char*>(output);
    size_t outLeft = sizeof output;
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == size_t(-1)) {
        if (errno != EILSEQ && errno != EINVAL)
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "Code page 936 conversion failed: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return questionMark; // the code page has no such character
    }
    switch (sizeof output - outLeft) {
    case 1:
        return output[0];
    case 2:
        return std::uint16_t(output[0] << 8 | output[1]);
    default:
        // 936 takes one or two bytes per character; anything else would be a
        // converter we do not understand, and is refused rather than guessed.
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Code page 936 conversion failed for U+%1")
                .arg(int(character), 4, 16, QLatin1Char('0')));
    }
}

QByteArray Cp936::fromUnicode(const QString& text)
{
    Cp936 converter;
    return converter.encode(text);
}
