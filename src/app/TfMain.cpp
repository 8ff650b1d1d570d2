/*
 * Drives the main window: opens the database, fills the catalogue tabs by search and turns button
 * presses into commands on the order list. The first showing queues FormShow, which opens the
 * database and then calls the tab handler; that handler points the detail panel, the search and
 * the order filter at the tab's kind. Searches and order commands do their work inside run(),
 * which hands it to the prompter's guard. The tab index serves as the kind throughout and also
 * indexes the control arrays.
 */
#include "app/TfMain.h"

#include "app/AppSetup.h"
#include "app/DataGrid.h"
#include "app/DetailPanel.h"
#include "app/GridPrinter.h"
#include "app/LinkPanel.h"
#include "catalogue/CatalogueSearch.h"
#include "controls/Prompter.h"
#include "controls/TEditN.h"
#include "controls/TQevBtn.h"
#include "customer/CustomerDialogPort.h"
#include "customer/CustomerRecord.h"
#include "orders/OrderListCommands.h"
#include "output/GridExport.h"
#include "output/OrderListHeader.h"
#include "store/Kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFont>
#include <QLocale>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace {
const QString noOrdersMessage = QStringLiteral("温馨提示：没有订阅资料");
}

TfMain::TfMain(const Settings& settings, QWidget* parent) : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("TfMain"));
    setWindowTitle(settings.productTitle);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    setFont(f);
    resize(992, 593);
    // The working directory is captured once, when the window is created.
    m_workingDirectory = QDir::currentPath();
    // m_db is declared before m_commands in the class, so it is destroyed after the commands
    // object that was built with it.
    m_commands = std::make_unique<OrderListCommands>(m_db, QLocale::system().decimalPoint().at(0));
    buildLayout();
    PrintDBGridEh1 = new GridPrinter(this);
    // Connected only after buildLayout: PageControl1 does not exist before it, and adding the
    // first tab already changes the current index, which would call the handler on a half-built
    // window.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfMain::PageControl1Change);
}

TfMain::~TfMain() = default;

void TfMain::setDialogs(OrderDialogPort* orderDialog, CustomerDialogPort* customerDialog)
{
    m_orderDialog = orderDialog;
    m_customerDialog = customerDialog;
}

int TfMain::activeKind() const
{
    return PageControl1->currentIndex();
}

template <typename F> void TfMain::run(F&& command)
{
    // Calls can nest: QevBtn5Click reaches QevBtn10Click through ensureCustomer and so enters
    // run() again inside the first. A failure while saving the customer meets the inner guard
    // first.
    Prompter::instance().guard(this, std::forward<F>(command));
}

void TfMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeLinkPanel();
    // Limits the opening to the first showing; hiding the window and showing it again does not
    // open the database a second time.
    if (!m_shown) {
        m_shown = true;
        // Opened from the event loop, so that a failure can end the program.
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

void TfMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeLinkPanel();
}

bool TfMain::FormShow()
{
    // Handled here and not through run(), because a failed opening must also close the window and
    // be announced by databaseFailed.
    try {
        m_db.open(m_workingDirectory, m_settings.databasePassword);
    } catch (const std::exception& e) {
        Prompter::instance().message(this, QStringLiteral("出错提示"),
                                     AppSetup::databaseFailureText(m_workingDirectory, e),
                                     Prompter::Icon::Warning);
        close();
        Q_EMIT databaseFailed();
        return false;
    }
    // The first tab is already current, so no change signal comes at start-up; the direct call
    // fills it.
    PageControl1Change(PageControl1->currentIndex());
    return true;
}

void TfMain::PageControl1Change(int index)
{
    // A tab can change before FormShow has opened the database, and the index must be a valid kind
    // because it selects the catalogue and the control arrays below.
    if (!m_db.isOpen() || !Kind::isValid(index))
        return;
    detailPanel->setDataSet(&m_db.catalogue(index));
    searchTab(index);
    // One order data set serves all tabs. The filter compares 报刊类型 with the tab index, so the
    // second tab shows the orders of kind 1.
    m_db.qOrder.setFilter(QStringLiteral("报刊类型"), index);
    // Re-filtering resets the order grid, which recomputes its footer sums.
    m_db.qOrder.setFiltered(true);
}

void TfMain::searchTab(int kind)
{
    run([&] {
        DataSet& catalogue = m_db.catalogue(kind);
        try {
            CatalogueSearch::run(catalogue, CatalogueSearch::makeRequest(kind, m_combos[kind]->currentIndex(),
                                                                         m_keywords[kind]->text(),
                                                                         m_contains[kind]->isChecked()));
        } catch (...) {
            // The focus moves before the rethrow, so it ends on the subscribe button after a
            // failed search as well.
            QevBtn1->setFocus();
            throw;
        }
        // Enter now subscribes the current row of the result.
        QevBtn1->setFocus();
    });
}

void TfMain::returnFocus()
{
    m_keywords[activeKind()]->setFocus();
}

void TfMain::QevBtn1Click()
{
    run([&] {
        if (!m_orderDialog)
            return;
        const auto result = m_commands->subscribe(activeKind(), *m_orderDialog);
        // The focus returns to the keyword field whatever the result, a missing catalogue row
        // included.
        if (result == OrderListCommands::Result::NoCatalogueRow)
            Prompter::instance().message(this, QStringLiteral("提示"), QStringLiteral("温馨提示：没有报刊资料。"),
                                         Prompter::Icon::Warning);
        returnFocus();
    });
}

void TfMain::QevBtn3Click()
{
    run([&] {
        // The null test comes first, so modify never gets a missing dialog. With nothing to modify
        // the focus stays where it is.
        if (!m_orderDialog || m_commands->modify(activeKind(), *m_orderDialog) == OrderListCommands::Result::NothingToDo)
            return;
        returnFocus();
    });
}

void TfMain::QevBtn2Click()
{
    run([&] {
        // Tested before the question, so the user is not asked to confirm a deletion when the list
        // is empty.
        if (m_db.qOrder.recordCount() == 0)
            return;
        if (!Prompter::instance().question(this, QStringLiteral("请回答"), QStringLiteral("温馨提示：真的要删除此报刊吗？")))
            return;
        m_commands->unsubscribe();
        returnFocus();
    });
}

void TfMain::QevBtn7Click()
{
    run([&] {
        if (!Prompter::instance().question(this, QStringLiteral("请回答"), QStringLiteral("温馨提示：真的要清空订阅资料吗？")))
            return;
        m_commands->clear();
    });
}

void TfMain::QevBtn10Click()
{
    run([&] {
        if (!m_customerDialog)
            return;
        // Without a stored customer the fields are not refilled, and text from an earlier showing
        // may still be there. Cancelling returns before save and leaves the record as it was.
        if (CustomerRecord::exists(m_db.qKh))
            m_customerDialog->setCustomer(CustomerRecord::read(m_db.qKh));
        if (!m_customerDialog->runModal())
            return;
        CustomerRecord::save(m_db.qKh, m_customerDialog->customer());
    });
}

bool TfMain::hasOrders()
{
    if (m_db.qOrder.recordCount() > 0)
        return true;
    Prompter::instance().message(this, QStringLiteral("提示"), noOrdersMessage, Prompter::Icon::Warning);
    return false;
}

bool TfMain::ensureCustomer()
{
    // Asks for the details when none are stored, then looks at the record again instead of at a
    // dialog result. Cancelling leaves no record, so the result is false and printing or exporting
    // stops.
    if (!CustomerRecord::exists(m_db.qKh))
        QevBtn10Click();
    return CustomerRecord::exists(m_db.qKh);
}

void TfMain::QevBtn5Click()
{
    run([&] {
        // The orders are tested first: with an empty list the customer dialog is not opened for
        // nothing.
        if (!hasOrders() || !ensureCustomer())
            return;
        const CustomerRecord::Customer c = CustomerRecord::read(m_db.qKh);
        PrintDBGridEh1->setHeader(orderListHeader(Kind::label(activeKind()), c.name, c.address, c.phone));
        PrintDBGridEh1->preview(DBGridEh1->columns(), &m_db.qOrder);
    });
}

void TfMain::QevBtn4Click()
{
    run([&] {
        if (!hasOrders() || !ensureCustomer())
            return;
        Prompter::SaveOptions options;
        options.proposedName = CustomerRecord::customerLine(m_db.qKh) + Kind::label(activeKind()) + QStringLiteral(".xls");
        options.defaultSuffix = QStringLiteral("xls");
        options.nameFilters = QStringList{QStringLiteral("xls (*.xls)")};
        const QString path = Prompter::instance().saveFileName(this, options);
        // An empty path means no file was chosen, so nothing is written.
        if (path.isEmpty())
            return;
        exportGrid(DBGridEh1->columns(), m_db.qOrder, path);
    });
}

void TfMain::Panel10Click()
{
    // fromUserInput also takes an address without a scheme, which the plain QUrl constructor would
    // treat as a relative path.
    QDesktopServices::openUrl(QUrl::fromUserInput(Panel10->address()));
}
