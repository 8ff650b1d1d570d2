#pragma once

#include "store/CatalogueLookup.h"
#include "store/UnitList.h"
#include "store/UnitStore.h"

#include <QString>
#include <optional>
#include <vector>

// What a unit's clerk makes of the departments' lists: the consolidated
// order for the post office, who gets how many copies of what, and each
// department's total against its budget. Computed from the stored lines and
// the clerk's catalogue; nothing here reads or writes a file.
class UnitSummary {
public:
    struct Department {
        qint64 id = 0;
        QString name;
        std::optional<double> budget;
    };
    struct Line {
        qint64 department = 0;
        UnitLine line;
    };

    UnitSummary(const std::vector<Department>& departments, const std::vector<Line>& lines,
                const CatalogueLookup& catalogue);
    // The summary of what the store holds.
    static UnitSummary of(const UnitStore& store, const CatalogueLookup& catalogue);

    // One line of the consolidated order: a code, kind and period with the
    // copies of every department, its amount computed from the total copies
    // and the catalogue's prices as a subscription is (a code the catalogue
    // does not hold: the sum of the lines' own amounts).
    struct OrderLine {
        int kind = 0;
        QString code;
        QString name;
        QString period;
        int copies = 0;
        double amount = 0;
        bool unknownCode = false;
        struct Share {
            qint64 department = 0;
            int copies = 0;
        };
        std::vector<Share> shares; // by department name
    };
    // The lines of one 报刊种类, sorted by code, kind and period.
    struct Section {
        QString sort;
        std::vector<OrderLine> lines;
        qint64 copies = 0;
        double amount = 0;
    };
    const std::vector<Section>& order() const { return m_sections; }
    qint64 totalCopies() const { return m_totalCopies; }
    double totalAmount() const { return m_totalAmount; }

    // A department's line as it is charged, with what the clerk should look at.
    struct DepartmentLine {
        UnitLine line;
        double amount = 0; // by the catalogue's prices where it holds the code
        bool unknownCode = false;
        bool priceDiffers = false; // the list's prices or amount are not the catalogue's
        bool duplicate = false;    // the same code with overlapping months in this department
    };
    struct DepartmentTotal {
        Department department;
        std::vector<DepartmentLine> lines; // sorted by code, kind and period
        qint64 copies = 0;
        double amount = 0;
        std::optional<double> remaining; // budget - amount, when there is a budget
        bool overBudget() const { return remaining && *remaining < -0.005; }
    };
    const std::vector<DepartmentTotal>& departments() const { return m_departments; }
    const DepartmentTotal* department(qint64 id) const;

private:
    void chargeLines(const CatalogueLookup& catalogue);
    void consolidate(const CatalogueLookup& catalogue);

    std::vector<DepartmentTotal> m_departments;
    std::vector<Section> m_sections;
    qint64 m_totalCopies = 0;
    double m_totalAmount = 0;
};
