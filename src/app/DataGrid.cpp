#include "app/DataGrid.h"

#include "app/ColumnTitleHeader.h"
#include "app/DataGridView.h"
#include "app/DataSetModel.h"
#include "app/FooterBar.h"
#include "app/PlainCellDelegate.h"
#include "app/RowIndicatorHeader.h"
#include "controls/Prompter.h"
#include "output/GridFooter.h"
#include "store/DataSet.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// What a closed data set shows: no rows.
struct EmptySource : TableSource {
    int rowCount() const override { return 0; }
    QVariant value(int, const QString&) const override { return QVariant(); }
    FieldKind fieldKind(const QString&) const override { return FieldKind::Missing; }
};
} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_view(new DataGridView(this)), m_model(new DataSetModel(this))
{
    // Its width is fixed below: it need not measure its rows.
    m_view->setVerticalHeader(new RowIndicatorHeader(m_view));
    m_view->setHorizontalHeader(new ColumnTitleHeader(m_view));
    m_view->setModel(m_model);
    // A screen of rows is most of what a window's first paint draws.
    m_view->setItemDelegate(new PlainCellDelegate(m_view));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setShowGrid(true);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->verticalHeader()->setFixedWidth(14);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The selection stays visible when the grid does not have the focus.
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    m_view->setPalette(pal);

    m_footer = new FooterBar(m_view->horizontalHeader(), this);
    m_footer->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
            qOverload<>(&QWidget::update));
    m_footer->setLeftIndent(m_view->verticalHeader()->width() + m_view->frameWidth());

    connect(m_model, &DataSetModel::reset, this, [this] {
        ++m_resets;
        refreshFooter();
        syncCurrentFromDataSet();
    });
    // Rows read while scrolling count in the footer as well.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { refreshFooter(); });
    connect(m_model, &DataSetModel::fetchFailed, this,
            [this](const QString& message) { Prompter::instance().showError(this, message); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (DataSet* ds = m_model->dataSet();
                    ds && current.isValid() && ds->currentRow() != current.row())
                    ds->setCurrentRow(current.row());
            });
}

void DataGrid::setDataSet(DataSet* dataSet)
{
    // Needed even when the same data set is passed again, or the connection below would be made
    // twice.
    if (m_model->dataSet())
        disconnect(m_model->dataSet(), &DataSet::currentRowChanged, this, nullptr);
    // A different data set makes the model emit reset, which brings footer and selection up to
    // date at once. The model also connects to currentRowChanged before the grid does, so its row
    // pointer moves ahead of the selection.
    m_model->setDataSet(dataSet);
    if (dataSet)
        connect(dataSet, &DataSet::currentRowChanged, this, [this] { syncCurrentFromDataSet(); });
}

DataSet* DataGrid::dataSet() const
{
    return m_model->dataSet();
}

void DataGrid::setColumns(const GridColumns& columns)
{
    // Comes before the widths, which need the view to have sections for the new columns.
    m_model->setColumns(columns);
    for (size_t i = 0; i < columns.size(); ++i)
        m_view->setColumnWidth(int(i), columns[i].width);
    m_footer->setVisible(GridFooter::hasFooter(columns));
    refreshFooter();
}

GridColumns DataGrid::columns() const
{
    // The model keeps the widths it was given; this copy gets the ones on screen.
    GridColumns result = m_model->columns();
    for (size_t i = 0; i < result.size(); ++i)
        result[i].width = m_view->columnWidth(int(i));
    return result;
}

void DataGrid::setTitleAlignment(Qt::Alignment alignment)
{
    m_model->setTitleAlignment(alignment);
}

void DataGrid::setOddRowColor(const QColor& color)
{
    m_model->setOddRowColor(color);
}

void DataGrid::setFooterColor(const QColor& color)
{
    m_footer->setColor(color);
}

void DataGrid::refreshFooter()
{
    const GridColumns& cols = m_model->columns();
    if (!GridFooter::hasFooter(cols))
        return;
    DataSet* ds = m_model->dataSet();
    QList<bool> right;
    for (const GridColumn& c : cols)
        right << (c.footer == FooterKind::Sum || c.footer == FooterKind::Count);
    // A closed data set is not read. Computing over no rows replaces the totals of the rows it
    // showed before.
    if (!ds || !ds->isActive()) {
        m_footerTexts = GridFooter::texts(cols, EmptySource());
    } else {
        m_footerTexts = GridFooter::texts(cols, *ds);
    }
    m_footer->setTexts(m_footerTexts, right);
}

void DataGrid::syncCurrentFromDataSet()
{
    DataSet* ds = m_model->dataSet();
    const int row = ds ? ds->currentRow() : -1;
    if (row < 0) {
        // This clears the selection but not the view's current index, which is why both are tested
        // below: going from row 3 to -1 and back to 3, the index is already right but the row must
        // be selected again.
        m_view->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    if (m_view->currentIndex().row() != row ||
        !m_view->selectionModel()->isRowSelected(row, QModelIndex())) {
        m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    }
    // Also runs when the row was selected already, to bring it back into sight.
    m_view->scrollTo(index);
}
