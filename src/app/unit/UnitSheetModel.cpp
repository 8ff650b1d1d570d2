#include "app/unit/UnitSheetModel.h"

#include <QBrush>
#include <QFont>

void UnitSheetModel::setSheet(std::unique_ptr<UnitSheet> sheet)
{
    beginResetModel();
    m_sheet = std::move(sheet);
    endResetModel();
}

int UnitSheetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_sheet ? 0 : m_sheet->rowCount();
}

int UnitSheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_sheet ? 0 : int(m_sheet->columns().size());
}

QVariant UnitSheetModel::data(const QModelIndex& index, int role) const
{
    if (!m_sheet || !index.isValid())
        return {};
    const GridColumn& column = m_sheet->columns()[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        QVariant v = m_sheet->value(index.row(), column.field);
        if (m_sheet->fieldKind(column.field) == FieldKind::Float && !v.isNull())
            return QString::number(v.toDouble(), 'f', 2);
        return v;
    }
    case Qt::TextAlignmentRole: {
        const FieldKind kind = m_sheet->fieldKind(column.field);
        return kind == FieldKind::Integer || kind == FieldKind::Float
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    case Qt::FontRole:
        if (m_sheet->isSumRow(index.row())) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        return m_sheet->isMarked(index.row()) ? QVariant(QBrush(Qt::red)) : QVariant();
    default:
        return {};
    }
}

QVariant UnitSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_sheet || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_sheet->columns()[size_t(section)].caption();
}
