#pragma once

#include "catalogue/CatalogueLookup.h"

#include <QString>
#include <optional>

// What a line of a unit's order costs by the clerk's catalogue: the one home
// of the amount rule for the consolidated order, the departments' totals and
// their lines.
namespace UnitCharge {

struct Months {
    QString year;
    int start = 0;
    int end = 0;
    bool valid = false;
};
Months monthsOf(const QString& period);

// A catalogue price as the order list holds it: the order dialog's price text
// (PeriodRules::priceText, 15 significant digits) read back, so the unit
// charges what subscribing and renewal charge (122778.85714285714 in the
// catalogue is 122778.857142857 in an order).
double listedPrice(double price);

// The amount `copies` for `period` cost at the catalogue's prices as the
// order list holds them (listedPrice, then PeriodRules::amount); none when the period's months
// cannot be read. AppError for more copies than can be charged.
std::optional<double> catalogueAmount(qint64 copies, const QString& period,
                                      const CatalogueLookup::Entry& entry);
std::optional<double> catalogueAmount(qint64 copies, const Months& months,
                                      const CatalogueLookup::Entry& entry);

} // namespace UnitCharge
