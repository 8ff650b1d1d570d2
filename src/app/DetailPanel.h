#pragma once

#include <QHash>
#include <QWidget>

class DataSet;
class ElidingLabel;
class QGridLayout;
class QPlainTextEdit;

// The read-only detail form of the current catalogue row, drawn as a ruled
// form: label and value cells with rectangles round them, then the remarks.
class DetailPanel : public QWidget {
    Q_OBJECT
public:
    explicit DetailPanel(QWidget* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    QString valueText(const QString& field) const; // the whole value, for tests
    ElidingLabel* valueCell(const QString& field) const { return m_values.value(field); }

private:
    void refresh();
    void addLabelCell(QGridLayout* grid, int row, int column, const QString& text);
    ElidingLabel* addValueCell(QGridLayout* grid, int row, int column, int span);

    DataSet* m_dataSet = nullptr;
    QHash<QString, ElidingLabel*> m_values;
    int m_columnWidths[4] = {};
    QPlainTextEdit* m_remarks;
};
