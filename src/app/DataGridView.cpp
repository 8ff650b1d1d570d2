#include "app/DataGridView.h"

#include "app/DataSetModel.h"

#include <QScrollBar>

DataGridView::DataGridView(QWidget* parent) : QTableView(parent)
{
    QScrollBar* bar = verticalScrollBar();
    // The scroll bar's own "Bottom" (its menu, Ctrl+End on it) and a thumb let
    // go at the end; scrolling by wheel or arrows reads one page at a time.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderToMaximum)
            fetchAll();
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar] {
        if (bar->value() == bar->maximum())
            fetchAll();
    });
}

QModelIndex DataGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveEnd && (modifiers & Qt::ControlModifier))
        fetchAll();
    return QTableView::moveCursor(action, modifiers);
}

void DataGridView::fetchAll()
{
    if (auto* rows = qobject_cast<DataSetModel*>(model())) {
        rows->fetchAll(); // in one go rather than page by page
        return;
    }
    while (model() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}
