#include "app/ColumnTitleHeader.h"

#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionHeaderV2>

ColumnTitleHeader::ColumnTitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QSize ColumnTitleHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* titles = model();
    if (highlightSections() || !titles)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    ensurePolished();
    const QVariant given = titles->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
    if (given.isValid())
        return given.toSize();
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    option.section = logicalIndex;
    const QVariant font = titles->headerData(logicalIndex, orientation(), Qt::FontRole);
    option.fontMetrics = QFontMetrics(
        font.isValid() && font.canConvert<QFont>() ? font.value<QFont>() : this->font());
    option.text = titles->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant decoration = titles->headerData(logicalIndex, orientation(), Qt::DecorationRole);
    option.icon = decoration.value<QIcon>();
    if (option.icon.isNull())
        option.icon = decoration.value<QPixmap>();
    if (isSortIndicatorShown())
        option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}
