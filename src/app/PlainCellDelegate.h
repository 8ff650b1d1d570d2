#pragma once

#include <QStyledItemDelegate>

// Paints a grid's plain text cells as the style's own item delegate does,
// pixel for pixel, at a fraction of its cost: the style lays a cell's text out
// three times (its size, its elision, its drawing), this delegate once. A
// window of catalogue rows is a few hundred cells, and their painting was
// most of the window's first paint. Cells it does not know how to draw the
// same (focus, icon, check box, wrapping, several lines, right to left), and
// every cell of a style other than Fusion, go to the style unchanged.
class PlainCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Whether paint() draws this cell itself rather than through the style.
    static bool drawsItself(const QStyleOptionViewItem& option);
};
