#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QHeaderView;

// One footer row drawn under a table view, cell for cell under the columns:
// it follows column resizing and horizontal scrolling of the header. A text
// wider than its cell shows its beginning and "…" (never its end alone, which
// would pass for another number) and the whole text as its tooltip.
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
    QRect textRect(int column) const;

    QHeaderView* m_header;
    QStringList m_texts;
    QList<bool> m_right;
    int m_indent = 0;
    QColor m_color = QColor(252, 243, 184);
};
