/*
 * Builds a fixed grid of caption and value cells above a read-only remarks box and fills both from
 * the data set's current row. The captions double as field names: the constructor keys m_values by
 * them and refresh() asks the data set for each key, so caption and field must stay spelled alike.
 * setDataSet() connects the row signals to refresh(), which ends in showRemark(). From there
 * showMoreRemark() moves the text into the box in parts, called again by the scroll bar or the
 * link, while m_remarkShown marks how far it has got.
 */
#include "app/DetailPanel.h"

#include "app/ElidingLabel.h"

#include "common/NumberFormat.h"
#include "store/DataSet.h"
#include "store/StoredSchema.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Each cell draws its right and bottom rule; the form draws its top and left
// edge, so neighbouring cells share one line.
const char* const labelStyle =
    "QLabel { border-right: 1px solid #7f9db9; border-bottom: 1px solid #7f9db9;"
    " background: #eef3f8; padding: 0 3px; }";
const char* const valueStyle =
    "QLabel { border-right: 1px solid #7f9db9; border-bottom: 1px solid #7f9db9;"
    " background: white; padding: 0 3px; }";
constexpr int CellPadding = 3; // the style sheets' padding
constexpr int FormWidth = 368; // the panel's fixed 376 pixels less its margins
} // namespace

DetailPanel::DetailPanel(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("detailForm"));
    form->setStyleSheet(QStringLiteral(
        "#detailForm { border-top: 1px solid #7f9db9; border-left: 1px solid #7f9db9; }"));
    auto* grid = new QGridLayout(form);
    // The one-pixel margins at the top and left keep the cells off the form's own border; right
    // and bottom need none, since the cells draw those rules.
    grid->setContentsMargins(1, 1, 0, 0);
    grid->setSpacing(0);
    const char* const pairs[][2] = {
        {"报刊代号", "报刊名称"}, {"报刊种类", "分类"}, {"刊期", "出版地"}, {"月价", "全年价"}};
    const QString wideLabel = QStringLiteral("国内统一刊号");

    // Fixed column widths: the label columns fit their widest label, the two
    // value columns share the rest. Sized by their texts, the columns moved
    // from record to record and long values pushed their neighbours aside.
    const QFontMetrics metrics(font());
    // Adds 9 pixels to the widest text: 72 becomes 72 + 6 + 1 + 2 = 81.
    auto labelWidth = [&](std::initializer_list<QString> texts) {
        int widest = 0;
        for (const QString& t : texts)
            widest = std::max(widest, metrics.horizontalAdvance(t));
        return widest + 2 * CellPadding + 1 + 2; // padding, the right rule, a little air
    };
    // The last row's caption stands in column 0 as well, so it counts towards this width.
    m_columnWidths[0] =
        labelWidth({QString::fromUtf8(pairs[0][0]), QString::fromUtf8(pairs[1][0]),
                    QString::fromUtf8(pairs[2][0]), QString::fromUtf8(pairs[3][0]), wideLabel});
    m_columnWidths[2] =
        labelWidth({QString::fromUtf8(pairs[0][1]), QString::fromUtf8(pairs[1][1]),
                    QString::fromUtf8(pairs[2][1]), QString::fromUtf8(pairs[3][1])});
    // The 1 is the grid's left margin. Label columns of 90 and 60 pixels leave 217, split into 108
    // and 109 so that the odd pixel is not lost. The lower bound of 2 leaves each value column at
    // least one pixel.
    const int values = std::max(2, FormWidth - 1 - m_columnWidths[0] - m_columnWidths[2]);
    m_columnWidths[1] = values / 2;
    m_columnWidths[3] = values - values / 2;

    for (int row = 0; row < 4; ++row) {
        for (int half = 0; half < 2; ++half) {
            const QString field = QString::fromUtf8(pairs[row][half]);
            addLabelCell(grid, row, half * 2, field);
            m_values.insert(field, addValueCell(grid, row, half * 2 + 1, 1));
        }
    }
    addLabelCell(grid, 4, 0, wideLabel);
    // Spans columns 1 to 3, so the long value gets the room of both value columns and the label
    // column between them.
    m_values.insert(wideLabel, addValueCell(grid, 4, 1, 3));
    outer->addWidget(form);
    outer->addWidget(new QLabel(QStringLiteral("备注/简介："), this));
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setObjectName(QStringLiteral("DBMemo1"));
    m_remarks->setReadOnly(true);
    m_remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(m_remarks, 1);
    m_moreRemarks = new QLabel(this);
    m_moreRemarks->setObjectName(QStringLiteral("moreRemarks"));
    m_moreRemarks->setTextFormat(Qt::RichText);
    m_moreRemarks->hide();
    connect(m_moreRemarks, &QLabel::linkActivated, this, &DetailPanel::showMoreRemark);
    outer->addWidget(m_moreRemarks);
    // Scrolled to the end of what is shown: the next part follows.
    connect(m_remarks->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Text that fits has a maximum of 0, so value and maximum agree without any scrolling;
        // asking for more than 0 keeps a return to the top from loading another part.
        if (value > 0 && value == m_remarks->verticalScrollBar()->maximum())
            showMoreRemark();
    });
}

void DetailPanel::addLabelCell(QGridLayout* grid, int row, int column, const QString& text)
{
    auto* cell = new QLabel(text, grid->parentWidget());
    cell->setStyleSheet(QLatin1String(labelStyle));
    cell->setMinimumHeight(cell->fontMetrics().height() + 8);
    cell->setAlignment(Qt::AlignCenter);
    // The constructor must have filled m_columnWidths before it adds the first cell.
    cell->setFixedWidth(m_columnWidths[column]);
    grid->addWidget(cell, row, column);
}

ElidingLabel* DetailPanel::addValueCell(QGridLayout* grid, int row, int column, int span)
{
    auto* cell = new ElidingLabel(grid->parentWidget());
    cell->setStyleSheet(QLatin1String(valueStyle));
    cell->setMinimumHeight(cell->fontMetrics().height() + 8);
    cell->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The grid has no spacing, so the plain sum of the spanned columns lines up with the cells
    // above: 108 + 60 + 109 gives 277.
    int width = 0;
    for (int c = column; c < column + span; ++c)
        width += m_columnWidths[c];
    cell->setFixedWidth(width);
    grid->addWidget(cell, row, column, 1, span);
    return cell;
}

void DetailPanel::setDataSet(DataSet* dataSet)
{
    // Drops the old set's connections to this panel, the destroyed handler included; otherwise the
    // old set could still trigger a refresh, or clear the new pointer when it is deleted.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &DataSet::rowsChanged, this, &DetailPanel::refresh);
        connect(m_dataSet, &DataSet::currentRowChanged, this, &DetailPanel::refresh);
        // Without this the next refresh() would read through a pointer to a deleted object.
        connect(m_dataSet, &QObject::destroyed, this, [this] { m_dataSet = nullptr; });
    }
    refresh();
}

void DetailPanel::refresh()
{
    const bool hasRow = m_dataSet && m_dataSet->isActive() && m_dataSet->currentRow() >= 0;
    const QChar sep = QLocale::system().decimalPoint().at(0);
    // Visits every cell even without a current row, so that values of the previous row are
    // blanked; a field the data set does not have shows as empty too.
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        QString text;
        if (hasRow && m_dataSet->fieldIndex(it.key()) >= 0) {
            const QVariant v = m_dataSet->field(it.key());
            text = v.typeId() == QMetaType::Double ? NumberFormat::general(v.toDouble(), sep)
                                                   : v.toString();
        }
        it.value()->setFullText(text);
    }
    showRemark(hasRow ? m_dataSet->text(StoredSchema::remarks) : QString());
}

void DetailPanel::showRemark(const QString& text)
{
    // The new text and the zero count must be set before showMoreRemark() runs, because a count of
    // 0 makes it replace the box's content instead of appending.
    m_remark = text;
    m_remarkShown = 0;
    m_remarks->clear();
    showMoreRemark();
}

void DetailPanel::showMoreRemark()
{
    // An empty remark has a count of 0 and so gets past this test: the box is set to empty text
    // and the link is hidden.
    if (m_addingRemark || (m_remarkShown >= m_remark.size() && m_remarkShown > 0))
        return;
    // Inserting text and restoring the scroll position can emit valueChanged, whose handler calls
    // this method again; the flag turns that nested call away before m_remarkShown is updated.
    m_addingRemark = true;
    // A remark of 10000 characters goes in as 4096, 8192 and 10000; the link stays after the first
    // two steps and goes after the third. If a pair straddles the first boundary, the part ends at
    // 4097.
    qsizetype end = std::min(m_remark.size(), m_remarkShown + RemarkPart);
    // Never between the two halves of a character outside the BMP.
    if (end < m_remark.size() && m_remark.at(end - 1).isHighSurrogate())
        ++end;
    const QString part = m_remark.mid(m_remarkShown, end - m_remarkShown);
    if (m_remarkShown == 0) {
        m_remarks->setPlainText(part);
    } else {
        // Appended without moving the reader's place in the box.
        const int scrolled = m_remarks->verticalScrollBar()->value();
        // A cursor of its own leaves the box's cursor alone, and can insert although the box is
        // read-only, which limits just the user's editing.
        QTextCursor cursor(m_remarks->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(part);
        m_remarks->verticalScrollBar()->setValue(scrolled);
    }
    m_remarkShown = end;
    const bool more = m_remarkShown < m_remark.size();
    if (more)
        m_moreRemarks->setText(
            QStringLiteral("<a href=\"more\">显示更多</a>（已显示 %1 字，共 %2 字）")
                .arg(m_remarkShown)
                .arg(m_remark.size()));
    m_moreRemarks->setVisible(more);
    m_addingRemark = false;
}

QString DetailPanel::valueText(const QString& field) const
{
    // The remark is answered from m_remark because the box may hold just its first parts; other
    // fields give the full text, not the elided one, and an unknown field gives an empty string.
    if (field == StoredSchema::remarks)
        return m_remark;
    const ElidingLabel* label = m_values.value(field);
    return label ? label->fullText() : QString();
}
