#pragma once

#include "renewal/Renewal.h"

#include <QDialog>

class Database;
class OrderListPrinter;
class QComboBox;
class QLabel;
class QRadioButton;
class QTableView;
class ValueTableModel;

// The renewal report before anything is written: the year renewed, the
// months chosen for all orders, every line with old and new period and
// amount or the reason it cannot be renewed, the totals. 续订 posts it (the
// dialog closes accepted), 取消 leaves the file as it is; the report prints
// through the preview and exports like the order list.
class RenewalDialog : public QDialog {
    Q_OBJECT
public:
    // Throws AppError when there is no past year to renew.
    RenewalDialog(Database& db, QWidget* parent = nullptr);
    ~RenewalDialog() override;

    const Renewal::Plan& plan() const { return m_plan; }
    QTableView* reportView() const { return m_view; }

    void replan();       // after the year or the months changed
    void confirm();      // 续订
    void printReport();  // 打印…
    void exportReport(); // 输出…

private:
    Database& m_db;
    Renewal::Plan m_plan;
    ValueTableModel* m_model = nullptr;
    QComboBox* m_year = nullptr;
    QRadioButton* m_sameMonths = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_totals = nullptr;
    QTableView* m_view = nullptr;
    OrderListPrinter* m_printer = nullptr;
};
