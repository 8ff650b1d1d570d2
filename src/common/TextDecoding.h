#pragma once

#include <QByteArray>
#include <QString>

// Turns the bytes of a text file into a QString without guessing silently:
// invalid input is reported with the byte offset where it starts, never
// replaced by U+FFFD. GBK files decode as GB18030, which contains GBK.
namespace TextDecoding {

enum class Encoding { Detect, Utf8, Gb18030 };

struct Decoded {
    QString text;
    Encoding used = Encoding::Utf8; // the encoding the text was read as
    bool ok = false;
    qsizetype badOffset = -1; // when !ok: the first byte that does not decode
};

// "UTF-8" or "GB18030" (Detect: "detect").
QString name(Encoding encoding);
// Reads "utf-8", "utf8", "gb18030" or "gbk" (any case). False for anything else.
bool parseName(const QString& text, Encoding* encoding);

// Offset of the first byte that is not part of well-formed UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF), or -1 when all of it is.
qsizetype invalidUtf8At(const QByteArray& bytes);

// Length (2 to 4) of the well-formed multi-byte UTF-8 sequence that starts at
// `p`, of which `left` bytes are there; 0 when none starts there (an ASCII
// byte, a stray continuation byte, an overlong form, a surrogate, a code
// point above U+10FFFF, or a sequence cut off).
int utf8SequenceLength(const unsigned char* p, qsizetype left);

// Decodes as asked. Detect: a UTF-8 byte-order mark or valid UTF-8 reads as
// UTF-8; otherwise GB18030 when it decodes cleanly; otherwise fails at the
// first invalid UTF-8 byte (used is then Utf8). A leading byte-order mark of
// the encoding used is dropped.
Decoded decode(const QByteArray& bytes, Encoding wanted);

} // namespace TextDecoding
