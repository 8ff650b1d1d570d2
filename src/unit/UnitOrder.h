#pragma once

#include "catalogue/CatalogueLookup.h"

#include <QString>
#include <vector>

class UnitStore;

// One line of the consolidated order: a code, kind and period with the
// copies of every department, its amount computed from the total copies and
// the catalogue's prices as a subscription is (a code the catalogue does not
// hold, or months that cannot be read: the sum of the lines' own amounts).
struct UnitOrderLine {
    int kind = 0;
    QString code;
    QString name;
    QString period;
    qint64 copies = 0;
    double amount = 0;
    double listAmount = 0; // the departments' own amounts, summed
    bool unknownCode = false;
    struct Share {
        qint64 department = 0;
        int copies = 0;
    };
    std::vector<Share> shares; // by department name; empty when read grouped
};

// The lines of one 报刊种类, sorted by code, kind and period.
struct UnitOrderSection {
    QString sort;
    std::vector<UnitOrderLine> lines;
    qint64 copies = 0;
    double amount = 0;
};

// The consolidated order for the post office: the lines priced and put into
// their sections, with subtotals and the grand total.
class UnitOrder {
public:
    UnitOrder() = default;
    // `lines` hold code, kind, period, total copies and list amount, each
    // combination once; their name is kept where the catalogue has none.
    UnitOrder(std::vector<UnitOrderLine> lines, const CatalogueLookup& catalogue);
    // Summed by the engine: what is kept grows with the distinct
    // periodicals, not with the lines (no shares).
    static UnitOrder of(const UnitStore& store, const CatalogueLookup& catalogue);

    const std::vector<UnitOrderSection>& sections() const { return m_sections; }
    qint64 totalCopies() const { return m_totalCopies; }
    double totalAmount() const { return m_totalAmount; }

private:
    std::vector<UnitOrderSection> m_sections;
    qint64 m_totalCopies = 0;
    double m_totalAmount = 0;
};
