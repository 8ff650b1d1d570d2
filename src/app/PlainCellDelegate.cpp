#include "app/PlainCellDelegate.h"
#include "app/DeferredIconStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

namespace {

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Whether the style draws an item as Qt's common style does, which is what
// this delegate draws: Fusion, the style of the platforms the program runs
// on, alone or under DeferredIconStyle (which changes an icon only). Another
// style may draw its items its own way, and gets every cell.
bool drawsItemsAsFusion(const QStyle* style)
{
    if (const auto* deferred = dynamic_cast<const DeferredIconStyle*>(style))
        style = deferred->baseStyle();
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// The colour group the style draws a cell's text in: disabled with the cell,
// inactive when the window is not active.
QPalette::ColorGroup colorGroup(const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

// One line of `text` laid out to `width`, aligned as the option says.
void layOut(QTextLayout& layout, const QStyleOptionViewItem& option, qreal width)
{
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    layout.endLayout();
}

} // namespace

bool PlainCellDelegate::drawsItself(const QStyleOptionViewItem& option)
{
    const QStyleOptionViewItem::ViewItemFeatures others = QStyleOptionViewItem::WrapText |
                                                          QStyleOptionViewItem::HasCheckIndicator |
                                                          QStyleOptionViewItem::HasDecoration;
    return drawsItemsAsFusion(styleOf(option)) && !(option.features & others) &&
           !(option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) &&
           option.direction == Qt::LeftToRight && option.icon.isNull() &&
           !option.text.contains(QChar::LineSeparator) && !option.text.contains(QLatin1Char('\n'));
}

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!drawsItself(opt)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle* style = styleOf(opt);
    painter->save();
    painter->setClipRect(opt.rect);
    // The background: the row's own brush, or the selection.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    if (!opt.text.isEmpty()) {
        const QPalette::ColorGroup group = colorGroup(opt);
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        // Without a decoration or a check box the text has the whole cell,
        // less the style's margin on either side.
        const int margin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        QTextLayout layout(opt.text, opt.font);
        layOut(layout, opt, textRect.width());
        if (layout.lineAt(0).naturalTextWidth() > textRect.width()) {
            layout.setText(
                QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width()));
            layOut(layout, opt, textRect.width());
        }
        const QSize box(textRect.width(), int(layout.lineAt(0).height()));
        const QRect placed =
            QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, box, textRect);
        layout.draw(painter, QPointF(textRect.x(), placed.top()));
    }
    painter->restore();
}
