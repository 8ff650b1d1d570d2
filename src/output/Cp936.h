#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Text to code page 936 (simplified Chinese GBK) through glibc iconv. A
// character the code page cannot hold becomes one "?"; nothing is dropped.
//
// The code page is stateless and maps each character on its own, so one
// object asks iconv once per distinct character and remembers the answer: a
// writer converting thousands of cells pays for iconv_open once and for iconv
// once per character it has not seen yet. Not thread-safe: one object per
// thread.
class Cp936 {
public:
    Cp936();
    ~Cp936();
    Cp936(const Cp936&) = delete;
    Cp936& operator=(const Cp936&) = delete;

    QByteArray encode(const QString& text);
    // Appends the encoding of `text` to `out`, reusing its capacity.
    void append(const QString& text, QByteArray& out);

    // One-off conversion with a converter of its own.
    static QByteArray fromUnicode(const QString& text);

private:
    std::uint16_t convert(char16_t character);

    void* m_cd; // iconv_t, kept opaque so <iconv.h> stays out of the header
    // Per BMP character: 0 not converted yet; below 0x100 one byte; else two
    // bytes, high byte first. Allocated on the first non-ASCII character.
    std::vector<std::uint16_t> m_known;
};
