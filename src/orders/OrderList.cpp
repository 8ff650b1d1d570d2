/*
 * Gives printing and exporting one view of an order list by passing their questions on to the
 * table source, the customer data set or the grid definition. The list refers to its data by
 * pointer and copies no rows; read also hands it ownership of the orders it opened.
 */
#include "orders/OrderList.h"

#include "orders/OrderGrid.h"
#include "store/DataSet.h"
#include "store/Kind.h"
#include "store/OrderListTables.h"
#include "store/WindowedTable.h"

OrderList::OrderList(int kind, const TableSource& orders, const DataSet& customer)
    : m_kind(kind), m_orders(&orders), m_customer(&customer)
{
}

OrderList OrderList::read(Database& db, int kind)
{
    std::unique_ptr<TableSource> orders = OrderListTables::ordersOfKind(db, kind);
    const DataSet& customer = OrderListTables::openCustomer(db);
    OrderList list(kind, *orders, customer);
    // Moving the pointer does not move the rows, so the address already stored in m_orders stays
    // valid, also when the list itself is moved.
    list.m_ownedOrders = std::move(orders);
    return list;
}

// Defined here because unique_ptr needs the full TableSource type to delete it, and the header
// only declares that class.
OrderList::OrderList(OrderList&&) noexcept = default;
OrderList& OrderList::operator=(OrderList&&) noexcept = default;
OrderList::~OrderList() = default;

QString OrderList::kindLabel() const
{
    return Kind::label(m_kind);
}

int OrderList::orderCount() const
{
    return m_orders->rowCount();
}

GridColumns OrderList::columns()
{
    return OrderGrid::columns();
}

OrderList::Missing OrderList::missing(Needs needs) const
{
    if (orderCount() == 0)
        return Missing::Orders;
    if (needs == Needs::OrdersAndCustomer && !hasCustomer())
        return Missing::Customer;
    return Missing::Nothing;
}

bool OrderList::hasCustomer() const
{
    return CustomerRecord::exists(*m_customer);
}

CustomerRecord::Customer OrderList::customer() const
{
    return CustomerRecord::read(*m_customer);
}

QString OrderList::customerLine() const
{
    return CustomerRecord::customerLine(*m_customer);
}
