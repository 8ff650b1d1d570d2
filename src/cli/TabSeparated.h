#pragma once

#include <QByteArray>

class Statement;

// The tab-separated output of `vedosys-cli search`, built as UTF-8 bytes
// straight from the engine's values. Catalogue texts may hold line breaks,
// tabs or terminal control sequences; written raw they would split rows or
// drive the terminal. Escaped: tab \t, line feed \n, carriage return \r,
// backslash \\, any other C0 control and DEL \xHH (two lower-case hex
// digits). Everything else is written as it is: bytes of multi-byte UTF-8
// characters are never below 0x80, so escaping byte by byte is escaping
// character by character.
namespace TabSeparated {

// Appends one cell's text, escaped.
void appendCell(QByteArray& out, const char* utf8, qsizetype bytes);
inline void appendCell(QByteArray& out, const QByteArray& utf8)
{
    appendCell(out, utf8.constData(), utf8.size());
}

// Appends a floating value with up to 15 significant digits, as
// QString::number(value, 'g', 15) writes it.
void appendReal(QByteArray& out, double value);

// Appends columns first..first+count-1 of the statement's row as one line:
// null as nothing, integers in decimal, floating values with up to 15
// significant digits, text escaped; then a line feed.
void appendRow(QByteArray& out, const Statement& row, int first, int count);

} // namespace TabSeparated
