#pragma once

#include <QHeaderView>

// The grid's row indicator: a vertical header that is not measured while its
// width is fixed. The view asks its vertical header for a size hint at every
// change of its geometry, only to clamp the hint's width between the header's
// minimum and maximum width; Qt's header measures the text of up to two
// hundred rows for it each time it has dropped its cached hint, which every
// move of the current row's indicator does. With a fixed width the answer is
// known without measuring.
class RowIndicatorHeader : public QHeaderView {
public:
    explicit RowIndicatorHeader(QWidget* parent);

    QSize sizeHint() const override;
};
