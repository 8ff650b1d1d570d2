/*
 * Checks the rules of an edit field without any widget: which keys pass, what overwrite mode
 * selects, how a new text is cleaned and read as a number, and what happens on entering and
 * leaving the field. The rules keep no state between the calls made here; they take text, settings
 * and values and return an outcome, and the caller carries the values on to the next call. Typist
 * does this for whole typing sequences, while the other tests call a single rule, often with rows
 * from a table.
 */
#include "editing/EditRules.h"
#include "support/PassedKey.h"

#include <QtTest>

// Makes the three enums known to the meta-type system, which addColumn and QFETCH rely on for
// column types.
Q_DECLARE_METATYPE(KeyVerdict)
Q_DECLARE_METATYPE(EditType)
Q_DECLARE_METATYPE(EditAlignment)

namespace {

// Drives the rules the way the field applies them to its edit, one typed
// character at a time: overwrite step, key filter, insertion, change handling.
struct Typist {
    EditSettings settings;
    QChar dec = QLatin1Char('.');
    QString text;
    // Index into text, where 0 is before the first character. Typing starts here when nothing is
    // selected.
    int caret = 0;
    // Counts just while selLength is above 0; otherwise the caret decides where a key takes
    // effect.
    int selStart = 0;
    int selLength = 0;
    // With 0 the length is not limited. The key filter may set another value while typing.
    int maxLength = 0;
    bool overwrite = false;
    // The text that comes back when the filter asks for a restore, as it does for Escape in an
    // editable field.
    QString entryText;
    // Handed to each change and replaced by its result, so that an emptied field can keep the
    // numbers it had before.
    EditValues values;
    QStringList messages;
    int changes = 0;

    // Text and values are replaced by the outcome, while messages and changes add up over all keys
    // typed so far. The caret is left alone, so type() has to bring it back within the text
    // afterwards.
    void apply(const EditOutcome& o)
    {
        text = o.text;
        values = o.values;
        messages += o.messages();
        changes += o.changeCount();
    }

    void type(QChar ch)
    {
        // In overwrite mode the character after the caret becomes the selection, and the ordinary
        // replacement of selected text then does the overwriting. With 1234 and the caret at 2,
        // this selects the 3, and typing 9 gives 1294.
        if (auto sel = EditRules::overwriteStep(overwrite, text.size(), caret, selLength)) {
            selStart = sel->start;
            selLength = sel->length;
        }
        const int start = selLength > 0 ? selStart : caret;
        // The filter judges the text as it is before the key is inserted, for example to see
        // whether it already holds a minus sign.
        const KeyOutcome k =
            EditRules::filterKey({ch, text, start, selLength, maxLength, overwrite}, settings, dec);
        // A negative value means that the limit stays as it is. A new limit is taken over before
        // the insertion, so it already holds for the character that brought it about.
        if (k.maxLength >= 0)
            maxLength = k.maxLength;
        // Has to come before the verdict is looked at: Escape is refused and asks for the restore
        // at the same time, so returning first would lose it. The restored text runs through the
        // change handling like typed text.
        if (k.restoreEntryText)
            apply(EditRules::setText(text, entryText, settings.editType, values, dec));
        // Refused and Cleared both end here without an insertion; the difference between them does
        // not matter to the typed text.
        if (k.verdict != KeyVerdict::Pass)
            return;
        // Takes k.ch and not ch, because the filter may have exchanged the character: a comma for
        // the decimal separator, or j for J. The caret moves on in this call, as nothing else in
        // type() advances it.
        const std::optional<QString> t =
            applyPassedKey(text, k.ch, start, caret, selLength, maxLength);
        // No text means that the key changes nothing, so no change handling runs.
        if (!t)
            return;
        apply(EditRules::setText(text, *t, settings.editType, values, dec));
        // The change handling may have removed characters. After 12- and a typed #, the caret
        // stands at 4 while the text is back to three characters, so it is pulled back to 3.
        caret = qMin(caret, text.size());
    }

    // Each character meets the text, caret and limit that the one before it left behind, as with
    // real key presses.
    void type(const QString& s)
    {
        for (QChar c : s)
            type(c);
    }
};

} // namespace

class TestEditRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filterKey_character_verdict_data();
    void filterKey_character_verdict();
    void filterKey_enterOrEscape_sideEffects_data();
    void filterKey_enterOrEscape_sideEffects();
    void typing_integerMinusAfterDigits_maxLength11AndSecondMinusRefused();
    void typing_firstCharUpper_capitalsAfterBlankAndParenthesis();
    void typing_overwriteMode_replacesAndBackspaceRemovesNext();
    void typing_wholeIntegerSelected_letterEmptiesDigitReplaces();
    void overwriteStep_positions_selectsNextCharacter_data();
    void overwriteStep_positions_selectsNextCharacter();
    void changed_numberTexts_valuesMessagesAndChange_data();
    void changed_numberTexts_valuesMessagesAndChange();
    void changed_plusSigns_eachRemovalSetsText();
    void changed_stringField_onlyFiresChange();
    void entering_types_maxLengthAndLook_data();
    void entering_types_maxLengthAndLook();
    void leaving_texts_formattedText_data();
    void leaving_texts_formattedText();
    void leaving_floatMinusAtEnd_eachStepRunsChangeHandling();
    void leaving_outOfRangeFilled_showsMessageAgain();
    void leaving_invalidDateOrTime_messageAndValues();
};

void TestEditRules::filterKey_character_verdict_data()
{
    QTest::addColumn<EditType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("firstCharUpper");
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<KeyVerdict>("verdict");
    QTest::addColumn<QChar>("result");

    const KeyVerdict P = KeyVerdict::Pass, R = KeyVerdict::Refused;
    // Fills the result column of refused rows, where the test does not compare the character.
    const QChar c0;
    QTest::newRow("int letter refused")
        << EditType::Integer << "12" << 2 << 0 << false << QChar('a') << R << c0;
    QTest::newRow("int digit passes")
        << EditType::Integer << "12" << 2 << 0 << false << QChar('3') << P << QChar('3');
    // Passing the filter does not mean that the character stays: the change handling takes the #
    // out again, as the row with 12# further down shows.
    QTest::newRow("int number sign passes")
        << EditType::Integer << "12" << 2 << 0 << false << QChar('#') << P << QChar('#');
    QTest::newRow("int apostrophe passes")
        << EditType::Integer << "12" << 2 << 0 << false << QChar('\'') << P << QChar('\'');
    QTest::newRow("int backspace passes")
        << EditType::Integer << "12" << 2 << 0 << false << QChar(8) << P << QChar(8);
    QTest::newRow("int dot refused")
        << EditType::Integer << "12" << 2 << 0 << false << QChar('.') << R << c0;
    // A selection that begins at the first character lets even a letter through in a number field.
    // The next row selects from index 1 instead, and the letter is refused.
    QTest::newRow("int letter over selection from start passes")
        << EditType::Integer << "12" << 0 << 2 << false << QChar('a') << P << QChar('a');
    QTest::newRow("int letter over later selection refused")
        << EditType::Integer << "123" << 1 << 2 << false << QChar('a') << R << c0;
    // What counts is that a minus is already present. A first one is welcome even behind the
    // digits, since leaving the field moves it to the front.
    QTest::newRow("int second minus refused")
        << EditType::Integer << "12-" << 3 << 0 << false << QChar('-') << R << c0;
    QTest::newRow("float comma becomes separator")
        << EditType::Float << "1" << 1 << 0 << false << QChar(',') << P << QChar('.');
    // The comma is treated as the separator, which is a dot here, and 1.5 already has one.
    QTest::newRow("float second separator refused")
        << EditType::Float << "1.5" << 3 << 0 << false << QChar(',') << R << c0;
    QTest::newRow("float letter refused")
        << EditType::Float << "1" << 1 << 0 << false << QChar('e') << R << c0;
    QTest::newRow("date minus refused")
        << EditType::Date << "1" << 1 << 0 << false << QChar('-') << R << c0;
    QTest::newRow("date percent passes")
        << EditType::Date << "1" << 1 << 0 << false << QChar('%') << P << QChar('%');
    QTest::newRow("time letter refused")
        << EditType::Time << "" << 0 << 0 << false << QChar('x') << R << c0;
    QTest::newRow("string anything passes")
        << EditType::String << "ab" << 2 << 0 << false << QChar('x') << P << QChar('x');
    QTest::newRow("upper: empty text")
        << EditType::String << "" << 0 << 0 << true << QChar('j') << P << QChar('J');
    // A capital is due when the text is empty, when it ends in a blank or an opening parenthesis,
    // or when it is selected as a whole and about to be replaced.
    QTest::newRow("upper: after blank")
        << EditType::String << "John " << 5 << 0 << true << QChar('s') << P << QChar('S');
    QTest::newRow("upper: after parenthesis")
        << EditType::String << "a (" << 3 << 0 << true << QChar('j') << P << QChar('J');
    QTest::newRow("upper: whole text selected")
        << EditType::String << "ab" << 0 << 2 << true << QChar('x') << P << QChar('X');
    QTest::newRow("upper: within a word no")
        << EditType::String << "Jo" << 2 << 0 << true << QChar('h') << P << QChar('h');
    QTest::newRow("upper: end of text counts, not the caret")
        << EditType::String << "a b" << 1 << 0 << true << QChar('x') << P << QChar('x');
    QTest::newRow("upper off") << EditType::String << "" << 0 << 0 << false << QChar('j') << P
                               << QChar('j');
}

void TestEditRules::filterKey_character_verdict()
{
    QFETCH(EditType, type);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, firstCharUpper);
    QFETCH(QChar, ch);
    QFETCH(KeyVerdict, verdict);
    QFETCH(QChar, result);

    EditSettings s;
    s.editType = type;
    s.firstCharUpper = firstCharUpper;
    // With no selection, the selection start serves as the caret position. The 0 and false stand
    // for no length limit and insert mode.
    const KeyOutcome k =
        EditRules::filterKey({ch, text, selStart, selLength, 0, false}, s, QLatin1Char('.'));
    QCOMPARE(k.verdict, verdict);
    if (verdict == KeyVerdict::Pass)
        QCOMPARE(k.ch, result);
    // Holds for the refused rows as well: an ordinary character in an editable field asks for the
    // focus colour whether or not it is let in, and it does not move the focus.
    QVERIFY(!k.moveFocus);
    QCOMPARE(k.fontColor, KeyFontColor::OnFocus);
}

void TestEditRules::filterKey_enterOrEscape_sideEffects_data()
{
    QTest::addColumn<EditType>("type");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<KeyVerdict>("verdict");
    QTest::addColumn<bool>("moveFocus");
    QTest::addColumn<bool>("restore");
    // Kept as int, so KeyFontColor needs no meta-type declaration of its own.
    QTest::addColumn<int>("fontColor");

    const KeyVerdict C = KeyVerdict::Cleared, R = KeyVerdict::Refused, P = KeyVerdict::Pass;
    const int none = int(KeyFontColor::Unchanged), focus = int(KeyFontColor::OnFocus),
              over = int(KeyFontColor::OnOverWrite);
    // Enter is swallowed and moves the focus on, whatever the type and even in a read-only field.
    // The colour stays as it is.
    QTest::newRow("enter string") << EditType::String << false << false << QChar(13) << C << true
                                  << false << none;
    QTest::newRow("enter integer")
        << EditType::Integer << false << false << QChar(13) << C << true << false << none;
    QTest::newRow("enter read-only")
        << EditType::String << true << false << QChar(13) << C << true << false << none;
    // Escape brings back the entry text just in an editable field. A read-only one has nothing to
    // restore, and the key is cleared like a letter.
    QTest::newRow("escape editable")
        << EditType::Integer << false << false << QChar(27) << R << false << true << focus;
    QTest::newRow("escape read-only")
        << EditType::String << true << false << QChar(27) << C << false << false << none;
    QTest::newRow("letter read-only cleared")
        << EditType::String << true << false << QChar('a') << C << false << false << none;
    // The colour follows the mode: the same letter in insert mode would ask for OnFocus.
    QTest::newRow("letter overwrite colour")
        << EditType::String << false << true << QChar('a') << P << false << false << over;
}

void TestEditRules::filterKey_enterOrEscape_sideEffects()
{
    QFETCH(EditType, type);
    QFETCH(bool, readOnly);
    QFETCH(bool, overwrite);
    QFETCH(QChar, ch);
    QFETCH(KeyVerdict, verdict);
    QFETCH(bool, moveFocus);
    QFETCH(bool, restore);
    QFETCH(int, fontColor);

    EditSettings s;
    s.editType = type;
    s.readOnly = readOnly;
    const KeyOutcome k = EditRules::filterKey({ch, "12", 2, 0, 0, overwrite}, s, QLatin1Char('.'));
    QCOMPARE(k.verdict, verdict);
    QCOMPARE(k.moveFocus, moveFocus);
    QCOMPARE(k.restoreEntryText, restore);
    QCOMPARE(int(k.fontColor), fontColor);
}

void TestEditRules::typing_integerMinusAfterDigits_maxLength11AndSecondMinusRefused()
{
    Typist t;
    t.settings.editType = EditType::Integer;
    t.type("12");
    QCOMPARE(t.values.valueInteger, 12);
    // Digits alone leave the limit untouched; the minus typed below is what sets it.
    QCOMPARE(t.maxLength, 0);
    t.type(QChar('x'));
    QCOMPARE(t.text, QStringLiteral("12"));
    t.type(QChar('-'));
    QCOMPARE(t.text, QStringLiteral("12-"));
    // Eleven characters are just enough for -2147483647, the lowest number accepted: ten digits
    // and the sign.
    QCOMPARE(t.maxLength, 11);
    // A minus behind the digits already counts while typing, so the value is negative before the
    // text has been put in order.
    QCOMPARE(t.values.valueInteger, -12);
    t.type(QChar('-'));
    QCOMPARE(t.text, QStringLiteral("12-"));
    t.type(QChar('#')); // passes the filter, the change handling removes it
    QCOMPARE(t.text, QStringLiteral("12-"));
    QCOMPARE(t.maxLength, 11);
    // Leaving moves the sign to the front without changing the value. No time of day plays a part
    // in a number, so an invalid QDateTime will do.
    const EditOutcome left = EditRules::leaving(t.text, t.settings, t.values, {}, QDateTime());
    QCOMPARE(left.text, QStringLiteral("-12"));
    QCOMPARE(left.values.valueInteger, -12);
    QVERIFY(t.messages.isEmpty());
}

void TestEditRules::typing_firstCharUpper_capitalsAfterBlankAndParenthesis()
{
    Typist t;
    t.settings.firstCharUpper = true;
    t.type("john smith (jr");
    // Three letters are raised: the first j in the empty text, the s after a blank and the second
    // j after the parenthesis.
    QCOMPARE(t.text, QStringLiteral("John Smith (Jr"));
    // One change for each of the 14 characters. Raising a letter happens in the filter, before the
    // insertion, and so causes no change of its own.
    QCOMPARE(t.changes, 14);
}

void TestEditRules::typing_overwriteMode_replacesAndBackspaceRemovesNext()
{
    Typist t;
    t.settings.editType = EditType::Integer;
    t.type("1234");
    // Switched on after the digits are in, so that they are typed in insert mode.
    t.overwrite = true;
    t.caret = 2;
    t.type(QChar('9'));
    QCOMPARE(t.text, QStringLiteral("1294"));
    QCOMPARE(t.values.valueInteger, 1294);

    Typist b;
    b.type("1234");
    b.overwrite = true;
    b.caret = 2;
    // Overwrite mode has selected the 3 behind the caret, and backspace deletes a selection rather
    // than the character before the caret. The 2 therefore stays and 124 is left.
    b.type(QChar(8));
    QCOMPARE(b.text, QStringLiteral("124"));

    Typist end; // at the end of the text there is nothing to replace
    end.type("12");
    end.overwrite = true;
    end.type(QChar('3'));
    QCOMPARE(end.text, QStringLiteral("123"));
}

void TestEditRules::typing_wholeIntegerSelected_letterEmptiesDigitReplaces()
{
    Typist t;
    t.settings.editType = EditType::Integer;
    t.type("45");
    t.selStart = 0;
    t.selLength = 2;
    // The letter passes because the selection begins at 0, replaces both digits, and is then
    // removed as not numeric. What remains is an empty text, not the old 45.
    t.type(QChar('a'));
    QCOMPARE(t.text, QString());
    QCOMPARE(t.values.valueInteger, 45); // an emptied field keeps its values
    t.type("45");
    t.selStart = 0;
    t.selLength = 2;
    // The digit replaces the selection in the same way but survives the change handling, so this
    // time the value follows the text.
    t.type(QChar('7'));
    QCOMPARE(t.text, QStringLiteral("7"));
    QCOMPARE(t.values.valueInteger, 7);
}

void TestEditRules::overwriteStep_positions_selectsNextCharacter_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("selected"); // -1: nothing selected

    QTest::newRow("insert mode") << false << 1 << 0 << -1;
    QTest::newRow("middle") << true << 2 << 0 << 2;
    QTest::newRow("start") << true << 0 << 0 << 0;
    QTest::newRow("end") << true << 4 << 0 << -1;
    // An existing selection is left alone, since the typed character replaces it anyway.
    QTest::newRow("existing selection") << true << 1 << 2 << -1;
}

void TestEditRules::overwriteStep_positions_selectsNextCharacter()
{
    QFETCH(bool, overwrite);
    QFETCH(int, caret);
    QFETCH(int, selLength);
    QFETCH(int, selected);

    // The text is four characters long in every row, which makes caret 4 the end, where there is
    // nothing left to overwrite.
    const auto sel = EditRules::overwriteStep(overwrite, 4, caret, selLength);
    QCOMPARE(sel.has_value(), selected >= 0);
    // The step selects a single character at the caret. The extra parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    if (sel)
        QCOMPARE(*sel, (EditSelection{selected, 1}));
}

void TestEditRules::changed_numberTexts_valuesMessagesAndChange_data()
{
    QTest::addColumn<EditType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<int>("valueInteger");
    QTest::addColumn<double>("valueFloat");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("changes");

    const QStringList none;
    const QStringList range{EditRules::RangeIntegerMessage};
    // This message stands for a text that cannot be read as a number, and integer fields use it
    // too, as the row with two minus signs shows.
    const QStringList unreadable{EditRules::RangeFloatMessage};
    // The values start as 5 / 5.5, so "kept" is visible.
    QTest::newRow("int upper limit") << EditType::Integer << "2147483647"
                                     << "."
                                     << "2147483647" << 2147483647 << 2147483647.0 << none << 1;
    // A number out of range sets both values to 0 and gives a message, but the text stays as typed
    // and the change is still reported.
    QTest::newRow("int one digit more") << EditType::Integer << "21474836470"
                                        << "."
                                        << "21474836470" << 0 << 0.0 << range << 1;
    QTest::newRow("int lower limit") << EditType::Integer << "-2147483647"
                                     << "."
                                     << "-2147483647" << -2147483647 << -2147483647.0 << none << 1;
    // The range is symmetrical: -2147483648 would fit into a 32-bit int but is refused, and
    // -2147483647 is the lowest number taken.
    QTest::newRow("int -2147483648 out of range") << EditType::Integer << "-2147483648"
                                                  << "."
                                                  << "-2147483648" << 0 << 0.0 << range << 1;
    QTest::newRow("int minus typed last") << EditType::Integer << "12-"
                                          << "."
                                          << "12-" << -12 << -12.0 << none << 1;
    // A lone minus is the start of a number, so there is no complaint. It gives 0 and is the one
    // row here that reports no change.
    QTest::newRow("int lone minus") << EditType::Integer << "-"
                                    << "."
                                    << "-" << 0 << 0.0 << none << 0;
    QTest::newRow("int emptied keeps values") << EditType::Integer << ""
                                              << "."
                                              << "" << 5 << 5.5 << none << 1;
    QTest::newRow("int number sign removed") << EditType::Integer << "12#"
                                             << "."
                                             << "12" << 12 << 12.0 << none << 1;
    // Once the letter is removed the text is empty, and the rule for an emptied field applies: the
    // values stay at 5 and 5.5.
    QTest::newRow("int letter only empties") << EditType::Integer << "a"
                                             << "."
                                             << "" << 5 << 5.5 << none << 1;
    QTest::newRow("int two minus signs") << EditType::Integer << "--1"
                                         << "."
                                         << "--1" << 0 << 0.0 << unreadable << 1;
    QTest::newRow("float dot alone") << EditType::Float << "."
                                     << "."
                                     << "." << 0 << 0.0 << unreadable << 1;
    // The integer part is cut towards zero: -7.9 gives -7, not -8.
    QTest::newRow("float truncates to integer") << EditType::Float << "-7.9"
                                                << "."
                                                << "-7.9" << -7 << -7.9 << none << 1;
    QTest::newRow("float locale comma") << EditType::Float << "3,5"
                                        << ","
                                        << "3,5" << 3 << 3.5 << none << 1;
    // The separator passed in is a comma, so the dot does not count as one and the text cannot be
    // read.
    QTest::newRow("float other separator unreadable") << EditType::Float << "3.5"
                                                      << ","
                                                      << "3.5" << 0 << 0.0 << unreadable << 1;
    // 3000000000 is above the 32-bit limit of 2147483647 but an ordinary double. The float value
    // is kept, the integer becomes 0, and no message appears.
    QTest::newRow("float beyond int32 integer 0") << EditType::Float << "3000000000"
                                                  << "."
                                                  << "3000000000" << 0 << 3e9 << none << 1;
    // 400 nines lie beyond the largest double, about 1.8e308, so the text is reported as
    // unreadable instead of giving infinity.
    QTest::newRow("float beyond double range") << EditType::Float << QString(400, '9') << "."
                                               << QString(400, '9') << 0 << 0.0 << unreadable << 1;
}

void TestEditRules::changed_numberTexts_valuesMessagesAndChange()
{
    QFETCH(EditType, type);
    QFETCH(QString, text);
    QFETCH(QString, dec);
    QFETCH(QString, finalText);
    QFETCH(int, valueInteger);
    QFETCH(double, valueFloat);
    QFETCH(QStringList, messages);
    QFETCH(int, changes);

    EditValues v;
    v.valueInteger = 5;
    v.valueFloat = 5.5;
    const EditOutcome o = EditRules::changed(text, type, v, dec.at(0));
    QCOMPARE(o.text, finalText);
    QCOMPARE(o.values.valueInteger, valueInteger);
    QCOMPARE(o.values.valueFloat, valueFloat);
    QCOMPARE(o.messages(), messages);
    QCOMPARE(o.changeCount(), changes);
}

void TestEditRules::changed_plusSigns_eachRemovalSetsText()
{
    const EditOutcome o = EditRules::changed("1+2+x", EditType::Integer, {}, QLatin1Char('.'));
    // Characters are taken out one at a time, and each removal sets the text anew: first the x,
    // then the plus signs from the left.
    QCOMPARE(o.textsSet(), (QStringList{"1+2+", "12+", "12"}));
    QCOMPARE(o.text, QStringLiteral("12"));
    QCOMPARE(o.values.valueInteger, 12);
    // Three texts are set but a single change is reported, and it is the last event, when the text
    // is already the final 12.
    QCOMPARE(o.changeCount(), 1);
    QCOMPARE(o.events.last().kind, EditEvent::Change);
}

void TestEditRules::changed_stringField_onlyFiresChange()
{
    EditValues v;
    v.valueInteger = 3;
    const EditOutcome o = EditRules::changed("abc", EditType::String, v, QLatin1Char('.'));
    // Comparing the whole event list also proves that no text was set and no message given.
    QCOMPARE(o.events, (QList<EditEvent>{{EditEvent::Change, QString()}}));
    QCOMPARE(o.values.valueInteger, 3);
}

void TestEditRules::entering_types_maxLengthAndLook_data()
{
    QTest::addColumn<EditType>("type");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("seconds");
    // -1 means that entering leaves the limit as it is.
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("look");

    QTest::newRow("string") << EditType::String << false << false << -1 << true;
    QTest::newRow("float") << EditType::Float << false << false << 16 << true;
    // A read-only float field still gets its limit of 16, whereas a read-only date field keeps the
    // one it has. Neither takes on the focus look.
    QTest::newRow("float read-only") << EditType::Float << true << false << 16 << false;
    // The limits fit the finished texts: 10 for 15/06/2026, 5 for 10:20 and 8 for 10:20:30.
    QTest::newRow("date") << EditType::Date << false << false << 10 << true;
    QTest::newRow("time") << EditType::Time << false << false << 5 << true;
    QTest::newRow("time seconds") << EditType::Time << false << true << 8 << true;
    QTest::newRow("date read-only") << EditType::Date << true << false << -1 << false;
}

void TestEditRules::entering_types_maxLengthAndLook()
{
    QFETCH(EditType, type);
    QFETCH(bool, readOnly);
    QFETCH(bool, seconds);
    QFETCH(int, maxLength);
    QFETCH(bool, look);

    EditSettings s;
    s.editType = type;
    s.readOnly = readOnly;
    s.timeSeconds = seconds;
    const EnterOutcome e = EditRules::entering(s, 0, 300);
    QCOMPARE(e.maxLength, maxLength);
    QCOMPARE(e.focusLook, look);
    // Widening goes together with the focus look in all these rows, so one column serves both
    // checks.
    QCOMPARE(e.widen, look);
}

void TestEditRules::leaving_texts_formattedText_data()
{
    QTest::addColumn<EditType>("type");
    QTest::addColumn<EditAlignment>("align");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("int minus to front")
        << EditType::Integer << EditAlignment::None << 0 << 0 << "12-"
        << "-12";
    QTest::newRow("int empty stays empty")
        << EditType::Integer << EditAlignment::None << 0 << 0 << ""
        << "";
    QTest::newRow("int value fill 7") << EditType::Integer << EditAlignment::Value << 4 << 0 << "7"
                                      << "0007";
    // The sign counts towards the length of 4, and the zeros go between it and the digits.
    QTest::newRow("int value fill -5")
        << EditType::Integer << EditAlignment::Value << 4 << 0 << "-5"
        << "-005";
    QTest::newRow("int value fill long enough")
        << EditType::Integer << EditAlignment::Value << 4 << 0 << "12345"
        << "12345";
    QTest::newRow("int right align no fill")
        << EditType::Integer << EditAlignment::Right << 4 << 0 << "7"
        << "7";
    QTest::newRow("float p2 5") << EditType::Float << EditAlignment::None << 0 << 2 << "5"
                                << "5.00";
    QTest::newRow("float p2 cut") << EditType::Float << EditAlignment::None << 0 << 2 << "3.14159"
                                  << "3.14";
    QTest::newRow("float p2 one decimal")
        << EditType::Float << EditAlignment::None << 0 << 2 << "3.1"
        << "3.10";
    // With a precision set, an empty float field becomes 0.00, while an empty integer field stays
    // empty.
    QTest::newRow("float p2 empty") << EditType::Float << EditAlignment::None << 0 << 2 << ""
                                    << "0.00";
    QTest::newRow("float p2 minus last") << EditType::Float << EditAlignment::None << 0 << 2 << "7-"
                                         << "-7.00";
    // The decimals are completed before the filling: -5.5 becomes -5.50, five characters, and two
    // zeros behind the sign bring it to 7.
    QTest::newRow("float p2 value fill 7")
        << EditType::Float << EditAlignment::Value << 7 << 2 << "-5.5"
        << "-005.50";
    QTest::newRow("float p2 value fill positive")
        << EditType::Float << EditAlignment::Value << 7 << 2 << "5.5"
        << "0005.50";
    QTest::newRow("float no precision")
        << EditType::Float << EditAlignment::None << 0 << 0 << "3.14159"
        << "3.14159";
    QTest::newRow("string right") << EditType::String << EditAlignment::Right << 6 << 0 << "ab"
                                  << "    ab";
    // Leading blanks are taken off first and the text is filled up at the end, so the two blanks
    // move from the front to the back.
    QTest::newRow("string left") << EditType::String << EditAlignment::Left << 6 << 0 << "  ab"
                                 << "ab    ";
    QTest::newRow("string left blanks only")
        << EditType::String << EditAlignment::Left << 6 << 0 << "   "
        << "      ";
    QTest::newRow("string centre 4") << EditType::String << EditAlignment::Center << 6 << 0 << "ab"
                                     << "  ab  ";
    // The blanks in front are half of the missing ones, with a half rounded to the even number: 1
    // missing gives 0, 3 give 2, and 5 give 2 again. The remainder goes behind the text.
    QTest::newRow("string centre 1 puts none")
        << EditType::String << EditAlignment::Center << 6 << 0 << "abcde"
        << "abcde ";
    QTest::newRow("string centre 3 puts 2")
        << EditType::String << EditAlignment::Center << 6 << 0 << "abc"
        << "  abc ";
    QTest::newRow("string centre 5 puts 2")
        << EditType::String << EditAlignment::Center << 6 << 0 << "a"
        << "  a   ";
    QTest::newRow("string long enough")
        << EditType::String << EditAlignment::Right << 6 << 0 << "abcdef"
        << "abcdef";
    QTest::newRow("string value nothing")
        << EditType::String << EditAlignment::Value << 6 << 0 << "ab"
        << "ab";
    QTest::newRow("string none nothing")
        << EditType::String << EditAlignment::None << 6 << 0 << "ab"
        << "ab";
    QTest::newRow("string empty stays") << EditType::String << EditAlignment::Right << 6 << 0 << ""
                                        << "";
}

void TestEditRules::leaving_texts_formattedText()
{
    QFETCH(EditType, type);
    QFETCH(EditAlignment, align);
    QFETCH(int, length);
    QFETCH(int, precision);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    EditSettings s;
    s.editType = type;
    s.editAlign = align;
    s.editLengthAlign = length;
    s.editPrecision = precision;
    EditValues start;
    // A number that no row contains, so an emptied integer field that keeps its value can be told
    // from one that was set to 0.
    start.valueInteger = 9;
    // Runs the change handling first, as typing would have done, so that leaving() starts from
    // values that belong to the text.
    const EditOutcome first = EditRules::changed(text, type, start, QLatin1Char('.'));
    const EditOutcome o = EditRules::leaving(text, s, first.values, {}, QDateTime());
    QCOMPARE(o.text, expected);
    QVERIFY(o.messages().isEmpty());
    // The filled text must still mean the same number. toInt() reads base 10 by default, so the
    // leading zeros of 0007 do not make it octal.
    if (type == EditType::Integer && !expected.isEmpty())
        QCOMPARE(o.values.valueInteger, expected.toInt());
    if (type == EditType::Float)
        QCOMPARE(o.values.valueFloat, expected.toDouble());
    if (type == EditType::Integer && expected.isEmpty())
        QCOMPARE(o.values.valueInteger, 9);
}

void TestEditRules::leaving_floatMinusAtEnd_eachStepRunsChangeHandling()
{
    EditSettings s;
    s.editType = EditType::Float;
    s.editPrecision = 2;
    const EditOutcome o = EditRules::leaving("7-", s, {}, {}, QDateTime());
    // Moving the sign and adding the decimals are two separate steps, and each one sets the text
    // and reports a change. The values passed in are defaults, so the -7 below comes from this
    // handling.
    QCOMPARE(o.textsSet(), (QStringList{"-7", "-7.00"}));
    QCOMPARE(o.changeCount(), 2);
    QCOMPARE(o.values.valueFloat, -7.0);
    QCOMPARE(o.values.valueInteger, -7);
}

void TestEditRules::leaving_outOfRangeFilled_showsMessageAgain()
{
    EditSettings s;
    s.editType = EditType::Integer;
    s.editAlign = EditAlignment::Value;
    // The text has ten digits, so a length of 11 forces one zero in front. Setting the filled text
    // runs the change handling, and that is where the message comes from.
    s.editLengthAlign = 11;
    const EditOutcome o = EditRules::leaving("2147483648", s, {}, {}, QDateTime());
    QCOMPARE(o.text, QStringLiteral("02147483648"));
    QCOMPARE(o.messages(), QStringList{EditRules::RangeIntegerMessage});
    QCOMPARE(o.values.valueInteger, 0);
}

void TestEditRules::leaving_invalidDateOrTime_messageAndValues()
{
    const QDateTime now(QDate(2026, 3, 9), QTime(10, 20, 30));
    EditSettings s;
    s.editType = EditType::Date;
    EditOutcome o = EditRules::leaving("3102", s, {}, {}, now);
    QCOMPARE(o.text, QStringLiteral("3102"));
    QCOMPARE(o.messages(), QStringList{"Date incorrect"});
    // A refused date leaves the typed text in place, so there is no change to report, although the
    // values do become those of today.
    QCOMPARE(o.changeCount(), 0);
    // 1 January 2000 is day 36526; 9497 days lead to 1 January 2026 and another 67 to 9 March,
    // which makes 46090.
    QCOMPARE(o.values.valueInteger, 46090); // 9 March 2026
    QCOMPARE(o.values.valueDate, 46090.0);

    o = EditRules::leaving("1506", s, {}, {}, now);
    QCOMPARE(o.text, QStringLiteral("15/06/2026"));
    QCOMPARE(o.changeCount(), 1);

    // A digit as the date separator splits off a year beyond the field's four
    // digits: refused like any other impossible date, the values stay today.
    EditSeparators digitSeparator;
    digitSeparator.date = QLatin1Char('0');
    o = EditRules::leaving("1506012345678", s, {}, digitSeparator, now);
    QCOMPARE(o.messages(), QStringList{"Date incorrect"});
    QCOMPARE(o.values.valueInteger, 46090);
    QCOMPARE(o.values.valueDate, 46090.0);

    s.editType = EditType::Time;
    s.timeSeconds = true;
    o = EditRules::leaving("2561", s, {}, {}, now);
    QCOMPARE(o.text, QStringLiteral("10:20:30"));
    QCOMPARE(o.messages(), QStringList{"Time incorrect"});
    // In contrast to the date, the refused digits are replaced by the current time, and setting
    // that text counts as a change.
    QCOMPARE(o.changeCount(), 1);
    // 37230 seconds out of the 86400 of a day. The divisor is a double because an integer division
    // would give 0.
    QCOMPARE(o.values.valueTime, (10 * 3600 + 20 * 60 + 30) / 86400.0);
}

QTEST_GUILESS_MAIN(TestEditRules)
#include "tst_editrules.moc"
