#pragma once

#include "common/Settings.h"
#include "store/Database.h"
#include "store/DatabaseLock.h"

#include <QWidget>
#include <memory>

class CustomerDialogPort;
class DatabaseOpening;
class DataGrid;
class OrderListPrinter;
class DetailPanel;
class LinkPanel;
class OrderDialogPort;
class OrderList;
class OrderListCommands;
class OrderUndo;
struct OrderChange;
struct CustomerChange;
class QUndoStack;
class QCheckBox;
class QComboBox;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTabWidget;
class TypedEdit;
class GlyphButton;

// The main window: three catalogue tabs with their search bars, the detail
// panel of the current catalogue row, the order panel with its commands, and
// the website link. It owns the database connection and its data sets.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const Settings& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setDialogs(OrderDialogPort* orderDialog, CustomerDialogPort* customerDialog);
    // A connection being opened ahead, on another thread: openDatabase()
    // takes it over instead of opening the file itself.
    void setDatabaseOpening(std::unique_ptr<DatabaseOpening> opening);

    QString workingDirectory() const { return m_workingDirectory; }
    const Settings& settings() const { return m_settings; }
    Database& database() { return m_db; }
    int activeKind() const;

    // The commands, one per button (and the tab change).
    bool openDatabase(); // false when the database cannot be opened
    // When the file at the database's path is another one now (a restore
    // put a backup there), opens it and lists it again; true when it did.
    bool reopenIfReplaced();
    void selectTab(int index);
    void search(int kind); // 搜索 of the kind's tab
    void subscribe();      // 订阅
    void unsubscribe();    // 退订
    void modifyOrder();    // 修改
    void clearOrders();    // 清空
    void editCustomer();   // 修改客户资料
    void printOrders();    // 打印
    void exportOrders();   // 输出
    void openWebsite();    // the link
    void showGuide();      // 帮助 → 用户指南 (F1)
    void showAbout();      // 帮助 → 关于
    void undoChange();     // 撤销 (Ctrl+Z): the last change of the window taken back
    void redoChange();     // 重做 (Ctrl+Y, Ctrl+Shift+Z): the change taken back made again

    QTabWidget* tabs() const { return m_tabs; }
    QComboBox* searchFieldBox(int kind) const { return m_searchFieldBoxes[kind]; }
    TypedEdit* keywordField(int kind) const { return m_keywordEdits[kind]; }
    QCheckBox* containsBox(int kind) const { return m_containsBoxes[kind]; }
    // The tab's categories with their counts; item 0 is 全部.
    QComboBox* categoryBox(int kind) const { return m_categoryBoxes[kind]; }
    DataGrid* catalogueGrid(int kind) const { return m_catalogueGrids[kind]; }
    DataGrid* orderGrid() const { return m_orderGrid; }
    DetailPanel* detailPanel() const { return m_detailPanel; }
    LinkPanel* linkPanel() const { return m_linkPanel; }
    OrderListPrinter* orderListPrinter() const { return m_printer; }
    GlyphButton* subscribeButton() const { return m_subscribeButton; }
    GlyphButton* unsubscribeButton() const { return m_unsubscribeButton; }
    QMenuBar* menuBar() const { return m_menuBar; }
    // The dates that matter now (SubscriptionCalendar), below the order panel.
    QLabel* dateLine() const { return m_dateLine; }
    // Says them again from today's date and the file (at the open and when
    // the window is activated or a renewal has run).
    void showDates();
    // The menu entry of a command by its objectName ("subscribeAction", ...).
    QAction* commandAction(const QString& name) const;
    // The changes of the order list and the customer record, to take back.
    QUndoStack* undoStack() const { return m_undoStack; }

Q_SIGNALS:
    void databaseFailed();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    QWidget* buildCatalogueTab(int kind);
    QWidget* buildOrderPanel();
    void returnFocus();
    // The order list of the tab shown, over the window's order data set.
    OrderList orderList();
    // Whether the list can be printed or exported; asks for what is missing.
    bool readyForOutput();
    void placeLinkPanel();
    // Lists the catalogue's categories with their counts, keeping the one chosen.
    void listCategories(int kind);
    // MainWindowMenus.cpp: the menu bar, where every command of the window has
    // its entry and shortcut.
    void buildMenus();
    // MainWindowKeyboard.cpp: the tab order, the shortcuts that have no menu
    // entry, and the names assistive tools read.
    void setKeyboardOrder();
    void nameControls();
    template <typename F> void run(F&& command);
    // Another window works on the file: this one only shows it.
    bool refuseWhenReadOnly();
    void takeWriteLock();
    // Reads again what another program changed since it was read.
    Database::Refresh refreshChanged();
    void showNotice(const QString& text);
    // MainWindowUndo.cpp: the undo stack's entries in the 业务 menu, and
    // the changes the commands push onto it.
    void addUndoCommands(QMenu* menu);
    void pushOrderChange(OrderChange change);
    void pushCustomerChange(const CustomerChange& change);

    Settings m_settings;
    bool m_toldInvalidSettings = false; // the settings' invalid values were shown
    QString m_workingDirectory;
    Database m_db;
    std::unique_ptr<DatabaseOpening> m_opening;
    std::unique_ptr<OrderListCommands> m_commands;
    std::unique_ptr<OrderUndo> m_orderUndo;
    QUndoStack* m_undoStack = nullptr;
    OrderDialogPort* m_orderDialog = nullptr;
    CustomerDialogPort* m_customerDialog = nullptr;
    bool m_shown = false;
    DatabaseLock m_lock;
    int m_commandsRunning = 0;

    QMenuBar* m_menuBar = nullptr;
    QLabel* m_dateLine = nullptr;
    QTabWidget* m_tabs = nullptr;
    DataGrid* m_orderGrid = nullptr;
    DetailPanel* m_detailPanel = nullptr;
    LinkPanel* m_linkPanel = nullptr;
    OrderListPrinter* m_printer = nullptr;
    GlyphButton* m_subscribeButton = nullptr;
    GlyphButton* m_unsubscribeButton = nullptr;
    GlyphButton* m_modifyButton = nullptr;
    GlyphButton* m_clearButton = nullptr;
    GlyphButton* m_customerButton = nullptr;
    GlyphButton* m_printButton = nullptr;
    GlyphButton* m_exportButton = nullptr;

    QComboBox* m_searchFieldBoxes[3] = {};
    TypedEdit* m_keywordEdits[3] = {};
    QCheckBox* m_containsBoxes[3] = {};
    GlyphButton* m_searchButtons[3] = {};
    DataGrid* m_catalogueGrids[3] = {};
    QComboBox* m_categoryBoxes[3] = {};
    bool m_categoriesListed[3] = {};
};
