#pragma once

#include <QHash>
#include <QWidget>

class DataSet;
class QLabel;
class QPlainTextEdit;

// The read-only detail form of the current catalogue row, drawn as a ruled
// form: label and value cells with rectangles round them, then the remarks.
class DetailPanel : public QWidget {
    Q_OBJECT
public:
    explicit DetailPanel(QWidget* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    QString valueText(const QString& field) const; // for tests

private:
    void refresh();
    QLabel* addCell(class QGridLayout* grid, int row, int column, const QString& text, bool isLabel, int span = 1);

    DataSet* m_dataSet = nullptr;
    QHash<QString, QLabel*> m_values;
    QPlainTextEdit* m_remarks;
};
