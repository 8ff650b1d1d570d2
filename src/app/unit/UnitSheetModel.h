#pragma once

#include "unit/UnitSheet.h"

#include <QAbstractTableModel>
#include <memory>

// One view of the unit's summary for a table view: the sheet's columns and
// rows, amounts with two decimals, subtotal rows bold, marked rows red.
class UnitSheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSheet(std::unique_ptr<UnitSheet> sheet);
    const UnitSheet* sheet() const { return m_sheet.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::unique_ptr<UnitSheet> m_sheet;
};
