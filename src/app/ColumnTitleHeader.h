#pragma once

#include <QHeaderView>

// The grid's column titles, measured in the font they are drawn in. Qt's
// header measures every title in bold, so that a highlighted (bold) title
// fits; a grid never highlights its titles, and the bold measure only made
// the first grid load bold faces of the screen font and their fallbacks,
// which nothing on the screen draws. The header's height is the same in both
// weights of the screen font (tst_column_title_header checks it).
class ColumnTitleHeader : public QHeaderView {
public:
    explicit ColumnTitleHeader(QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};
