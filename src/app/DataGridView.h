#pragma once

#include <QTableView>

// The table view of a DataGrid. Over a model that reads its rows as they are
// scrolled to, Ctrl+End and dragging the scroll bar to its end read all the
// rest first, so they reach the real last row rather than the last one read.
// Tab and Shift+Tab, with or without Ctrl, leave the grid for the next control
// (the arrow keys move inside it), and a cell too narrow for its text shows the whole text as its
// tooltip.
class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(QWidget* parent = nullptr);

    // The whole text of a cell that shows only its beginning and "…"; empty
    // when the cell shows all of it.
    QString cutOffText(const QModelIndex& index) const;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fetchAll();
};
