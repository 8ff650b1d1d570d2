// The typed edit field's rules: a field of each type with settings, separators
// and a clock taken from the input, then a run of typed characters, texts set
// from outside, entering and leaving, applied the way the field applies them.
#include "FuzzCheck.h"

#include "editing/EditRules.h"
#include "support/PassedKey.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// A roll of 0 out of 0 to 7, one in eight, takes any 16-bit unit, lone surrogates and NUL
// included. The list must not be empty, because size() - 1 would wrap around.
QChar pick(FuzzedDataProvider& in, std::initializer_list<char16_t> usual)
{
    // Mostly a usual character, sometimes any UTF-16 unit at all.
    if (in.ConsumeIntegralInRange(0, 7) == 0)
        return QChar(in.ConsumeIntegral<char16_t>());
    const std::size_t i = in.ConsumeIntegralInRange<std::size_t>(0, usual.size() - 1);
    return QChar(*(usual.begin() + i));
}

QString someText(FuzzedDataProvider& in)
{
    const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 24);
    QString text;
    // The remaining_bytes() test ends the text with the input. A spent provider returns the low
    // end of a range, so pick() would otherwise roll 0 each time and pad the text with NULs.
    for (std::size_t i = 0; i < n && in.remaining_bytes() > 0; ++i)
        text.append(pick(in, {u'0', u'1', u'5', u'9', u'-', u'+', u'.', u',', u'/', u':', u' ',
                              u'a', u'x', u'e', u'#', u'\'', u'ß', u'日'}));
    return text;
}

bool finite(const EditValues& v)
{
    return std::isfinite(v.valueFloat) && std::isfinite(v.valueDate) && std::isfinite(v.valueTime);
}

// The change handling only ever removes characters from a number field's text
// and leaves the others as they are.
void checkChanged(const QString& before, const EditOutcome& o, EditType type)
{
    FUZZ_CHECK(finite(o.values));
    FUZZ_CHECK(o.changeCount() <= 1);
    FUZZ_CHECK(o.messages().size() <= 1);
    // Fields of the other types must get their text back exactly as it was set.
    if (type != EditType::Integer && type != EditType::Float) {
        FUZZ_CHECK(o.text == before);
        return;
    }
    FUZZ_CHECK(o.text.size() <= before.size());
    // A plus sign must be gone from both number types. A Float may keep both comma and full stop,
    // whichever decimal separator is set.
    for (QChar c : o.text) {
        const bool ok =
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
            (type == EditType::Float && (c == QLatin1Char(',') || c == QLatin1Char('.')));
        FUZZ_CHECK(ok);
    }
}

// Carries the state of one edit field from call to call. EditRules receives the current text,
// values and settings as arguments, and each method here stores the outcome for the next one.
struct Field {
    EditSettings settings;
    EditSeparators separators;
    QDateTime now;
    QString text;
    QString entryText;
    EditValues values;
    int caret = 0;
    int selStart = 0;
    int selLength = 0;
    int maxLength = 0;
    bool overwrite = false;

    void setText(const QString& t)
    {
        const EditOutcome o =
            EditRules::setText(text, t, settings.editType, values, separators.decimal);
        // Setting the text the field already holds must raise no events, so the comparison has to
        // come before text is overwritten.
        if (t == text)
            FUZZ_CHECK(o.events.isEmpty());
        else
            checkChanged(t, o, settings.editType);
        text = o.text;
        values = o.values;
        // Clamps caret and selection to a text that may have shrunk. selStart goes first because
        // selLength depends on it: with 3 characters left, a selection at 5 of length 4 becomes 3
        // and 0.
        caret = std::min(caret, int(text.size()));
        selStart = std::min(selStart, int(text.size()));
        selLength = std::min(selLength, int(text.size()) - selStart);
    }

    void type(QChar ch)
    {
        // In overwrite mode the step may select the one character after the caret, so that the
        // typed one replaces it. At the end of the text there is none to select.
        if (auto sel = EditRules::overwriteStep(overwrite, int(text.size()), caret, selLength)) {
            FUZZ_CHECK(sel->start == caret && sel->length == 1 && caret < text.size());
            selStart = sel->start;
            selLength = sel->length;
        }
        const int start = selLength > 0 ? selStart : caret;
        const KeyOutcome k = EditRules::filterKey(
            {ch, text, start, selLength, maxLength, overwrite}, settings, separators.decimal);
        if (settings.readOnly)
            FUZZ_CHECK(k.verdict != KeyVerdict::Pass);
        // -1 means the limit stays as it is.
        FUZZ_CHECK(k.maxLength == -1 || k.maxLength == 11);
        if (k.maxLength >= 0)
            maxLength = k.maxLength;
        // This comes before the verdict test, so a key that is not passed can still bring back the
        // text saved by enter().
        if (k.restoreEntryText)
            setText(entryText);
        if (k.verdict != KeyVerdict::Pass)
            return;
        // Uses k.ch, the character the filter returned, not the one typed. An empty result leaves
        // the field untouched.
        const std::optional<QString> t =
            applyPassedKey(text, k.ch, start, caret, selLength, maxLength);
        if (!t)
            return;
        setText(*t);
    }

    void enter(int widthOnFocus)
    {
        const EnterOutcome e = EditRules::entering(settings, maxLength, widthOnFocus);
        FUZZ_CHECK(e.maxLength == -1 || e.maxLength == 5 || e.maxLength == 8 || e.maxLength == 10 ||
                   e.maxLength == 16);
        if (e.maxLength >= 0)
            maxLength = e.maxLength;
        // Kept for type(), which puts it back when the filter asks for the entry text.
        entryText = text;
    }

    void leave()
    {
        const QString before = text;
        const EditOutcome o = EditRules::leaving(text, settings, values, separators, now);
        FUZZ_CHECK(finite(o.values));
        // Each text set on leaving runs the change handling, which may show
        // its message again; completion adds one of its own.
        FUZZ_CHECK(o.messages().size() <= o.textsSet().size() + 1);
        // Fill and completion grow a text to a bounded size at most.
        const int len = int(before.size());
        const int L = settings.editLengthAlign;
        const int P = settings.editPrecision;
        // The largest size allowed after leaving. For a Float of "5" with L = 8 and P = 2 it is
        // max(1 + 1 + 2, 8 + 1) = 9. An empty text counts as one digit, and an L of -1 or 0 never
        // decides the result.
        int bound = len;
        switch (settings.editType) {
        case EditType::String:
            bound = std::max(len + 2, L); // upper-casing one character may give three
            break;
        case EditType::Integer:
            bound = std::max(len, L);
            break;
        case EditType::Float:
            bound = std::max(std::max(len, 1) + 1 + P, L + 1);
            break;
        case EditType::Date:
            bound = std::max(len, 10);
            break;
        case EditType::Time:
            bound = std::max(len, 8);
            break;
        }
        FUZZ_CHECK(o.text.size() <= bound);
        text = o.text;
        values = o.values;
        // Leaving puts the caret at the end and drops the selection, since old positions may lie
        // outside the new text.
        caret = int(text.size());
        selStart = 0;
        selLength = 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    Field f;
    EditSettings& s = f.settings;
    s.editType = EditType(in.ConsumeIntegralInRange(0, 4));
    s.editAlign = EditAlignment(in.ConsumeIntegralInRange(0, 4));
    s.editLengthAlign = in.ConsumeIntegralInRange(-1, 40);
    s.editPrecision = in.ConsumeIntegralInRange(0, 20);
    s.readOnly = in.ConsumeIntegralInRange(0, 7) == 0;
    s.firstCharUpper = in.ConsumeBool();
    s.timeSeconds = in.ConsumeBool();
    s.editKeyByTab = pick(in, {13, 9, u'a'});
    f.separators.decimal = pick(in, {u'.', u',', u'\u066B'});
    f.separators.date = pick(in, {u'/', u'-', u'.'});
    f.separators.time = pick(in, {u':', u'.'});
    // Days stop at 28 so that the date is valid in every month.
    f.now = QDateTime(QDate(in.ConsumeIntegralInRange(1753, 9999), in.ConsumeIntegralInRange(1, 12),
                            in.ConsumeIntegralInRange(1, 28)),
                      QTime(in.ConsumeIntegralInRange(0, 23), in.ConsumeIntegralInRange(0, 59),
                            in.ConsumeIntegralInRange(0, 59)));
    f.overwrite = in.ConsumeBool();
    // The text is set before entering, so that entryText starts with it.
    f.setText(someText(in));
    f.enter(in.ConsumeIntegralInRange(0, 2));

    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0:
            f.setText(someText(in));
            break;
        case 1:
            f.leave();
            f.enter(in.ConsumeIntegralInRange(0, 2));
            break;
        case 2:
            // The caret is drawn independently of the selection, but start plus length never
            // passes the end of the text.
            f.caret = in.ConsumeIntegralInRange(0, int(f.text.size()));
            f.selStart = in.ConsumeIntegralInRange(0, int(f.text.size()));
            f.selLength = in.ConsumeIntegralInRange(0, int(f.text.size()) - f.selStart);
            break;
        case 3:
            f.overwrite = !f.overwrite;
            break;
        default:
            // 8, 13 and 27 are Backspace, Enter and Escape. Six of the ten step values lead here,
            // so typing dominates a run.
            f.type(pick(in, {8, 13, 27, u'0', u'3', u'7', u'-', u'+', u'.', u',', u'a', u'#', u'%',
                             u'(', u' ', u'ß', u'ﬃ'}));
        }
    }
    // Even an empty input gets its leaving checks this way.
    f.leave();
    return 0;
}
