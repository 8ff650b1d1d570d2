#pragma once

#include "common/Settings.h"
#include "unit/UnitIntake.h"
#include "unit/UnitUndo.h"

#include <QWidget>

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
// the three views (汇总订单, 分送表, 部门订单与预算) on the right. Files
// dropped on it or chosen are taken in; the current view is previewed for
// printing or exported. Only wires the controls; the work is UnitIntake's,
// UnitStore's and UnitSummary's.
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

    QListWidget* departmentList() const { return m_departments; }
    QTabWidget* viewTabs() const { return m_tabs; }
    UnitSheetModel* model(int view); // computes the view if it is not yet
    QLabel* reportLabel() const { return m_report; }
    QDoubleSpinBox* budgetField() const { return m_budget; }
    OrderListPrinter* printer() const { return m_printer; }
    WindowUndo* changes() const { return m_undo; } // 撤销 and 重做: removals, budgets

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildLayout();
    QString selectedDepartment() const;
    void showView(int view);
    void pushChange(UnitChange change);

    Database& m_db;
    Settings m_settings;
    QListWidget* m_departments = nullptr;
    QTabWidget* m_tabs = nullptr;
    UnitSheetModel* m_models[3] = {};
    QTableView* m_views[3] = {};
    bool m_lineViewsRead = false; // the distribution and the departments' lines
    QLabel* m_report = nullptr;
    QDoubleSpinBox* m_budget = nullptr;
    OrderListPrinter* m_printer = nullptr;
    WindowUndo* m_undo = nullptr;
};
