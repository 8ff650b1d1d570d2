#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The order dialog's confirm checks, without the dialog: a function of the
// three field texts, the kind of periodical and today's date.
namespace OrderChecks {

// The input field a refusal sends the keyboard focus to.
enum class OrderField { Copies, StartMonth, EndMonth };

struct CheckResult {
    enum class Outcome {
        Passed,         // close the dialog confirmed
        Refused,        // show `message` (caption "提示"), focus `focus`
        ConversionError // a text is no whole number: `message` goes to the
                        // default error box and the focus does not move
    };
    // Which check refused: the command line words each in its own sentence.
    enum class Rule { None, Deadline, Copies, Months, WholeYear };
    Outcome outcome = Outcome::Passed;
    QString message;
    OrderField focus = OrderField::Copies; // meaningful for Refused only
    Rule rule = Rule::None;                // meaningful for Refused only

    bool passed() const { return outcome == Outcome::Passed; }
};

// A whole number as a strict integer conversion reads it: optional leading
// blanks, an optional sign, decimal digits, nothing after them, and within the
// signed 32-bit range. Anything else (empty, "-", "5 ", "1.0") is no value.
std::optional<int> integerValue(const QString& text);

// "'<text>' is not a valid integer value".
QString conversionMessage(const QString& text);

// Runs the five checks in their order; the first that fails decides.
CheckResult check(const QString& copies, const QString& startMonth, const QString& endMonth,
                  int orderKind, const QDate& today);

} // namespace OrderChecks
