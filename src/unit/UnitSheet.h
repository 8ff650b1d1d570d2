#pragma once

#include "store/GridColumn.h"
#include "store/TableSource.h"
#include "unit/UnitOrder.h"
#include "unit/UnitSummary.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// A view of the unit's summary as rows of a grid: what the summary window
// shows and what the export and the printout write. Subtotal and total rows
// are rows of their own (their first column says which), so every writer puts
// them where they belong without knowing about sections.
class UnitSheet : public TableSource {
public:
    enum class View { Order, Distribution, Departments };

    UnitSheet(View view, const UnitSummary& summary);
    // The consolidated order alone, as UnitOrder::of sums it from the store.
    explicit UnitSheet(const UnitOrder& order);

    // The view of what the store holds: the consolidated order summed by the
    // engine, the other two from every line.
    static std::unique_ptr<UnitSheet> read(View view, const UnitStore& store,
                                           const CatalogueLookup& catalogue);

    View view() const { return m_view; }
    const GridColumns& columns() const { return m_columns; }
    // "汇总订单", "分送表", "部门订单与预算"
    static QString title(View view);
    // "order", "distribution", "departments" as the command line names them.
    static bool parse(const QString& name, View* view);

    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString& field) const override;
    FieldKind fieldKind(const QString& field) const override;
    // The section (consolidated order, distribution list) or the department
    // (departments view) a row is in, its subtotal row included; empty for
    // the total.
    QString groupOf(int row) const override { return m_rows[size_t(row)].group; }
    // A subtotal or total row, or a department over its budget: the window
    // shows these apart.
    bool isSumRow(int row) const { return m_rows[size_t(row)].sum; }
    bool isMarked(int row) const { return m_rows[size_t(row)].marked; }

private:
    struct Row {
        QVariantList cells;
        bool sum = false;
        bool marked = false;
        QString group;
    };
    void addRow(QVariantList cells, bool sum = false, bool marked = false,
                const QString& group = QString());
    void buildOrder(const UnitOrder& s);
    void buildDistribution(const UnitSummary& s);
    void buildDepartments(const UnitSummary& s);

    View m_view;
    GridColumns m_columns;
    std::vector<Row> m_rows;
};
