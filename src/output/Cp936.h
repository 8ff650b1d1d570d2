#pragma once

#include <QByteArray>
#include <QString>

// Text to code page 936 (simplified Chinese GBK) through glibc iconv. A
// character the code page cannot hold becomes one "?"; nothing is dropped.
// One object keeps its converter open, so a writer converting many cells pays
// for iconv_open once. Not thread-safe: one object per thread.
class Cp936 {
public:
    Cp936();
    ~Cp936();
    Cp936(const Cp936&) = delete;
    Cp936& operator=(const Cp936&) = delete;

    QByteArray encode(const QString& text);

    // One-off conversion with a converter of its own.
    static QByteArray fromUnicode(const QString& text);

private:
    void* m_cd; // iconv_t, kept opaque so <iconv.h> stays out of the header
};
