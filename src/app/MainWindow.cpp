#include "app/MainWindow.h"

#include "app/AppSetup.h"
#include "app/CheckInCommand.h"
#include "app/DataGrid.h"
#include "app/DatabaseOpening.h"
#include "app/DetailPanel.h"
#include "app/LinkPanel.h"
#include "app/OrderListPrinter.h"
#include "app/ScreenFont.h"
#include "catalogue/CatalogueSearch.h"
#include "controls/GlyphButton.h"
#include "controls/Prompter.h"
#include "controls/TypedEdit.h"
#include "customer/CustomerDialogPort.h"
#include "customer/CustomerRecord.h"
#include "orders/OrderListCommands.h"
#include "output/ExportFileName.h"
#include "output/GridExport.h"
#include "output/OrderListHeader.h"
#include "store/Kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QMenuBar>
#include <QLayout>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace {
const QString noOrdersMessage = QStringLiteral("温馨提示：没有订阅资料");
}

MainWindow::MainWindow(const Settings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("TfMain"));
    setWindowTitle(settings.productTitle);
    setFont(ScreenFont::song(12));
    resize(992, 593);
    // The working directory is captured once, when the window is created.
    m_workingDirectory = QDir::currentPath();
    m_commands = std::make_unique<OrderListCommands>(m_db, QLocale::system().decimalPoint().at(0));
    buildLayout();
    // A minimal menu bar holding the mail room's command.
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout()->setMenuBar(menuBar);
    addCheckInCommand(menuBar->addMenu(QStringLiteral("业务(&B)")), this);
    m_printer = new OrderListPrinter(this);
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::selectTab);
}

MainWindow::~MainWindow() = default;

void MainWindow::setDatabaseOpening(std::unique_ptr<DatabaseOpening> opening)
{
    m_opening = std::move(opening);
}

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
    Prompter::instance().guard(this, std::forward<F>(command));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeLinkPanel();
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
    selectTab(m_tabs->currentIndex());
    return true;
}

void MainWindow::selectTab(int index)
{
    if (!m_db.isOpen() || !Kind::isValid(index))
        return;
    m_detailPanel->setDataSet(&m_db.catalogue(index));
    search(index);
    m_db.qOrder.setFilter(QStringLiteral("报刊类型"), index);
    // Re-filtering resets the order grid, which recomputes its footer sums.
    m_db.qOrder.setFiltered(true);
}

void MainWindow::search(int kind)
{
    run([&] {
        DataSet& catalogue = m_db.catalogue(kind);
        try {
            CatalogueSearch::run(catalogue, CatalogueSearch::makeRequest(
                                                kind, m_searchFieldBoxes[kind]->currentIndex(),
                                                m_keywordEdits[kind]->text(),
                                                m_containsBoxes[kind]->isChecked()));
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
        if (!m_orderDialog)
            return;
        const auto result = m_commands->subscribe(activeKind(), *m_orderDialog);
        if (result == OrderListCommands::Result::NoCatalogueRow)
            Prompter::instance().message(this, QStringLiteral("提示"),
                                         QStringLiteral("温馨提示：没有报刊资料。"),
                                         Prompter::Icon::Warning);
        returnFocus();
    });
}

void MainWindow::modifyOrder()
{
    run([&] {
        if (!m_orderDialog || m_commands->modify(activeKind(), *m_orderDialog) ==
                                  OrderListCommands::Result::NothingToDo)
            return;
        returnFocus();
    });
}

void MainWindow::unsubscribe()
{
    run([&] {
        if (m_db.qOrder.recordCount() == 0)
            return;
        if (!Prompter::instance().question(this, QStringLiteral("请回答"),
                                           QStringLiteral("温馨提示：真的要删除此报刊吗？")))
            return;
        m_commands->unsubscribe();
        returnFocus();
    });
}

void MainWindow::clearOrders()
{
    run([&] {
        if (!Prompter::instance().question(this, QStringLiteral("请回答"),
                                           QStringLiteral("温馨提示：真的要清空订阅资料吗？")))
            return;
        m_commands->clear();
    });
}

void MainWindow::editCustomer()
{
    run([&] {
        if (!m_customerDialog)
            return;
        if (CustomerRecord::exists(m_db.qKh))
            m_customerDialog->setCustomer(CustomerRecord::read(m_db.qKh));
        if (!m_customerDialog->runModal())
            return;
        CustomerRecord::save(m_db.qKh, m_customerDialog->customer());
    });
}

bool MainWindow::hasOrders()
{
    if (m_db.qOrder.recordCount() > 0)
        return true;
    Prompter::instance().message(this, QStringLiteral("提示"), noOrdersMessage,
                                 Prompter::Icon::Warning);
    return false;
}

bool MainWindow::ensureCustomer()
{
    if (!CustomerRecord::exists(m_db.qKh))
        editCustomer();
    return CustomerRecord::exists(m_db.qKh);
}

void MainWindow::printOrders()
{
    run([&] {
        if (!hasOrders() || !ensureCustomer())
            return;
        const CustomerRecord::Customer c = CustomerRecord::read(m_db.qKh);
        m_printer->setHeader(
            orderListHeader(Kind::label(activeKind()), c.name, c.address, c.phone));
        m_printer->preview(m_orderGrid->columns(), &m_db.qOrder);
    });
}

void MainWindow::exportOrders()
{
    run([&] {
        if (!hasOrders() || !ensureCustomer())
            return;
        Prompter::SaveOptions options;
        options.proposedName =
            ExportFileName::propose(CustomerRecord::customerLine(m_db.qKh),
                                    Kind::label(activeKind()), QStringLiteral("xls"));
        options.defaultSuffix = QStringLiteral("xls");
        options.nameFilters = ExportFilters::all();
        QString filter;
        const QString chosen = Prompter::instance().saveFileName(this, options, &filter);
        if (chosen.isEmpty())
            return;
        const ExportFormat format = formatForPath(chosen, filter);
        const QString path = pathForFormat(chosen, format);
        // The dialog asked about the name it returned, not the one with the extension added.
        if (path != chosen && QFileInfo::exists(path) &&
            !Prompter::instance().question(this, QStringLiteral("请回答"),
                                           QStringLiteral("温馨提示：文件“%1”已存在，要替换它吗？")
                                               .arg(QDir::toNativeSeparators(path))))
            return;
        exportGrid(m_orderGrid->columns(), m_db.qOrder, path, format);
    });
}

void MainWindow::openWebsite()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(m_linkPanel->address()));
}
