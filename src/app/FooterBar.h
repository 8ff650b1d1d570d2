#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QHeaderView;

// One footer row drawn under a table view, cell for cell under the columns:
// it follows column resizing and horizontal scrolling of the header.
class FooterBar : public QWidget {
    Q_OBJECT
public:
    FooterBar(QHeaderView* header, QWidget* parent = nullptr);

    void setTexts(const QStringList& texts, const QList<bool>& rightAligned);
    void setLeftIndent(int pixels); // width of the row indicator column
    void setColor(const QColor& color) { m_color = color; update(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* m_header;
    QStringList m_texts;
    QList<bool> m_right;
    int m_indent = 0;
    QColor m_color = QColor(252, 243, 184);
};
