#pragma once

#include <QByteArray>
#include <QString>

#include <iconv.h>

// Encodes test text as GB18030 with the C library's converter, independent
// of the decoder under test. Empty if the text cannot be encoded.
inline QByteArray toGb18030(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    QByteArray out(utf8.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* at = out.data();
    size_t outLeft = size_t(out.size());
    const size_t rc = iconv(cd, &in, &inLeft, &at, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1))
        return QByteArray();
    out.resize(at - out.constData());
    return out;
}
