#pragma once

#include "unit/UnitList.h"

#include <QString>

// The door every department's line passes, whatever file it came from: each
// field checked as the order list writes it, the names made harmless to
// show. A line that fails is refused whole with the first reason (Chinese);
// nothing is mended but the names' invisible characters.
namespace UnitLineCheck {

// A code as a catalogue holds it: at most this long, no control characters.
constexpr int maxCodeLength = 32;
// A title, a department's name or any cell of a list: at most this many
// characters (a periodical's title is well below 100).
constexpr int maxTextLength = 1000;
constexpr int maxCopies = 1'000'000;
// An amount (and a department's budget) is bounded as a catalogue's price
// is: a finite number from 0 to this.
extern const double maxAmount;
// The lines one list may hold.
constexpr int maxLines = 200'000;

// Control characters (C0, DEL, C1), the bidirectional controls and marks,
// line and paragraph separators and unpaired surrogates replaced by what
// shows them without obeying them: C0 and DEL by the Unicode control
// pictures (U+2400-U+2421), the others by U+FFFD. No NUL survives.
QString cleanedName(const QString& text);

// Why the period is not one the order list writes ("yyyy.mm.dd-mm.dd": the
// first of the start month to the last day of the end month, start <= end,
// as PeriodRules::periodText makes it); empty when it is.
QString periodProblem(const QString& period);
// Why the amount is not one a line may hold; empty when it is.
QString amountProblem(double amount);

// Checks every field of a line and cleans its title; empty when it passes,
// else why not.
QString problem(UnitLine& line);

} // namespace UnitLineCheck
