#pragma once

#include <QString>

namespace Text {

// Removes leading and trailing blanks and control characters (everything at
// or below U+0020), as the program trims keywords, codes and customer fields.
// Full-width blanks (U+3000) are text, not blanks, and stay.
inline QString trimBlanks(const QString& s)
{
    int begin = 0;
    int end = int(s.size());
    while (begin < end && s.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

} // namespace Text
