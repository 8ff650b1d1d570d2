#pragma once

#include "store/GridColumn.h"
#include "store/TableSource.h"
#include "unit/UnitOrder.h"
#include "unit/UnitReceipts.h"
#include "unit/UnitStore.h"
#include "unit/UnitSummary.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

// A view of the unit's summary as rows of a grid: what the summary window
// shows and what the export and the printout write. Subtotal and total rows
// are rows of their own (their first column says which), so every writer puts
// them where they belong without knowing about sections.
class UnitSheet : public TableSource {
public:
    enum class View { Order, Distribution, Departments, Receipts };

    // `marks` (UnitStore's 公费/自费) split the departments view: a
    // department with a 自费 line lists its 公费 lines, their subtotal, its
    // 自费 lines, theirs, then its own subtotal; the unit's 公费 and 自费
    // totals come before the 总计. Without a 自费 line nothing is split. The
    // other views do not change with the marks.
    UnitSheet(View view, const UnitSummary& summary,
              const std::vector<UnitStore::PayerMark>& marks = {});
    // The consolidated order alone, as UnitOrder::of sums it from the store.
    explicit UnitSheet(const UnitOrder& order);
    // The receipts list (收款清单): one row per department and payer, then
    // the totals of 公费, 自费 and both.
    explicit UnitSheet(const UnitReceipts::Receipts& receipts);

    // The view of what the store holds: the consolidated order summed by the
    // engine, the receipts streamed from the lines, the other two from every
    // line (the departments view split by the stored marks).
    static std::unique_ptr<UnitSheet> read(View view, const UnitStore& store,
                                           const CatalogueLookup& catalogue);

    View view() const { return m_view; }
    const GridColumns& columns() const { return m_columns; }
    // "汇总订单", "分送表", "部门订单与预算", "收款清单"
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
    // The stored line a row of the departments view shows (not a subtotal):
    // what a 公费/自费 mark for that one line names.
    struct LineKey {
        QString department;
        QString code;
        QString period;
    };
    std::optional<LineKey> lineAt(int row) const;

private:
    struct Row {
        QVariantList cells;
        bool sum = false;
        bool marked = false;
        QString group;
        std::optional<LineKey> line;
    };
    void addRow(QVariantList cells, bool sum = false, bool marked = false,
                const QString& group = QString());
    void buildOrder(const UnitOrder& s);
    void buildDistribution(const UnitSummary& s);
    void buildDepartments(const UnitSummary& s, const std::vector<UnitStore::PayerMark>& marks);
    void buildReceipts(const UnitReceipts::Receipts& r);

    View m_view;
    GridColumns m_columns;
    std::vector<Row> m_rows;
};
