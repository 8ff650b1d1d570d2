#pragma once

#include <QTableView>

// The table view of a DataGrid. Over a model that reads its rows as they are
// scrolled to, Ctrl+End and dragging the scroll bar to its end read all the
// rest first, so they reach the real last row rather than the last one read.
class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void fetchAll();
};
