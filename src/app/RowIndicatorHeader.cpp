#include "app/RowIndicatorHeader.h"

RowIndicatorHeader::RowIndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

QSize RowIndicatorHeader::sizeHint() const
{
    if (minimumWidth() == maximumWidth())
        return {maximumWidth(), defaultSectionSize()};
    return QHeaderView::sizeHint();
}
