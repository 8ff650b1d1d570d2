#pragma once

#include "editing/EditAlignment.h"
#include "editing/EditType.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// The settings of a typed edit field that its rules depend on.
struct EditSettings {
    EditType editType = EditType::String;
    EditAlignment editAlign = EditAlignment::None;
    int editLengthAlign = 0;
    int editPrecision = 0;
    bool readOnly = false;
    bool firstCharUpper = false;
    QString firstCharUpList = QStringLiteral(" (");
    QChar editKeyByTab = QChar(13);
    bool timeSeconds = false;
};

// The field's copies of the locale's separators.
struct EditSeparators {
    QChar decimal = QLatin1Char('.');
    QChar date = QLatin1Char('/');
    QChar time = QLatin1Char(':');

    static EditSeparators fromLocale(const QLocale& locale);
};

// The value properties. Date-times are days since 30 December 1899 with the
// time of day as the fraction.
struct EditValues {
    double valueFloat = 0;
    qint32 valueInteger = 0;
    double valueDate = 0;
    double valueTime = 0;
};

// One thing the field does, in the order it does it: the text is set (which
// the field shows at once), a message box is shown, or contentChanged fires.
struct EditEvent {
    enum Kind { SetText, Message, Change };
    Kind kind;
    QString text;

    bool operator==(const EditEvent& o) const { return kind == o.kind && text == o.text; }
};

struct EditOutcome {
    QString text; // the text after every step
    EditValues values;
    QList<EditEvent> events;

    QStringList textsSet() const;
    QStringList messages() const;
    int changeCount() const;
};

// What the key filter made of a typed character.
enum class KeyVerdict {
    Pass,    // hand `ch` on to the edit
    Refused, // the edit ignores it; nothing is inserted
    Cleared  // all handling of it ends
};

enum class KeyFontColor { Unchanged, OnFocus, OnOverWrite };

struct KeyInput {
    QChar ch; // 8 Backspace, 13 Enter, 27 Escape, or a printable character
    QString text;
    int selStart = 0; // the caret when nothing is selected
    int selLength = 0;
    int maxLength = 0; // 0: no limit
    bool overwrite = false;
};

struct KeyOutcome {
    KeyVerdict verdict = KeyVerdict::Pass;
    QChar ch;
    bool moveFocus = false;        // to the next tab stop of the window, wrapping
    bool restoreEntryText = false; // set the text back to the entry text
    int maxLength = -1;            // the new MaxLength, -1 when unchanged
    KeyFontColor fontColor = KeyFontColor::Unchanged;
};

struct EditSelection {
    int start = 0;
    int length = 0;
    bool operator==(const EditSelection& o) const { return start == o.start && length == o.length; }
};

struct EnterOutcome {
    int maxLength = -1;     // the new MaxLength, -1 when unchanged
    bool focusLook = false; // take the focus colours and capture the entry text
    bool widen = false;     // save the width and take WidthOnFocus
};

// The rules of the typed edit field, free of any widget: they take the
// character, the text, the selection, the settings and the separators, and
// say what the field does.
namespace EditRules {

constexpr qint32 IntegerLimit = 2147483647;
extern const QString RangeIntegerMessage;
extern const QString RangeFloatMessage;

// Runs before the key filter, for every character including Backspace: in
// overwrite mode the character after the caret is selected so that the
// character typed replaces it.
std::optional<EditSelection> overwriteStep(bool overwrite, int textLength, int caret,
                                           int selLength);

KeyOutcome filterKey(const KeyInput& in, const EditSettings& settings, QChar decimalSeparator);

// Change handling after the text became `text`.
EditOutcome changed(const QString& text, EditType type, const EditValues& values,
                    QChar decimalSeparator);

// Sets the text from `current` to `text`: nothing happens when they are the
// same; otherwise the change handling runs on the new text.
EditOutcome setText(const QString& current, const QString& text, EditType type,
                    const EditValues& values, QChar decimalSeparator);

EnterOutcome entering(const EditSettings& settings, int maxLength, int widthOnFocus);

// Fill, alignment, decimals, minus placement and date/time completion on
// leaving. `separators.decimal` is the locale's separator as it is now.
EditOutcome leaving(const QString& text, const EditSettings& settings, const EditValues& values,
                    const EditSeparators& separators, const QDateTime& now);

// Moves the first "-" found after the first position to the front (12- -> -12).
QString minusToFront(const QString& text);

// Reads optional "-", digits and at most one decimal separator; false when
// that is not a finite number.
bool readFloat(const QString& text, QChar decimalSeparator, double* value);

} // namespace EditRules
