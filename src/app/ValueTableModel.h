#pragma once

#include "store/GridColumn.h"
#include "store/ValueTable.h"

#include <QAbstractTableModel>
#include <memory>

// A list (a ValueTable, or rows read a window at a time) shown through its grid columns: titles,
// widths' order, the display format of amounts ("0.00"), numbers at the right.
class ValueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ValueTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setTable(GridColumns columns, ValueTable table);
    void setTable(GridColumns columns, std::shared_ptr<const TableSource> rows);
    const TableSource& table() const { return *m_table; }
    const GridColumns& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    GridColumns m_columns;
    std::shared_ptr<const TableSource> m_table = std::make_shared<ValueTable>();
};

class QTableView;
class QWidget;

// A read-only list of whole rows over `model`, as the renewal report and the
// order history show theirs: rows selected whole, 20 px high, no row numbers,
// the last column stretched.
QTableView* makeListView(QWidget* parent, const QString& objectName, ValueTableModel* model);
