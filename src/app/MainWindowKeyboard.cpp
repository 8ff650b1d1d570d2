// The main window by keyboard and for assistive tools: the tab order through
// every control, the shortcuts shown in the buttons' tooltips, and the names
// a screen reader reads for controls that have no text of their own.
#include "app/DataGrid.h"
#include "app/DetailPanel.h"
#include "app/MainWindow.h"
#include "controls/GlyphButton.h"
#include "controls/TypedEdit.h"
#include "store/Kind.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace {

// A text field answers some control keys itself (on X11 Ctrl+E goes to the
// end of the line): those that are window commands reach the window instead.
class CommandKeysPassThrough : public QObject {
public:
    CommandKeysPassThrough(QList<QKeySequence> keys, QObject* parent)
        : QObject(parent), m_keys(std::move(keys))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence typed(key->keyCombination());
        if (!m_keys.contains(typed))
            return false;
        event->ignore(); // not the field's: the shortcut map looks further
        return true;
    }

private:
    QList<QKeySequence> m_keys;
};

QString withKey(const QString& caption, const QKeySequence& key)
{
    return QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText));
}

} // namespace

void MainWindow::setKeyboardOrder()
{
    // Top to bottom, left to right: the tab bar, the search bar and the grid
    // of each tab (Tab passes the hidden ones by), the remarks of the detail
    // panel, then the order panel. Tab leaves a grid; the arrows move in it.
    // The tab bar itself: the tab widget as a whole would stand for all the
    // controls on its pages.
    QList<QWidget*> order{m_tabs->findChild<QTabBar*>()};
    for (int kind = 0; kind < Kind::Count; ++kind)
        order << m_searchFieldBoxes[kind] << m_keywordEdits[kind] << m_containsBoxes[kind]
              << m_searchButtons[kind] << m_categoryBoxes[kind] << m_catalogueGrids[kind]->view();
    if (auto* remarks = m_detailPanel->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1")))
        order << remarks;
    order << m_subscribeButton << m_unsubscribeButton << m_modifyButton << m_orderGrid->view()
          << m_clearButton << m_customerButton << m_printButton << m_exportButton;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // Delete unsubscribes in the order grid only (see buildMenus).
    auto* unsubscribeKey = new QShortcut(QKeySequence(Qt::Key_Delete), m_orderGrid->view());
    unsubscribeKey->setContext(Qt::WidgetShortcut);
    unsubscribeKey->setObjectName(QStringLiteral("unsubscribeKey"));
    connect(unsubscribeKey, &QShortcut::activated, this, &MainWindow::unsubscribe);

    QList<QKeySequence> commandKeys;
    const auto actions = m_menuBar->findChildren<QAction*>();
    for (const QAction* action : actions)
        if (!action->shortcut().isEmpty())
            commandKeys << action->shortcut();
    auto* passThrough = new CommandKeysPassThrough(commandKeys, this);
    for (TypedEdit* field : m_keywordEdits)
        field->installEventFilter(passThrough);

    // The buttons name their keys; the captions stay as they are.
    for (GlyphButton* button : m_searchButtons)
        button->setToolTip(withKey(button->caption(), QKeySequence(Qt::CTRL | Qt::Key_F)));
    m_subscribeButton->setToolTip(
        withKey(m_subscribeButton->caption(), QKeySequence(Qt::CTRL | Qt::Key_N)));
    m_unsubscribeButton->setToolTip(
        QStringLiteral("退订 (在订阅列表中按 %1)")
            .arg(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)));
    m_modifyButton->setToolTip(
        withKey(m_modifyButton->caption(), QKeySequence(Qt::CTRL | Qt::Key_M)));
    m_printButton->setToolTip(
        withKey(m_printButton->caption(), QKeySequence(Qt::CTRL | Qt::Key_P)));
    m_exportButton->setToolTip(
        withKey(m_exportButton->caption(), QKeySequence(Qt::CTRL | Qt::Key_E)));
}

void MainWindow::nameControls()
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        // The labels before the fields name them: on Linux a combo box's own
        // name is its current item, and screen readers read the label linked to it.
        const auto labels = m_searchFieldBoxes[kind]->parentWidget()->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            if (label->text() == QStringLiteral("查询方式："))
                label->setBuddy(m_searchFieldBoxes[kind]);
            else if (label->text() == QStringLiteral("查询关键字："))
                label->setBuddy(m_keywordEdits[kind]);
        }
        m_searchFieldBoxes[kind]->setAccessibleName(QStringLiteral("查询方式"));
        m_keywordEdits[kind]->setAccessibleName(QStringLiteral("查询关键字"));
        m_categoryBoxes[kind]->setAccessibleName(QStringLiteral("分类"));
        m_categoryBoxes[kind]->setAccessibleDescription(
            QStringLiteral("按分类浏览目录：选择一个分类只列出该分类的报刊，括号中是报刊数；"
                           "“全部”列出所有分类"));
        if (auto* label = m_categoryBoxes[kind]->parentWidget()->findChild<QLabel*>(
                QStringLiteral("categoryLabel%1").arg(kind + 1)))
            label->setBuddy(m_categoryBoxes[kind]);
        m_containsBoxes[kind]->setAccessibleDescription(
            QStringLiteral("选中时查找包含关键字的报刊，否则查找与关键字完全相同的报刊"));
        m_catalogueGrids[kind]->view()->setAccessibleName(Kind::tabCaption(kind) +
                                                          QStringLiteral("目录"));
    }
    m_orderGrid->view()->setAccessibleName(QStringLiteral("订阅列表"));
    if (auto* remarks = m_detailPanel->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1")))
        remarks->setAccessibleName(QStringLiteral("备注/简介"));
}
