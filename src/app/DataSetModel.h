#pragma once

#include "store/GridColumn.h"

#include <QAbstractTableModel>
#include <QColor>

class DataSet;

// Table model over a data set's visible rows and a grid's column list.
// Cells are read on demand, so a grid over 100,000 rows builds nothing per row;
// a paging data set reads further rows as the view scrolls towards them.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_dataSet; }
    void setColumns(const GridColumns& columns);
    const GridColumns& columns() const { return m_columns; }
    void setOddRowColor(const QColor& color) { m_oddRowColor = color; }
    void setTitleAlignment(Qt::Alignment alignment) { m_titleAlignment = alignment; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Reads every row still in the file (e.g. before moving to the last one).
    void fetchAll();

    // The text a cell shows: the display format for numbers, else the field's text.
    static QString displayText(const QVariant& value, const GridColumn& column);

Q_SIGNALS:
    void reset(); // after the rows were re-read
    // Reading more rows failed; the rows read so far stay, no more are offered.
    void fetchFailed(const QString& message);

private:
    void onRowsChanged();
    void onCurrentRowChanged(int row);
    void fetch(bool all);

    DataSet* m_dataSet = nullptr;
    GridColumns m_columns;
    QColor m_oddRowColor;
    Qt::Alignment m_titleAlignment = Qt::AlignCenter;
    int m_current = -1;
    bool m_resetting = false;
};
