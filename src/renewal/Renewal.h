#pragma once

#include "renewal/RenewalPlanTable.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Connection;

// Renewal of a past year's orders for the subscription year of today: each
// order is made again as subscribing that periodical by hand would make it
// (the same copies, the chosen months, today's catalogue prices through the
// order dialog's price text, the dialog's checks and the amount rule), the
// report of what changes is shown first, and posting moves the old year into
// the order history in the same transaction as the new rows.
namespace Renewal {

// The months every renewed order gets.
enum class Months {
    WholeYear,   // January to December (moved to the earliest open month)
    SameAsBefore // the months of last year's order (moved likewise)
};

using Line = RenewalLine;

struct Totals {
    int lines = 0;
    int renewed = 0;
    double oldAmount = 0; // every order of the old year
    double newAmount = 0; // the renewed ones
};

// The plan's lines, one per order of the old year in the order list's
// order. They are kept in a scratch file (RenewalPlanTable), not in memory;
// at() reads one.
class Lines {
public:
    int size() const { return table ? table->lineCount() : 0; }
    Line at(int index) const { return table->line(index); }

    std::shared_ptr<RenewalPlanTable> table;
};

// A plan lives no longer than the connection it was made on.
struct Plan {
    int fromYear = 0;
    int toYear = 0;
    QDate today;
    Months months = Months::WholeYear;
    Lines lines; // every order of fromYear, as read, and what renewing it makes
    Totals kinds[3];
    Totals overall;
};

// The latest year before the subscription year of `today` that the order
// list holds orders of.
std::optional<int> latestPastYear(const Connection& db, const QDate& today);
// Every such year, latest first.
std::vector<int> pastYears(const Connection& db, const QDate& today);

// Reads the orders and catalogues and works the renewal out, writing nothing
// to the file: the lines go to a scratch file attached to `db`, outside any
// transaction. `year` defaults to latestPastYear(). Throws AppError when there
// is no past year to renew or `year` is not before the subscription year of
// `today`.
Plan plan(Connection& db, const QDate& today, Months months, QChar decimalSeparator,
          std::optional<int> year = std::nullopt);

// Posts the plan in one transaction and returns the renewal's number.
// Throws RowChangedError, writing nothing, when an order of the old year was
// changed or deleted after the plan was made.
qint64 apply(Connection& db, const Plan& plan);

} // namespace Renewal
