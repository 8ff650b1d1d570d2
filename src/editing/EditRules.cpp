/*
 * Works out what a typed field does when its text changes or is set and when it is entered or
 * left, without touching a widget. Changing, setting and leaving share one ChangeRun, which
 * carries the text and values along and records each new text, message and change notice in order.
 * A new text goes through set, which runs the change handling on it again, so the values follow
 * the text. The caller gets the final text, the values and the event list to play back on the
 * field.
 */
#include "editing/EditRules.h"

#include "editing/DateTimeCompletion.h"

#include <cmath>

const QString EditRules::RangeIntegerMessage =
    QStringLiteral("Range Max. : -2147483647 <-> 2147483647");
const QString EditRules::RangeFloatMessage =
    QStringLiteral("Range Max. :\r - Integer : -2147483647 <-> 2147483647\r"
                   " - Float   : 5.0e-324 <-> 1.7e+308");

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Plays the change handling. Setting the text runs the handling again on the
// new text; the run that set it then ends, because the nested run has already
// done everything on the same text (going on would compute the same values a
// second time and show an out-of-range message box twice for one keystroke).
struct ChangeRun {
    QString text;
    EditValues values;
    QList<EditEvent> events;
    EditType type;
    QChar dec;

    // An equal text ends here without an event or another run. This also ends the recursion once
    // cleaning has nothing left to remove.
    void set(const QString& t)
    {
        if (t == text)
            return;
        text = t;
        events.append({EditEvent::SetText, t});
        run();
    }

    void message(const QString& m) { events.append({EditEvent::Message, m}); }
    void fireChange() { events.append({EditEvent::Change, QString()}); }

    // Number fields are cleaned in stages, each restarting the run: Integer text "1a+2" becomes
    // "1+2", then "12", and only the last run stores 12 and fires the change.
    void run()
    {
        if (type != EditType::Integer && type != EditType::Float) {
            fireChange();
            return;
        }
        if (text.isEmpty()) { // the values keep what they had
            fireChange();
            return;
        }
        QString kept;
        for (QChar c : text) {
            if (isDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('+') ||
                (type == EditType::Float && (c == QLatin1Char(',') || c == QLatin1Char('.'))))
                kept.append(c);
        }
        if (kept != text) {
            set(kept);
            return;
        }
        // Zeroed before the early exits below, so a lone "-" counts as 0. A lone "+" turns into an
        // empty text, which keeps these zeros.
        values.valueFloat = 0;
        values.valueInteger = 0;
        const int plus = text.indexOf(QLatin1Char('+'));
        if (plus >= 0) { // one plus sign per setting of the text
            set(QString(text).remove(plus, 1));
            return;
        }
        if (text == QLatin1String("-"))
            return; // no contentChanged: the user has only begun a negative number
        // Only the reading uses the moved minus: "5-" counts as -5 while the text stays as typed
        // until the field is left.
        const QString number = EditRules::minusToFront(text);
        double v = 0;
        // A text such as "1-2-3" is no number even with one minus moved; it gets this message in
        // Integer fields too, and the change still fires.
        if (!EditRules::readFloat(number, dec, &v)) {
            message(EditRules::RangeFloatMessage);
            values.valueFloat = 0;
            values.valueInteger = 0;
        } else if (type == EditType::Integer) {
            // The lower limit is -2147483647 on purpose, symmetric with the upper.
            if (v > EditRules::IntegerLimit || v < -double(EditRules::IntegerLimit)) {
                // For 2147483648 both values end as 0, since valueFloat was already cleared above.
                message(EditRules::RangeIntegerMessage);
                values.valueInteger = 0;
            } else {
                values.valueInteger = qint32(v);
                values.valueFloat = v;
            }
        } else {
            values.valueFloat = v;
            // The fraction is cut, not rounded: 3.9 gives 3 and -3.9 gives -3. The range is tested
            // before the cast because converting an outlying double to qint32 is undefined.
            const double t = std::trunc(v);
            // Beyond the 32-bit range the whole-number value has no meaning: 0.
            values.valueInteger =
                (t > EditRules::IntegerLimit || t < -2147483648.0) ? 0 : qint32(t);
        }
        fireChange();
    }
};

// Round half to even, as the centring fill does it (1 -> 0, 3 -> 2, 5 -> 2).
int halfEven(int twice)
{
    // The argument is double the number to round, so 5 stands for 2.5; an odd one lies exactly
    // halfway and goes to the even neighbour.
    const int q = twice / 2;
    if (twice % 2 == 0)
        return q;
    return (q % 2 == 0) ? q : q + 1;
}

} // namespace

EditSeparators EditSeparators::fromLocale(const QLocale& locale)
{
    // Takes the first character of the format that is no letter, space or quote: "dd.MM.yyyy"
    // gives a point. A format without one gives the fallback.
    auto firstSeparator = [](const QString& format, QChar fallback) {
        for (QChar c : format) {
            if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
                return c;
        }
        return fallback;
    };
    EditSeparators s;
    const QString dp = locale.decimalPoint();
    s.decimal = dp.isEmpty() ? QLatin1Char('.') : dp.at(0);
    s.date = firstSeparator(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    s.time = firstSeparator(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    return s;
}

// Lists intermediate texts too, in the order they were set, not just the final one.
QStringList EditOutcome::textsSet() const
{
    QStringList r;
    for (const EditEvent& e : events)
        if (e.kind == EditEvent::SetText)
            r.append(e.text);
    return r;
}

QStringList EditOutcome::messages() const
{
    QStringList r;
    for (const EditEvent& e : events)
        if (e.kind == EditEvent::Message)
            r.append(e.text);
    return r;
}

// Can be 0, as for a lone minus, or above 1, since leaving may set the text several times.
int EditOutcome::changeCount() const
{
    int n = 0;
    for (const EditEvent& e : events)
        n += e.kind == EditEvent::Change ? 1 : 0;
    return n;
}

namespace EditRules {

QString minusToFront(const QString& text)
{
    // The search starts at the second character, so a leading minus stays put: "12-3" becomes
    // "-123". Just one minus is moved per call.
    const int at = text.indexOf(QLatin1Char('-'), 1);
    if (at < 1)
        return text;
    return QLatin1Char('-') + QString(text).remove(at, 1);
}

// Rebuilds the text with a point for the C locale, so "-1,5" with a comma separator is converted
// as "-1.5". Exponents, group separators and a second decimal separator are refused, and a refusal
// leaves *value untouched.
bool readFloat(const QString& text, QChar decimalSeparator, double* value)
{
    QString c;
    int digits = 0;
    bool separator = false;
    int i = 0;
    if (text.startsWith(QLatin1Char('-'))) {
        c.append(QLatin1Char('-'));
        i = 1;
    }
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (isDigit(ch)) {
            c.append(ch);
            ++digits;
        } else if (ch == decimalSeparator && !separator) {
            separator = true;
            c.append(QLatin1Char('.'));
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    // Overflow comes back as infinity and is refused. As the characters were checked above, a
    // failed conversion yielding 0 can only be an underflow.
    if (!std::isfinite(v) || (!ok && v != 0))
        return false;
    *value = ok ? v : 0.0; // an underflow reads as zero
    return true;
}

EditOutcome changed(const QString& text, EditType type, const EditValues& values,
                    QChar decimalSeparator)
{
    // The text already stands in the field, so the handling runs at once and a text is recorded
    // only if cleaning alters it.
    ChangeRun run{text, values, {}, type, decimalSeparator};
    run.run();
    return {run.text, run.values, run.events};
}

EditOutcome setText(const QString& current, const QString& text, EditType type,
                    const EditValues& values, QChar decimalSeparator)
{
    // Starts from the current text, so setting an equal one yields no events and keeps the values.
    ChangeRun run{current, values, {}, type, decimalSeparator};
    run.set(text);
    return {run.text, run.values, run.events};
}

EnterOutcome entering(const EditSettings& s, int maxLength, int widthOnFocus)
{
    EnterOutcome r;
    // Comes before the read-only exit, so a read-only Float field without a limit of its own gets
    // this one too.
    if (s.editType == EditType::Float && maxLength == 0)
        r.maxLength = 16;
    if (s.readOnly)
        return r;
    r.focusLook = true;
    r.widen = widthOnFocus > 0;
    // Room for the completed text: two digits each for day and month, four for the year and two
    // separators make 10; a time needs 8 with seconds, 5 without.
    if (s.editType == EditType::Date)
        r.maxLength = 10;
    else if (s.editType == EditType::Time)
        r.maxLength = s.timeSeconds ? 8 : 5;
    return r;
}

// The steps build on each other's text, so their order counts. Where no step alters the text, the
// number values stay as passed in.
EditOutcome leaving(const QString& text, const EditSettings& s, const EditValues& values,
                    const EditSeparators& sep, const QDateTime& now)
{
    ChangeRun run{text, values, {}, s.editType, sep.decimal};
    const int L = s.editLengthAlign;
    const int P = s.editPrecision;
    const QChar blank = QLatin1Char(' ');

    if (s.editType == EditType::String && !run.text.isEmpty()) {
        if (s.firstCharUpper)
            run.set(QLocale().toUpper(run.text.left(1)) + run.text.mid(1));
        // Measured after capitalising, because the upper-case form can be longer. A text of L
        // characters or more is neither padded nor cut.
        const int len = run.text.size();
        if (s.editAlign != EditAlignment::None && L > 0 && len < L) {
            switch (s.editAlign) {
            case EditAlignment::Right:
                run.set(QString(L - len, blank) + run.text);
                break;
            case EditAlignment::Left: {
                // Old leading blanks go before the fill: "  ab" with L = 6 becomes "ab" and four
                // blanks.
                QString t = run.text;
                int lead = 0;
                while (lead < t.size() && t.at(lead) == blank)
                    ++lead;
                t.remove(0, lead);
                run.set(t.leftJustified(L, blank));
                break;
            }
            case EditAlignment::Center:
                // "abc" with L = 8 leaves a gap of 5, giving two blanks in front and three behind.
                run.set((QString(halfEven(L - len), blank) + run.text).leftJustified(L, blank));
                break;
            default:
                break;
            }
        }
    }
    // The zeros may land before a minus, which the next step repairs: "-5" with L = 4 becomes
    // "00-5", then "-005". An empty text becomes all zeros.
    if (s.editType == EditType::Integer && s.editAlign == EditAlignment::Value && L > 0 &&
        run.text.size() < L)
        run.set(QString(L - run.text.size(), QLatin1Char('0')) + run.text);
    if (s.editType == EditType::Integer || s.editType == EditType::Float)
        run.set(minusToFront(run.text));
    // Extra decimals are cut, not rounded, and the value follows: with P = 2, "1.239" becomes
    // "1.23", "1.5" becomes "1.50" and an empty text "0.00".
    if (s.editType == EditType::Float && P > 0) {
        if (run.text.isEmpty())
            run.set(QStringLiteral("0"));
        const int at = run.text.indexOf(sep.decimal);
        if (at < 0)
            run.set(run.text + sep.decimal + QString(P, QLatin1Char('0')));
        else
            run.set(run.text.left(at + 1 + P).leftJustified(at + 1 + P, QLatin1Char('0')));
    }
    // Runs after the decimals, which change the length. The zeros go behind the minus, as no later
    // step moves it: "-1.5" with L = 6 gives "-001.5".
    if (s.editType == EditType::Float && s.editAlign == EditAlignment::Value && L > 0 &&
        run.text.size() < L) {
        const QString zeros(L - run.text.size(), QLatin1Char('0'));
        if (run.text.startsWith(QLatin1Char('-')))
            run.set(QLatin1Char('-') + zeros + run.text.mid(1));
        else
            run.set(zeros + run.text);
    }
    if (s.editType == EditType::Date) {
        const DateCompletion d = DateTimeCompletion::completeDate(run.text, sep.date, now.date());
        if (!d.valid)
            run.message(DateTimeCompletion::DateIncorrect);
        // A refused date comes back as typed, so this sets nothing, yet the values below become
        // today's. They are assigned here because the change handling computes none for dates and
        // times.
        run.set(d.text);
        run.values.valueDate = d.value;
        run.values.valueFloat = d.value;
        run.values.valueInteger = DateTimeCompletion::wholeDays(d.value);
    } else if (s.editType == EditType::Time) {
        const TimeCompletion t =
            DateTimeCompletion::completeTime(run.text, sep.time, s.timeSeconds, now.time());
        if (!t.valid)
            run.message(DateTimeCompletion::TimeIncorrect);
        // Unlike a refused date, a refused time is replaced in the text by the current one. The
        // value is a fraction of a day, so 12:00 gives 0.5.
        run.set(t.text);
        run.values.valueTime = t.value;
        run.values.valueFloat = t.value;
    }
    return {run.text, run.values, run.events};
}

} // namespace EditRules
