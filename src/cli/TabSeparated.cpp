#include "cli/TabSeparated.h"

#include "common/TextDecoding.h"
#include "store/Statement.h"

#include <charconv>

namespace TabSeparated {

namespace {

bool needsEscape(unsigned char c)
{
    return c < 0x20 || c == 0x7f || c == '\\';
}

void appendEscaped(QByteArray& out, unsigned char c)
{
    switch (c) {
    case '\t':
        out.append("\\t", 2);
        return;
    case '\n':
        out.append("\\n", 2);
        return;
    case '\r':
        out.append("\\r", 2);
        return;
    case '\\':
        out.append("\\\\", 2);
        return;
    }
    static const char hex[] = "0123456789abcdef";
    const char escaped[4] = {'\\', 'x', hex[c >> 4], hex[c & 15]};
    out.append(escaped, 4);
}

} // namespace

void appendCell(QByteArray& out, const char* utf8, qsizetype bytes)
{
    // Runs without anything to escape, which is nearly every cell, go in one append.
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes; ++i) {
        const unsigned char c = p[i];
        if (c >= 0x80) {
            // A text the engine holds is not checked to be UTF-8; a stray
            // byte such as 0x9b (CSI on 8-bit terminals) goes out as U+FFFD.
            if (const int n = TextDecoding::utf8SequenceLength(p + i, bytes - i)) {
                i += n - 1;
                continue;
            }
            out.append(utf8 + start, i - start);
            out.append("\xEF\xBF\xBD");
            start = i + 1;
            continue;
        }
        if (!needsEscape(c))
            continue;
        out.append(utf8 + start, i - start);
        appendEscaped(out, c);
        start = i + 1;
    }
    out.append(utf8 + start, bytes - start);
}

void appendReal(QByteArray& out, double value)
{
    // What QString::number(value, 'g', 15) gives, as the grid shows a stored
    // floating value, without its arbitrary-precision path, which took a
    // fifth of the time of listing a catalogue.
    if (value == 0.0) {
        out.append('0'); // Qt writes -0 as 0 too
        return;
    }
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15).ptr;
    out.append(digits, end - digits);
}

void appendRow(QByteArray& out, const Statement& row, int first, int count)
{
    for (int c = first; c < first + count; ++c) {
        if (c > first)
            out.append('\t');
        switch (row.type(c)) {
        case Statement::Type::Null:
            break;
        case Statement::Type::Integer: {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, row.int64(c)).ptr;
            out.append(digits, end - digits);
            break;
        }
        case Statement::Type::Real:
            appendReal(out, row.real(c));
            break;
        case Statement::Type::Text:
        case Statement::Type::Blob: {
            int bytes = 0;
            const char* text = row.utf8(c, &bytes);
            appendCell(out, text, bytes);
            break;
        }
        }
    }
    out.append('\n');
}

} // namespace TabSeparated
