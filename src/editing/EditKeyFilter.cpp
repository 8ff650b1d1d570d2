// The key filter of a typed edit field: which typed characters a field of
// each type takes, and where the caret goes in overwrite mode.
#include "editing/EditRules.h"

namespace {

// Takes ASCII digits only; QChar::isDigit would also let through the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Backspace, Enter, # $ % ' and digits pass every number, date and time field.
bool inCommonSet(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || u == 13 || u == 35 || u == 36 || u == 37 || u == 39 || isDigit(c);
}

bool inTypeSet(QChar c, EditType type)
{
    if (inCommonSet(c))
        return true;
    if (type == EditType::Integer || type == EditType::Float) {
        if (c == QLatin1Char('-'))
            return true;
        if (type == EditType::Float && (c == QLatin1Char(',') || c == QLatin1Char('.')))
            return true;
    }
    return false;
}

} // namespace

namespace EditRules {

// Selects the character behind the caret so that the typed one replaces it: length 3 and caret 1
// give {1, 1}. At the end of the text or with a selection nothing is returned, and typing goes on
// as usual.
std::optional<EditSelection> overwriteStep(bool overwrite, int textLength, int caret, int selLength)
{
    if (!overwrite || selLength > 0 || caret >= textLength)
        return std::nullopt;
    return EditSelection{caret, 1};
}

// The order of the tests matters: editKeyByTab moves the focus even in a read-only field, while
// Escape restores the entry text only in an editable one.
KeyOutcome filterKey(const KeyInput& in, const EditSettings& s, QChar decimalSeparator)
{
    KeyOutcome r;
    r.ch = in.ch;
    if (in.ch == s.editKeyByTab) {
        r.moveFocus = true;
        r.verdict = KeyVerdict::Cleared;
        return r;
    }
    bool refused = false;
    if (in.ch.unicode() == 27 && !s.readOnly) {
        r.restoreEntryText = true;
        refused = true;
    }
    if (s.readOnly) {
        r.verdict = KeyVerdict::Cleared;
        return r;
    }
    r.fontColor = in.overwrite ? KeyFontColor::OnOverWrite : KeyFontColor::OnFocus;
    if (refused) { // the refused Escape passes no type's set
        r.verdict = KeyVerdict::Refused;
        return r;
    }

    const QString& text = in.text;
    switch (s.editType) {
    case EditType::String:
        // The isEmpty test must stay ahead of text.back(), which needs at least one character.
        if (s.firstCharUpper &&
            (text.isEmpty() || (in.selStart == 0 && in.selLength == text.size()) ||
             s.firstCharUpList.contains(text.back()))) {
            // An upper-case form of two characters, as for ß, does not fit one key, so the typed
            // character stays.
            const QString up = QLocale().toUpper(QString(in.ch));
            if (up.size() == 1)
                r.ch = up.at(0);
        }
        break;
    case EditType::Integer:
    case EditType::Float: {
        if (in.selLength > 0 && in.selStart == 0)
            break; // a selection from the first character: the change handling cleans up
        const bool hasMinus = text.contains(QLatin1Char('-'));
        // An unlimited Integer field gets room for 11 characters, the length of -2147483647, once
        // a minus is present or typed.
        if (s.editType == EditType::Integer && (hasMinus || in.ch == QLatin1Char('-')) &&
            in.maxLength == 0)
            r.maxLength = 11;
        // One minus is taken at any caret position, because minusToFront later moves it to the
        // front.
        if (!inTypeSet(in.ch, s.editType) || (in.ch == QLatin1Char('-') && hasMinus)) {
            r.verdict = KeyVerdict::Refused;
            break;
        }
        // Comma and point both stand for the decimal separator: where it is a comma, a typed point
        // becomes one. A second of either kind is refused.
        if (s.editType == EditType::Float &&
            (in.ch == QLatin1Char(',') || in.ch == QLatin1Char('.'))) {
            if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.')))
                r.verdict = KeyVerdict::Refused;
            else
                r.ch = decimalSeparator;
        }
        break;
    }
    case EditType::Date:
    case EditType::Time:
        // No separator need be typed, since the completion on leaving picks out the digits and
        // inserts the separators itself.
        if (!inCommonSet(in.ch))
            r.verdict = KeyVerdict::Refused;
        break;
    }
    return r;
}

} // namespace EditRules
