#pragma once

#include "store/StoredOrder.h"

#include <QChar>
#include <QDate>
#include <QString>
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

struct Line {
    QString code;
    QString title;
    int kind = 0;
    int copies = 0;
    QString oldPeriod;
    double oldAmount = 0;
    bool renewed = false;
    // When renewed: the new row as subscribing would store it.
    QString newPeriod;
    double annualPrice = 0;
    double monthlyPrice = 0;
    double newAmount = 0;
    // When not renewed: why.
    QString reason;

    double difference() const { return newAmount - oldAmount; }
    // The change in percent of the old amount; none when the old amount is 0.
    std::optional<double> percent() const;
};

struct Totals {
    int lines = 0;
    int renewed = 0;
    double oldAmount = 0; // every order of the old year
    double newAmount = 0; // the renewed ones
};

struct Plan {
    int fromYear = 0;
    int toYear = 0;
    QDate today;
    Months months = Months::WholeYear;
    std::vector<StoredOrder> archived; // every order of fromYear, as read
    std::vector<Line> lines;           // one per archived order, same order
    Totals kinds[3];
    Totals overall;
};

// The latest year before the subscription year of `today` that the order
// list holds orders of.
std::optional<int> latestPastYear(const Connection& db, const QDate& today);

// Reads the orders and catalogues and works the renewal out, writing nothing.
// `year` defaults to latestPastYear(). Throws AppError when there is no past
// year to renew or `year` is not before the subscription year of `today`.
Plan plan(const Connection& db, const QDate& today, Months months, QChar decimalSeparator,
          std::optional<int> year = std::nullopt);

// Posts the plan in one transaction and returns the renewal's number.
// Throws RowChangedError, writing nothing, when an order of the old year was
// changed or deleted after the plan was made.
qint64 apply(Connection& db, const Plan& plan);

} // namespace Renewal
