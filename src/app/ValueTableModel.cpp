#include "app/ValueTableModel.h"

#include <QHeaderView>
#include <QTableView>

void ValueTableModel::setTable(GridColumns columns, ValueTable table)
{
    setTable(std::move(columns), std::make_shared<const ValueTable>(std::move(table)));
}

void ValueTableModel::setTable(GridColumns columns, std::shared_ptr<const TableSource> rows)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_table = std::move(rows);
    endResetModel();
}

int ValueTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table->rowCount();
}

int ValueTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ValueTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& c = m_columns.at(size_t(index.column()));
    const FieldKind kind = m_table->fieldKind(c.field);
    if (role == Qt::TextAlignmentRole) {
        const bool number = kind == FieldKind::Integer || kind == FieldKind::Float;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    const QVariant v = m_table->value(index.row(), c.field);
    if (v.isNull())
        return QString();
    if (kind == FieldKind::Float && c.displayFormat == QLatin1String("0.00"))
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString();
}

QVariant ValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= int(m_columns.size()))
        return {};
    return m_columns.at(size_t(section)).caption();
}

// The parent owns the view, but setModel does not take ownership of the model, so the caller must
// keep it alive.
QTableView* makeListView(QWidget* parent, const QString& objectName, ValueTableModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(objectName);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The vertical header sets the row height even while hidden.
    view->verticalHeader()->setDefaultSectionSize(20);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}
