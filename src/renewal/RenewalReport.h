#pragma once

#include "renewal/Renewal.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <vector>

// The renewal report as a list the writers print and export: one row per
// order of the old year (renewed ones first, by kind, then those that cannot
// be renewed, each with its reason), then a subtotal per kind and the total,
// old and new.
namespace RenewalReport {

GridColumns columns();

// The report's rows over a plan, read from the plan's scratch file a window
// at a time: the window, the writers and the command line read a report of
// any length in the same memory. The two windows used last are kept, so a
// page or a screen that straddles two is drawn without reading again.
class Rows : public TableSource {
public:
    static constexpr int defaultWindowRows = 1024;

    explicit Rows(Renewal::Plan plan, int windowRows = defaultWindowRows);

    int rowCount() const override { return m_lineCount + int(m_totals.size()); }
    QVariant value(int row, const QString& field) const override;
    FieldKind fieldKind(const QString& field) const override;

    const Renewal::Plan& plan() const { return m_plan; }
    // Windows read so far, counting a window read again: for tests.
    int windowsRead() const { return m_windowsRead; }

private:
    struct Window {
        int number = -1;
        std::vector<QVariantList> rows;
    };
    const QVariantList& lineRow(int row) const;

    Renewal::Plan m_plan;
    int m_windowRows;
    int m_lineCount = 0;
    std::vector<QVariantList> m_totals;
    mutable Window m_windows[2];
    mutable int m_lastUsed = 0;
    mutable int m_windowsRead = 0;
};

Rows table(const Renewal::Plan& plan);

// "12.50%" / "-3.00%"; empty when the old amount was 0.
QString percentText(const Renewal::Line& line);
// A two-decimal amount, as the grids show amounts.
QString money(double amount);
// The page header's centre line: "续订报告 2011 → 2012".
QString title(const Renewal::Plan& plan);
// One line per kind with orders and one overall: the counts and sums.
QStringList totalsText(const Renewal::Plan& plan);

} // namespace RenewalReport
