#pragma once

#include "store/GridColumn.h"

#include <QStringList>
#include <QWidget>

class DataSet;
class DataSetModel;
class QTableView;
class FooterBar;

// The data-aware grid: a read-only table over a data set with whole-row
// selection that stays visible without focus, a row indicator, tinted odd
// rows, and an optional footer row that follows the column widths.
// The grid's current row and the data set's current row are kept in step.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const;
    void setColumns(const GridColumns& columns);
    // Columns with their current on-screen widths (the user may have resized them).
    GridColumns columns() const;
    void setTitleAlignment(Qt::Alignment alignment);
    void setFooterColor(const QColor& color);
    void setOddRowColor(const QColor& color);

    QTableView* view() const { return m_view; }
    FooterBar* footer() const { return m_footer; }
    QStringList footerTexts() const { return m_footerTexts; }
    // Recomputes the footer sums from the rows the data set shows now.
    void refreshFooter();
    int resetCount() const { return m_resets; } // repaints of the rows, for tests

private:
    void syncCurrentFromDataSet();

    QTableView* m_view;
    DataSetModel* m_model;
    FooterBar* m_footer;
    QStringList m_footerTexts;
    int m_resets = 0;
};
