#pragma once

#include <QHash>
#include <QWidget>

class DataSet;
class ElidingLabel;
class QGridLayout;
class QLabel;
class QPlainTextEdit;

// The read-only detail form of the current catalogue row, drawn as a ruled
// form: label and value cells with rectangles round them, then the remarks.
// A long remark is shown a part at a time: laying out a megabyte of text in
// one go (one line, say) would hold the window for minutes. The first part
// shows at once; scrolling to its end or the link under the box adds the next.
class DetailPanel : public QWidget {
    Q_OBJECT
public:
    explicit DetailPanel(QWidget* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    QString valueText(const QString& field) const; // the whole value, for tests
    ElidingLabel* valueCell(const QString& field) const { return m_values.value(field); }
    QPlainTextEdit* remarksBox() const { return m_remarks; }
    // The link that shows the next part of a long remark (hidden otherwise).
    QLabel* moreRemarksLink() const { return m_moreRemarks; }

    // Characters of a remark shown at first and added by each step.
    static constexpr int RemarkPart = 4096;

private:
    void refresh();
    void showRemark(const QString& text);
    void showMoreRemark();
    void addLabelCell(QGridLayout* grid, int row, int column, const QString& text);
    ElidingLabel* addValueCell(QGridLayout* grid, int row, int column, int span);

    DataSet* m_dataSet = nullptr;
    QHash<QString, ElidingLabel*> m_values;
    int m_columnWidths[4] = {};
    QPlainTextEdit* m_remarks;
    QLabel* m_moreRemarks;
    QString m_remark;            // the whole remark of the current row
    qsizetype m_remarkShown = 0; // how much of it the box holds
    bool m_addingRemark = false; // the box's own scrolling while a part goes in
};
