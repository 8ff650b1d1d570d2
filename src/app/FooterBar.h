#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <utility>

class QHeaderView;

// One footer row drawn under a table view, cell for cell under the columns:
// it follows column resizing and horizontal scrolling of the header. A text
// wider than its cell takes the empty footer cells beside it (to its left
// when it is right-aligned, as sums are, so it still ends under its column;
// to its right otherwise). Only when even those are too narrow does it show
// its beginning and "…" (never its end alone, which would pass for another
// number), with the whole text as its tooltip.
class FooterBar : public QWidget {
    Q_OBJECT
public:
    FooterBar(QHeaderView* header, QWidget* parent = nullptr);

    void setTexts(const QStringList& texts, const QList<bool>& rightAligned);
    void setLeftIndent(int pixels); // width of the row indicator column
    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

    // What cell `column` shows in its current width.
    QString shownText(int column) const;
    // The tooltip at `pos`: the whole text of a cell that shows only part of it.
    QString toolTipAt(const QPoint& pos) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect cellRect(int column) const;
    // The cells column `column`'s text may use: its own and the empty
    // visible cells it spills into, first and last in visual order.
    std::pair<int, int> span(int column) const;
    QRect spanRect(int column) const;
    QRect textRect(int column) const;

    QHeaderView* m_header;
    QStringList m_texts;
    QList<bool> m_right;
    int m_indent = 0;
    QColor m_color = QColor(252, 243, 184);
};
