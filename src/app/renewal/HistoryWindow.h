#pragma once

#include <QWidget>

class Database;
class OrderListPrinter;
class QComboBox;
class QLabel;
class QTabBar;
class QTableView;
class ValueTableModel;

// 历年订单: the orders of past years kept in the order history, a year and a
// kind at a time, with the order list's columns and footer sums; printed
// through the preview and exported like the order list. It only reads.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    HistoryWindow(Database& db, QWidget* parent = nullptr);

    void refresh(); // the years and the rows again from the file
    void printYear();
    void exportYear();

    QComboBox* yearBox() const { return m_year; }
    QTabBar* kindTabs() const { return m_kinds; }
    QTableView* list() const { return m_view; }
    QLabel* footer() const { return m_footer; }

private:
    void showRows();
    int year() const;

    Database& m_db;
    QComboBox* m_year = nullptr;
    QTabBar* m_kinds = nullptr;
    QTableView* m_view = nullptr;
    QLabel* m_footer = nullptr;
    ValueTableModel* m_model = nullptr;
    OrderListPrinter* m_printer = nullptr;
};
