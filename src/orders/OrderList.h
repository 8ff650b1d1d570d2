#pragma once

#include "customer/CustomerRecord.h"
#include "store/GridColumn.h"

#include <QString>
#include <memory>

class DataSet;
class Database;
class TableSource;

// The order list of one kind as it is printed and exported: the one place the
// window and the command line both ask which orders (those of the kind, in
// the order the list shows them), with which columns, what the page header
// says (the kind's label and the customer record), and whether everything a
// print or an export needs is there. Each front words a refusal and asks the
// user in its own way (message boxes, exit codes).
//
// A list is made over rows a caller already holds (the window's order data
// set, filtered to its tab) or by reading the file (the command line). Orders
// of a kind kept elsewhere need only another reading in store/ and another
// factory here; the rest stays as it is.
class OrderList {
public:
    // What a print or an export needs before it starts.
    enum class Needs { Orders, OrdersAndCustomer };
    // What is missing; orders are checked first.
    enum class Missing { Nothing, Orders, Customer };

    // Over `orders` (the rows of `kind`, as a window shows them) and the
    // customer data set; both must outlive the list.
    OrderList(int kind, const TableSource& orders, const DataSet& customer);
    // Reads the orders of `kind` a window at a time, and the customer record,
    // from the file `db` has opened (Database::openFile). The rows must stay
    // unchanged while they are read (see WindowedTable).
    static OrderList read(Database& db, int kind);

    OrderList(OrderList&&) noexcept;
    OrderList& operator=(OrderList&&) noexcept;
    ~OrderList();

    int kind() const { return m_kind; }
    // The kind as the page header and the file names name it: "（邮发报刊）".
    QString kindLabel() const;
    const TableSource& orders() const { return *m_orders; }
    int orderCount() const;
    // The columns the grid, the export and the print show (OrderGrid).
    static GridColumns columns();

    Missing missing(Needs needs) const;
    bool hasCustomer() const;
    // The customer record, for the page header; empty texts when there is none.
    CustomerRecord::Customer customer() const;
    // "名称(地址：地址;电话：电话)" for a proposed file name; "" without a record.
    QString customerLine() const;

private:
    int m_kind;
    std::unique_ptr<TableSource> m_ownedOrders; // when read from the file
    const TableSource* m_orders;
    const DataSet* m_customer;
};
