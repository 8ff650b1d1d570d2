#include "app/MainWindow.h"

#include "app/AppSetup.h"
#include "app/DataGrid.h"
#include "app/DatabaseOpening.h"
#include "app/DetailPanel.h"
#include "app/LinkPanel.h"
#include "app/ListOutput.h"
#include "app/OrderListPrinter.h"
#include "app/ScreenFont.h"
#include "app/serials/CheckInCommand.h"
#include "catalogue/CatalogueCategories.h"
#include "catalogue/CatalogueSearch.h"
#include "common/Clock.h"
#include "common/LocalPath.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "customer/CustomerDialogPort.h"
#include "customer/CustomerRecord.h"
#include "customer/CustomerUndo.h"
#include "orders/OrderList.h"
#include "orders/OrderListCommands.h"
#include "orders/OrderUndo.h"
#include "output/ExportFileName.h"
#include "output/GridExport.h"
#include "print/OrderListHeader.h"
#include "renewal/SubscriptionCalendar.h"
#include "store/Kind.h"
#include "store/RowChangedError.h"
#include "store/StoredSchema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QMenuBar>
#include <QPrinter>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

namespace {
const QString noOrdersMessage = QStringLiteral("温馨提示：没有订阅资料");
const QString readOnlyMark = QStringLiteral("（只读）");
const QString readOnlyMessage =
    QStringLiteral("另一个窗口正在使用此数据库，本窗口只能查看，不能修改订单和客户资料。");
const QString orderChangedMessage =
    QStringLiteral("此订单已被其他程序修改或删除，订单列表已重新读取。");
const QString catalogueChangedMessage =
    QStringLiteral("此报刊的资料已被其他程序修改，报刊目录已重新读取，请核对后再订阅。");
const QString clearChangedMessage =
    QStringLiteral("有订单已被其他程序修改或删除，没有清空任何订单，订单列表已重新读取。");
const QString customerChangedMessage =
    QStringLiteral("客户资料已被其他程序修改，没有保存，已重新读取，请重新修改。");
} // namespace

MainWindow::MainWindow(const Settings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("TfMain"));
    setWindowTitle(settings.productTitle);
    setFont(ScreenFont::song(12));
    // The working directory is captured once, when the window is created.
    m_workingDirectory = LocalPath::currentPath(); // a name that is not UTF-8 kept
    m_commands = std::make_unique<OrderListCommands>(m_db, QLocale::system().decimalPoint().at(0));
    m_orderUndo = std::make_unique<OrderUndo>(m_db, *m_commands);
    m_undoStack = new QUndoStack(this);
    buildLayout();
    buildMenus();
    setKeyboardOrder();
    nameControls();
    // The designed client area, plus the menu bar above it.
    resize(992, 593 + m_menuBar->sizeHint().height() + m_dateLine->height() + 2);
    m_printer = new OrderListPrinter(this);
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::selectTab);
    // A catalogue page not read on because the file changed: show it as it is now.
    for (int kind = 0; kind < Kind::Count; ++kind)
        connect(&m_db.catalogue(kind), &DataSet::changedElsewhere, this, [this] {
            if (m_commandsRunning == 0)
                run([&] { refreshChanged(); });
        });
}

MainWindow::~MainWindow() = default;

// Takes ownership. It has an effect only when called before openDatabase() runs, which the first
// show queues.
void MainWindow::setDatabaseOpening(std::unique_ptr<DatabaseOpening> opening)
{
    m_opening = std::move(opening);
}

// The window keeps plain pointers and does not delete the dialogs, so they must outlive its use of
// them. While one is null, the commands that need it return without doing anything.
void MainWindow::setDialogs(OrderDialogPort* orderDialog, CustomerDialogPort* customerDialog)
{
    m_orderDialog = orderDialog;
    m_customerDialog = customerDialog;
}

int MainWindow::activeKind() const
{
    return m_tabs->currentIndex();
}

template <typename F> void MainWindow::run(F&& command)
{
    // Rows are not read again under a running command (its dialog closing
    // activates the window).
    ++m_commandsRunning;
    Prompter::instance().guard(this, std::forward<F>(command));
    --m_commandsRunning;
}

void MainWindow::showNotice(const QString& text)
{
    Prompter::instance().message(this, QStringLiteral("提示"), text, Prompter::Icon::Warning);
}

// True means that the caller must stop; the user has already been told why.
bool MainWindow::refuseWhenReadOnly()
{
    if (!m_db.isReadOnly())
        return false;
    showNotice(readOnlyMessage);
    return true;
}

void MainWindow::takeWriteLock()
{
    // A folder where no lock file can be made gets no mark: the window
    // writes as it always has.
    const bool elsewhere = m_lock.acquire(Database::pathIn(m_workingDirectory)) ==
                           DatabaseLock::Outcome::HeldElsewhere;
    // Flag and title are set from the outcome both ways, so a later call that gets the lock also
    // takes away the read-only state and its mark.
    m_db.setReadOnly(elsewhere);
    setWindowTitle(m_settings.productTitle + (elsewhere ? readOnlyMark : QString()));
}

Database::Refresh MainWindow::refreshChanged()
{
    if (reopenIfReplaced()) {
        Database::Refresh r;
        r.any = r.ordersReloaded = r.customerReloaded = true;
        for (bool& reloaded : r.catalogueReloaded)
            reloaded = true;
        for (int kind = 0; kind < Kind::Count; ++kind)
            m_categoriesListed[kind] = false;
        listCategories(activeKind());
        return r;
    }
    const Database::Refresh r = m_db.isOpen() ? m_db.refreshChanged() : Database::Refresh();
    // A catalogue read again may have other categories: counted again when shown.
    for (int kind = 0; kind < Kind::Count; ++kind)
        if (r.catalogueReloaded[kind]) {
            m_categoriesListed[kind] = false;
            if (kind == activeKind())
                listCategories(kind);
        }
    return r;
}

void MainWindow::listCategories(int kind)
{
    QComboBox* box = m_categoryBoxes[kind];
    const QVariant chosen = box->currentData();
    const std::vector<CatalogueCategories::Count> counts =
        CatalogueCategories::counts(m_db.connection, kind);
    qint64 all = 0;
    for (const auto& c : counts)
        all += c.rows;
    box->clear();
    box->addItem(QStringLiteral("全部 (%1)").arg(all));
    int keep = 0;
    for (const auto& c : counts) {
        const QString name = c.name.isEmpty() ? CatalogueCategories::noCategoryLabel() : c.name;
        box->addItem(QStringLiteral("%1 (%2)").arg(name).arg(c.rows), c.name);
        if (chosen.isValid() && chosen.toString() == c.name)
            keep = box->count() - 1;
    }
    box->setCurrentIndex(keep);
    m_categoriesListed[kind] = true;
}

bool MainWindow::reopenIfReplaced()
{
    // PRAGMA data_version sees commits to the file this connection has open,
    // not a new file renamed over it: that is told by the path's inode.
    if (!m_db.isOpen() || !m_db.fileReplaced())
        return false;
    const bool readOnly = m_db.isReadOnly();
    m_db.open(m_workingDirectory, m_settings.databasePassword);
    if (readOnly)
        m_db.setReadOnly(true);
    selectTab(m_tabs->currentIndex());
    return true;
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_db.isOpen() ||
        m_commandsRunning > 0)
        return;
    run([&] {
        // The other window may have closed meanwhile: this one writes from now on.
        if (m_db.isReadOnly())
            takeWriteLock();
        refreshChanged();
        showDates();
    });
}

void MainWindow::showDates()
{
    QString text;
    try {
        SubscriptionCalendar::State state;
        state.today = Clock::today();
        state.deadline = SubscriptionCalendar::parseDeadline(m_settings.subscriptionDeadline);
        if (m_db.isOpen())
            state.renewalPending =
                SubscriptionCalendar::renewalPending(m_db.connection, state.today);
        text = SubscriptionCalendar::lines(state).join(QStringLiteral("　　"));
    } catch (const AppError& e) {
        // Said where the dates would be, once, rather than in a box at each start.
        text = e.shownText();
    }
    m_dateLine->setText(text);
    m_dateLine->setToolTip(text);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeLinkPanel();
    // A window can be shown many times, after being hidden for instance; the database is opened
    // for the first show only.
    if (!m_shown) {
        m_shown = true;
        // Opened from the event loop, so that a failure can end the program.
        QTimer::singleShot(0, this, [this] { openDatabase(); });
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeLinkPanel();
}

bool MainWindow::openDatabase()
{
    try {
        if (m_opening) {
            // Taken over once: a later open reads the file again.
            const std::unique_ptr<DatabaseOpening> opening = std::move(m_opening);
            opening->finishInto(m_db);
        } else {
            m_db.open(m_workingDirectory, m_settings.databasePassword);
        }
    } catch (const std::exception& e) {
        // The failure may come before the first paint has given the icon.
        AppSetup::applyWindowIcon();
        Prompter::instance().message(this, QStringLiteral("出错提示"),
                                     AppSetup::databaseFailureText(m_workingDirectory, e),
                                     Prompter::Icon::Warning);
        close();
        Q_EMIT databaseFailed();
        return false;
    }
    takeWriteLock();
    selectTab(m_tabs->currentIndex());
    showDates();
    // Said once, at the first open: the window works on with the defaults.
    if (!m_settings.invalid.empty() && !m_toldInvalidSettings) {
        m_toldInvalidSettings = true;
        QStringList lines;
        for (const Settings::Invalid& i : m_settings.invalid)
            lines << i.chineseMessage();
        showNotice(QStringLiteral("设置文件 %1 中有写错的值，已改用默认值：\n%2")
                       .arg(QDir::toNativeSeparators(m_settings.sourceFile),
                            lines.join(QLatin1Char('\n'))));
    }
    if (m_db.isReadOnly())
        showNotice(
            QStringLiteral("另一个窗口已打开此数据库（%1）。\n本窗口以只读方式打开：可以查看、"
                           "搜索、打印和输出订单，不能订阅、退订、修改、清空订单或修改客户"
                           "资料。关闭另一个窗口后，回到本窗口即可修改。")
                .arg(QDir::toNativeSeparators(Database::pathIn(m_workingDirectory))));
    return true;
}

void MainWindow::selectTab(int index)
{
    if (!m_db.isOpen() || !Kind::isValid(index))
        return;
    m_detailPanel->setDataSet(&m_db.catalogue(index));
    if (!m_categoriesListed[index])
        run([&] { listCategories(index); });
    search(index);
    m_db.orders.setFilter(StoredSchema::kind, index);
    // Re-filtering resets the order grid, which recomputes its footer sums.
    m_db.orders.setFiltered(true);
}

void MainWindow::search(int kind)
{
    run([&] {
        DataSet& catalogue = m_db.catalogue(kind);
        try {
            CatalogueSearch::Request request = CatalogueSearch::makeRequest(
                kind, m_searchFieldBoxes[kind]->currentIndex(), m_keywordEdits[kind]->text(),
                m_containsBoxes[kind]->isChecked());
            const QVariant category = m_categoryBoxes[kind]->currentData();
            if (category.isValid())
                request.category = category.toString();
            CatalogueSearch::run(catalogue, request);
        } catch (...) {
            m_subscribeButton->setFocus();
            throw;
        }
        // Enter now subscribes the current row of the result.
        m_subscribeButton->setFocus();
    });
}

void MainWindow::returnFocus()
{
    m_keywordEdits[activeKind()]->setFocus();
}

void MainWindow::subscribe()
{
    run([&] {
        if (!m_orderDialog || refuseWhenReadOnly())
            return;
        const int kind = activeKind();
        const Database::Refresh r = refreshChanged();
        if (r.catalogueReloaded[kind] && !r.catalogueRowKept[kind] &&
            m_db.catalogue(kind).recordCount() > 0) {
            showNotice(catalogueChangedMessage);
            returnFocus();
            return;
        }
        std::optional<OrderChange> change;
        const auto result = m_orderUndo->subscribe(kind, *m_orderDialog, change);
        if (change)
            pushOrderChange(std::move(*change));
        if (result == OrderListCommands::Result::NoCatalogueRow)
            Prompter::instance().message(this, QStringLiteral("提示"),
                                         QStringLiteral("温馨提示：没有报刊资料。"),
                                         Prompter::Icon::Warning);
        else if (result == OrderListCommands::Result::ChangedElsewhere)
            showNotice(catalogueChangedMessage);
        returnFocus();
    });
}

void MainWindow::modifyOrder()
{
    run([&] {
        if (!m_orderDialog || refuseWhenReadOnly())
            return;
        const Database::Refresh r = refreshChanged();
        if (r.ordersReloaded && !r.orderRowKept && m_db.orders.recordCount() > 0) {
            showNotice(orderChangedMessage);
            return;
        }
        std::optional<OrderChange> change;
        const auto result = m_orderUndo->modify(activeKind(), *m_orderDialog, change);
        if (change)
            pushOrderChange(std::move(*change));
        if (result == OrderListCommands::Result::NothingToDo)
            return;
        if (result == OrderListCommands::Result::ChangedElsewhere)
            showNotice(orderChangedMessage);
        returnFocus();
    });
}

void MainWindow::unsubscribe()
{
    run([&] {
        if (refuseWhenReadOnly())
            return;
        const Database::Refresh r = refreshChanged();
        if (m_db.orders.recordCount() == 0)
            return;
        if (r.ordersReloaded && !r.orderRowKept) {
            showNotice(orderChangedMessage);
            return;
        }
        if (!Prompter::instance().question(this, QStringLiteral("请回答"),
                                           QStringLiteral("温馨提示：真的要删除此报刊吗？")))
            return;
        std::optional<OrderChange> change;
        if (m_orderUndo->unsubscribe(change) == OrderListCommands::Result::ChangedElsewhere)
            showNotice(orderChangedMessage);
        if (change)
            pushOrderChange(std::move(*change));
        returnFocus();
    });
}

void MainWindow::clearOrders()
{
    run([&] {
        if (refuseWhenReadOnly())
            return;
        // The question is asked over the list as the file holds it now.
        refreshChanged();
        if (!Prompter::instance().question(this, QStringLiteral("请回答"),
                                           QStringLiteral("温馨提示：真的要清空订阅资料吗？")))
            return;
        std::optional<OrderChange> change;
        const OrderListCommands::Cleared cleared = m_orderUndo->clear(change);
        if (change)
            pushOrderChange(std::move(*change));
        if (cleared.result == OrderListCommands::Result::ChangedElsewhere)
            showNotice(clearChangedMessage);
        else if (cleared.othersLeft > 0)
            showNotice(QStringLiteral("本窗口列出的订单已清空。另有 %1 "
                                      "条订单是其他程序刚加入的，没有清空，现已列出。")
                           .arg(cleared.othersLeft));
    });
}

void MainWindow::editCustomer()
{
    run([&] {
        if (!m_customerDialog || refuseWhenReadOnly())
            return;
        refreshChanged();
        if (CustomerRecord::exists(m_db.customer))
            m_customerDialog->setCustomer(CustomerRecord::read(m_db.customer));
        if (!m_customerDialog->runModal())
            return;
        try {
            pushCustomerChange(CustomerUndo::save(m_db.customer, m_customerDialog->customer()));
        } catch (const RowChangedError&) {
            m_db.customer.reload();
            showNotice(customerChangedMessage);
        }
    });
}

// Made anew for each use, so it follows the tab shown at that moment.
OrderList MainWindow::orderList()
{
    return OrderList(activeKind(), m_db.orders, m_db.customer);
}

bool MainWindow::readyForOutput()
{
    switch (orderList().missing(OrderList::Needs::OrdersAndCustomer)) {
    case OrderList::Missing::Orders:
        Prompter::instance().message(this, QStringLiteral("提示"), noOrdersMessage,
                                     Prompter::Icon::Warning);
        return false;
    case OrderList::Missing::Customer:
        editCustomer();
        // Asked of a fresh OrderList, because the user may have cancelled the dialog, or a
        // read-only window may have refused it; output then stops.
        return orderList().hasCustomer();
    case OrderList::Missing::Nothing:
        break;
    }
    return true;
}

void MainWindow::printOrders()
{
    run([&] {
        // Reread first, so that the check and the printed rows agree with the file as it is now.
        refreshChanged();
        if (!readyForOutput())
            return;
        const OrderList list = orderList();
        const CustomerRecord::Customer c = list.customer();
        m_printer->setHeader(orderListHeader(list.kindLabel(), c.name, c.address, c.phone));
        // The job's name in the printer queue, and a PDF's title.
        m_printer->printer()->setDocName(orderListTitle(list.kindLabel()));
        // The grid's columns as they are on screen (the user may have widened one).
        m_printer->preview(m_orderGrid->columns(), &list.orders());
    });
}

void MainWindow::exportOrders()
{
    run([&] {
        refreshChanged();
        if (!readyForOutput())
            return;
        const OrderList list = orderList();
        // The result is not needed: a cancelled save dialog simply ends the command.
        ListOutput::exportTo(
            this,
            ExportFileName::propose(list.customerLine(), list.kindLabel(), QStringLiteral("xls")),
            m_orderGrid->columns(), list.orders());
    });
}

void MainWindow::openWebsite()
{
    // fromUserInput() accepts an address written without a scheme and supplies one, where a plain
    // QUrl would take it for a relative path.
    QDesktopServices::openUrl(QUrl::fromUserInput(m_linkPanel->address()));
}
