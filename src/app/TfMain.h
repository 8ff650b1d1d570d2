#pragma once

#include "common/Settings.h"
#include "store/Database.h"

#include <QWidget>
#include <memory>

class CustomerDialogPort;
class DataGrid;
class GridPrinter;
class DetailPanel;
class LinkPanel;
class OrderDialogPort;
class OrderListCommands;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class TEditN;
class TQevBtn;

// The main window: three catalogue tabs with their search bars, the detail
// panel of the current catalogue row, the order panel with its commands, and
// the website link. It owns the database connection and its data sets.
class TfMain : public QWidget {
    Q_OBJECT
public:
    explicit TfMain(const Settings& settings, QWidget* parent = nullptr);
    ~TfMain() override;

    void setDialogs(OrderDialogPort* orderDialog, CustomerDialogPort* customerDialog);

    QString workingDirectory() const { return m_workingDirectory; }
    Database& database() { return m_db; }
    int activeKind() const;

    // Handlers, named after their controls.
    bool FormShow(); // false when the database cannot be opened
    void PageControl1Change(int index);
    void QevBtn6Click() { searchTab(0); } // 搜索, tab 0
    void QevBtn8Click() { searchTab(1); } // 搜索, tab 1
    void QevBtn9Click() { searchTab(2); } // 搜索, tab 2
    void QevBtn1Click();                  // 订阅
    void QevBtn2Click();                  // 退订
    void QevBtn3Click();                  // 修改
    void QevBtn7Click();                  // 清空
    void QevBtn10Click();                 // 修改客户资料
    void QevBtn5Click();                  // 打印
    void QevBtn4Click();                  // 输出
    void Panel10Click();

    // Controls, by their names.
    QTabWidget* PageControl1 = nullptr;
    QComboBox* comboBox(int kind) const { return m_combos[kind]; }
    TEditN* keywordField(int kind) const { return m_keywords[kind]; }
    QCheckBox* containsBox(int kind) const { return m_contains[kind]; }
    DataGrid* catalogueGrid(int kind) const { return m_grids[kind]; }
    DataGrid* DBGridEh1 = nullptr;
    DetailPanel* detailPanel = nullptr;
    LinkPanel* Panel10 = nullptr;
    GridPrinter* PrintDBGridEh1 = nullptr;
    TQevBtn* QevBtn1 = nullptr;
    TQevBtn* QevBtn2 = nullptr;
    TQevBtn* QevBtn3 = nullptr;
    TQevBtn* QevBtn4 = nullptr;
    TQevBtn* QevBtn5 = nullptr;
    TQevBtn* QevBtn7 = nullptr;
    TQevBtn* QevBtn10 = nullptr;

Q_SIGNALS:
    void databaseFailed();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    QWidget* buildCatalogueTab(int kind);
    QWidget* buildOrderPanel();
    void searchTab(int kind);
    void returnFocus();
    bool ensureCustomer();
    bool hasOrders();
    void placeLinkPanel();
    template <typename F> void run(F&& command);

    Settings m_settings;
    QString m_workingDirectory;
    Database m_db;
    std::unique_ptr<OrderListCommands> m_commands;
    OrderDialogPort* m_orderDialog = nullptr;
    CustomerDialogPort* m_customerDialog = nullptr;
    bool m_shown = false;

    QComboBox* m_combos[3] = {};
    TEditN* m_keywords[3] = {};
    QCheckBox* m_contains[3] = {};
    TQevBtn* m_searchButtons[3] = {};
    DataGrid* m_grids[3] = {};
};
