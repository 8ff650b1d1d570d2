#include "app/DataGridView.h"

#include "app/DataSetModel.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

DataGridView::DataGridView(QWidget* parent) : QTableView(parent)
{
    // A table view takes Tab to move between its cells, which keeps the focus
    // in the grid for good: Tab moves on to the next control instead.
    setTabKeyNavigation(false);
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

QString DataGridView::cutOffText(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    // The item delegate keeps this margin on either side of a cell's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = visualRect(index).width() - 2 * margin;
    return fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

void DataGridView::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab is how a control that keeps Tab for itself is left; a grid
    // does not keep Tab, and Ctrl+Tab leaves it the same way.
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        const bool back = key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool DataGridView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString whole = cutOffText(index);
        if (whole.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), whole, viewport(), visualRect(index));
        return true;
    }
    return QTableView::viewportEvent(event);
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
