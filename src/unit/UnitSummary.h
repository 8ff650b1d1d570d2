#pragma once

#include "catalogue/CatalogueLookup.h"
#include "unit/UnitList.h"
#include "unit/UnitOrder.h"
#include "unit/UnitStore.h"

#include <QString>
#include <optional>
#include <vector>

// What a unit's clerk makes of the departments' lists: the consolidated
// order for the post office, who gets how many copies of what, and each
// department's total against its budget. Computed from the stored lines and
// the clerk's catalogue; nothing here reads or writes a file. It holds every
// line: the views that list them use it; the consolidated order alone is
// UnitOrder::of, summed by the engine.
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

    using OrderLine = UnitOrderLine;
    using Section = UnitOrderSection;
    const UnitOrder& consolidated() const { return m_order; }
    const std::vector<Section>& order() const { return m_order.sections(); }
    qint64 totalCopies() const { return m_order.totalCopies(); }
    double totalAmount() const { return m_order.totalAmount(); }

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
    // One list's lines charged and marked as they would be stored, without
    // the consolidated order: what taking the list in reports.
    static DepartmentTotal checkedList(const UnitList& list, const CatalogueLookup& catalogue);

private:
    static void chargeDepartment(DepartmentTotal& t, const CatalogueLookup& catalogue);
    void chargeLines(const CatalogueLookup& catalogue);
    void consolidate(const CatalogueLookup& catalogue);

    std::vector<DepartmentTotal> m_departments;
    UnitOrder m_order;
};
