#include "app/AppSetup.h"
#include "app/DeferredIconStyle.h"
#include "app/PlainCellDelegate.h"
#include "app/ScreenFont.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

namespace {

// A table view that hands out the option it gives its delegate for a cell.
class OptionView : public QTableView {
public:
    QStyleOptionViewItem optionFor(const QModelIndex& index, const QRect& rect, QStyle::State extra,
                                   QStyle::State removed)
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = rect;
        option.state |= extra;
        option.state &= ~removed;
        (void)index;
        return option;
    }
};

// The style's delegate with the option it would draw from in the open.
struct OpenDelegate : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

struct Cell {
    QString text;
    Qt::Alignment alignment;
    QSize size;
    QStyle::State state;
    QBrush background;
};

QImage paintedBy(const QStyledItemDelegate& delegate, OptionView& view, const QModelIndex& index,
                 const Cell& cell, QStyle::State removed = {})
{
    QImage image(cell.size + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QStyleOptionViewItem option =
        view.optionFor(index, QRect(QPoint(4, 4), cell.size), cell.state, removed);
    delegate.paint(&painter, option, index);
    painter.end();
    return image;
}

} // namespace

// The grid's cells drawn by PlainCellDelegate must look exactly as the style's
// own delegate draws them: every case is painted by both and compared pixel
// for pixel.
class TestPlainCellDelegate : public QObject {
    Q_OBJECT

    QStandardItemModel model{1, 1};
    OptionView view;

    QModelIndex cellIndex(const Cell& cell)
    {
        QStandardItem* item = model.item(0, 0);
        if (!item) {
            item = new QStandardItem;
            model.setItem(0, 0, item);
        }
        item->setText(cell.text);
        item->setTextAlignment(cell.alignment);
        item->setBackground(cell.background);
        return model.index(0, 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppSetup::registerFontSubstitutes();
        view.setModel(&model);
        view.setWordWrap(false);
        view.setTextElideMode(Qt::ElideRight);
    }

    void samePixelsAsTheStyle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("antialiased");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("drawsItself");
        QTest::addColumn<int>("removedState");

        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        const QColor none;
        const QColor odd(0xEE, 0xF4, 0xFF);
        const QSize cell(120, 18);
        const QSize oddHeight(120, 19);
        const QSize narrow(40, 18);
        struct Row {
            const char* name;
            QString text;
            int alignment;
            QSize size;
            bool selected;
            QColor background;
        };
        const Row rows[] = {
            {"code", QStringLiteral("1-1"), left, cell, false, none},
            {"chinese title", QStringLiteral("人民日报（海外版）"), left, cell, false, none},
            {"mixed", QStringLiteral("ISSN 1002-9737 半月刊"), left, cell, false, none},
            {"number right", QStringLiteral("2059.20"), right, cell, false, none},
            {"centered", QStringLiteral("日刊"), int(Qt::AlignCenter), cell, false, none},
            {"top", QStringLiteral("邮发"), int(Qt::AlignLeft | Qt::AlignTop), cell, false, none},
            {"bottom", QStringLiteral("邮发"), int(Qt::AlignRight | Qt::AlignBottom), cell, false,
             none},
            {"odd height", QStringLiteral("北京市报刊发行局"), left, oddHeight, false, none},
            {"tall row", QStringLiteral("北京"), left, QSize(80, 31), false, none},
            {"elided chinese", QStringLiteral("中国社会科学院研究生院学报"), left, narrow, false,
             none},
            {"elided latin", QStringLiteral("Liberation Sans and more"), left, narrow, false, none},
            {"elided number", QStringLiteral("8653.17523086422"), right, narrow, false, none},
            {"exactly too wide by little", QStringLiteral("1234567"), right, QSize(46, 18), false,
             none},
            {"trailing spaces", QStringLiteral("报刊  "), left, cell, false, none},
            {"empty", QString(), left, cell, false, none},
            {"selected", QStringLiteral("人民日报"), left, cell, true, none},
            {"selected elided", QStringLiteral("中国社会科学院研究生院学报"), left, narrow, true,
             none},
            {"odd row tint", QStringLiteral("人民日报"), left, cell, false, odd},
            {"odd row selected", QStringLiteral("240.00"), right, cell, true, odd},
            {"zero width", QStringLiteral("人民日报"), left, QSize(0, 18), false, none},
            {"narrower than the margins", QStringLiteral("人民日报"), left, QSize(3, 18), false,
             none},
        };
        for (const bool antialiased : {false, true})
            for (const Row& r : rows)
                QTest::addRow("%s%s", r.name, antialiased ? ", antialiased" : "")
                    << r.text << r.alignment << r.size << r.selected << antialiased << r.background
                    << true << 0;
        QTest::addRow("two lines go to the style")
            << QStringLiteral("第一行\n第二行") << left << QSize(120, 40) << false << false << none
            << false << 0;
        // The colours of a cell that is not enabled, and of a window that is
        // not active, selected or not.
        const int disabled = int(QStyle::State_Enabled);
        const int inactive = int(QStyle::State_Active);
        QTest::addRow("disabled cell") << QStringLiteral("人民日报") << left << cell << false
                                       << false << none << true << disabled;
        QTest::addRow("disabled cell selected") << QStringLiteral("人民日报") << left << cell
                                                << true << false << none << true << disabled;
        QTest::addRow("inactive window") << QStringLiteral("人民日报") << left << cell << false
                                         << false << odd << true << inactive;
        QTest::addRow("inactive window selected") << QStringLiteral("240.00") << right << cell
                                                  << true << false << none << true << inactive;
    }

    void samePixelsAsTheStyle()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(QSize, size);
        QFETCH(bool, selected);
        QFETCH(bool, antialiased);
        QFETCH(QColor, background);
        QFETCH(bool, drawsItself);
        QFETCH(int, removedState);

        QFont font = ScreenFont::song(12);
        font.setStyleStrategy(antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
        view.setFont(font);
        const Cell cell{text, Qt::Alignment(alignment), size,
                        (QStyle::State_Enabled | QStyle::State_Active |
                         (selected ? QStyle::State_Selected : QStyle::State_None)) &
                            ~QStyle::State(removedState),
                        background.isValid() ? QBrush(background) : QBrush()};
        const QModelIndex index = cellIndex(cell);

        const QStyleOptionViewItem probe =
            view.optionFor(index, QRect(QPoint(), size), cell.state, QStyle::State_HasFocus);
        QStyleOptionViewItem initialised = probe;
        OpenDelegate().initStyleOption(&initialised, index);
        QCOMPARE(PlainCellDelegate::drawsItself(initialised), drawsItself);

        const QStyle::State removed = QStyle::State(removedState);
        const QImage style = paintedBy(QStyledItemDelegate(), view, index, cell, removed);
        const QImage ours = paintedBy(PlainCellDelegate(), view, index, cell, removed);
        if (style != ours) {
            style.save(QDir::temp().filePath(QStringLiteral("cell-style.png")));
            ours.save(QDir::temp().filePath(QStringLiteral("cell-plain.png")));
        }
        QVERIFY2(style == ours, "the cell differs from the style's drawing (see /tmp/cell-*.png)");
        // The text was drawn at all: a blank cell would pass the comparison
        // just as well if both delegates drew nothing.
        if (!text.isEmpty() && size.width() > 20) {
            QImage blank(style.size(), style.format());
            blank.fill(Qt::white);
            QVERIFY(style != blank);
        }
    }

    // The cells the delegate leaves to the style: whatever it does not draw
    // the same way itself.
    void leavesOtherCellsToTheStyle_data()
    {
        QTest::addColumn<int>("feature");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("direction");
        QTest::addRow("focus") << 0 << int(QStyle::State_HasFocus) << int(Qt::LeftToRight);
        QTest::addRow("editing") << 0 << int(QStyle::State_Editing) << int(Qt::LeftToRight);
        QTest::addRow("check box")
            << int(QStyleOptionViewItem::HasCheckIndicator) << 0 << int(Qt::LeftToRight);
        QTest::addRow("icon") << int(QStyleOptionViewItem::HasDecoration) << 0
                              << int(Qt::LeftToRight);
        QTest::addRow("wrapping") << int(QStyleOptionViewItem::WrapText) << 0
                                  << int(Qt::LeftToRight);
        QTest::addRow("right to left") << 0 << 0 << int(Qt::RightToLeft);
    }

    void leavesOtherCellsToTheStyle()
    {
        QFETCH(int, feature);
        QFETCH(int, state);
        QFETCH(int, direction);
        QStyleOptionViewItem option;
        option.text = QStringLiteral("人民日报");
        option.state = QStyle::State_Enabled | QStyle::State(state);
        option.features = QStyleOptionViewItem::ViewItemFeatures(feature);
        option.direction = Qt::LayoutDirection(direction);
        QVERIFY(!PlainCellDelegate::drawsItself(option));
        option.state = QStyle::State_Enabled;
        option.features = {};
        option.direction = Qt::LeftToRight;
        QVERIFY(PlainCellDelegate::drawsItself(option));
    }

    // A style that may draw its items its own way gets every cell; Fusion,
    // also under the program's own DeferredIconStyle, gets the plain ones.
    void leavesCellsOfOtherStylesToThem()
    {
        // The styles outlive the widgets that use them.
        DeferredIconStyle deferredStyle;
        QProxyStyle otherStyle(QStringLiteral("fusion"));
        QStyleOptionViewItem option;
        option.text = QStringLiteral("人民日报");
        option.state = QStyle::State_Enabled;
        QWidget fusion;
        option.widget = &fusion;
        QVERIFY(PlainCellDelegate::drawsItself(option));
        QWidget deferred;
        deferred.setStyle(&deferredStyle);
        option.widget = &deferred;
        QVERIFY(PlainCellDelegate::drawsItself(option));
        QWidget other;
        other.setStyle(&otherStyle);
        option.widget = &other;
        QVERIFY(!PlainCellDelegate::drawsItself(option));
    }

    // A focused cell, drawn through the style, still looks like the style's.
    void focusedCellAsTheStyleDrawsIt()
    {
        view.setFont(ScreenFont::song(12));
        const Cell cell{
            QStringLiteral("人民日报"), Qt::AlignLeft | Qt::AlignVCenter, QSize(120, 18),
            QStyle::State_Enabled | QStyle::State_Active | QStyle::State_HasFocus, QBrush()};
        const QModelIndex index = cellIndex(cell);
        QCOMPARE(paintedBy(PlainCellDelegate(), view, index, cell),
                 paintedBy(QStyledItemDelegate(), view, index, cell));
    }
};

QTEST_MAIN(TestPlainCellDelegate)
#include "tst_plain_cell_delegate.moc"
