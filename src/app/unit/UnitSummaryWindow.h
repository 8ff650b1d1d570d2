#pragma once

#include "common/Settings.h"
#include "unit/UnitDepartmentTotals.h"
#include "unit/UnitIntake.h"
#include "unit/UnitOrder.h"
#include "unit/UnitStore.h"
#include "unit/UnitUndo.h"

#include <QPointer>
#include <QWidget>

class ChartWindow;
class Database;
class OrderListPrinter;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableView;
class UnitSheetModel;
class WindowUndo;

// 单位汇总: the departments' lists the clerk has collected, on the left, and
// the four views (汇总订单, 分送表, 部门订单与预算, 收款清单) on the right.
// Files dropped on it or chosen are taken in; a department's list or one
// line of it is marked 公费 or 自费; the current view is previewed for
// printing or exported; the departments against their budgets and the order's
// 报刊种类 are drawn in chart windows. Only wires the controls; the work is
// UnitIntake's, UnitStore's, UnitSummary's, UnitReceipts' and UnitCharts'.
class UnitSummaryWindow : public QWidget {
    Q_OBJECT
public:
    UnitSummaryWindow(Database& db, const Settings& settings, QWidget* parent = nullptr);
    ~UnitSummaryWindow() override;

    // Reads the lists again: the departments' totals and the consolidated
    // order at once, the two views that list every line when first shown.
    void refresh();
    // Takes the files in, one transaction each, and shows what each did.
    std::vector<UnitIntake::Report> addFiles(const QStringList& files);
    void chooseFiles();      // 添加文件…
    void removeDepartment(); // 删除部门 (the selected one)
    void setBudget();        // 设预算 (the selected one, the field's sum; 0: none)
    void previewView();      // 打印预览 of the current view
    void exportView();       // 输出 the current view
    // 整单公费 / 整单自费: the selected department's whole list.
    void markDepartment(UnitStore::Payer payer);
    // 本行记为公费 / 自费: the line selected in the departments view.
    void markLine(UnitStore::Payer payer);
    void showDepartmentChart(); // 预算图表: amount and budget per department
    void showCategoryChart();   // 分类图表: the order's amount per 报刊种类

    QListWidget* departmentList() const { return m_departments; }
    QTabWidget* viewTabs() const { return m_tabs; }
    UnitSheetModel* model(int view); // computes the view if it is not yet
    QLabel* reportLabel() const { return m_report; }
    QDoubleSpinBox* budgetField() const { return m_budget; }
    OrderListPrinter* printer() const { return m_printer; }
    WindowUndo* changes() const { return m_undo; } // 撤销 and 重做: removals, budgets
    QTableView* view(int view) const { return m_views[view]; }
    ChartWindow* departmentChart() const; // null until first shown
    ChartWindow* categoryChart() const;
    static constexpr int viewCount = 4;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildLayout();
    QString selectedDepartment() const;
    void showView(int view);
    void pushChange(UnitChange change);
    ChartWindow* chartWindow(int which);

    Database& m_db;
    Settings m_settings;
    QListWidget* m_departments = nullptr;
    QTabWidget* m_tabs = nullptr;
    UnitSheetModel* m_models[viewCount] = {};
    QTableView* m_views[viewCount] = {};
    bool m_lineViewsRead = false; // the distribution and the departments' lines
    bool m_receiptsRead = false;
    // What the list and the consolidated order show, for the charts.
    std::vector<UnitDepartmentTotal> m_totals;
    UnitOrder m_order;
    QPointer<ChartWindow> m_charts[2];
    QLabel* m_report = nullptr;
    QDoubleSpinBox* m_budget = nullptr;
    OrderListPrinter* m_printer = nullptr;
    WindowUndo* m_undo = nullptr;
};
