#pragma once

#include <QChar>
#include <QString>
#include <optional>

// What a line edit does with a key the field's rules let through: a
// backspace removes the selection, or else the character before the caret;
// any other character replaces the selection, unless the text already holds
// `maxLength` characters (then nothing changes and nothing is returned).
// `start` is where the selection or the caret begins. Moves the caret and
// clears the selection. Used by the typing simulations of the edit rules'
// tests and fuzz target.
inline std::optional<QString> applyPassedKey(QString text, QChar ch, int start, int& caret,
                                             int& selLength, int maxLength)
{
    if (ch.unicode() == 8) {
        if (selLength > 0)
            text.remove(start, selLength);
        else if (caret > 0)
            text.remove(--caret, 1);
        caret = selLength > 0 ? start : caret;
    } else {
        if (maxLength > 0 && text.size() - selLength >= maxLength)
            return std::nullopt;
        text.remove(start, selLength);
        text.insert(start, ch);
        caret = start + 1;
    }
    selLength = 0;
    return text;
}
