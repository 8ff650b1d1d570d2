#include "app/unit/UnitSummaryWindow.h"

#include "app/ListOutput.h"

#include "app/OrderListPrinter.h"
#include "app/WindowUndo.h"
#include "app/chart/ChartWindow.h"
#include "app/unit/UnitSheetModel.h"
#include "catalogue/CatalogueLookup.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "customer/CustomerRecord.h"
#include "output/ExportFormat.h"
#include "output/GridExport.h"
#include "print/UnitSummaryHeader.h"
#include "store/Database.h"
#include "unit/UnitCharts.h"
#include "unit/UnitDepartmentTotals.h"
#include "unit/UnitReceipts.h"
#include "unit/UnitSheet.h"
#include "unit/UnitStore.h"
#include "unit/UnitSummary.h"
#include "unit/UnitUndo.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const UnitSheet::View views[UnitSummaryWindow::viewCount] = {
    UnitSheet::View::Order, UnitSheet::View::Distribution, UnitSheet::View::Departments,
    UnitSheet::View::Receipts};
const int departmentsView = 2;
const int receiptsView = 3;

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QStringList localFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

QString money(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

UnitSummaryWindow::UnitSummaryWindow(Database& db, const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(db), m_settings(settings)
{
    setObjectName(QStringLiteral("UnitSummaryWindow"));
    setWindowTitle(QStringLiteral("单位汇总"));
    setAcceptDrops(true);
    resize(1000, 600);
    buildLayout();
    m_printer = new OrderListPrinter(this);
    m_printer->setReport(true);
    Prompter::instance().guard(this, [&] { refresh(); });
}

UnitSummaryWindow::~UnitSummaryWindow() = default;

void UnitSummaryWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // Every control is reached by Tab and by its Alt key as well.
    auto* listLabel = new QLabel(QStringLiteral("部门(&M)（可把文件拖到本窗口）："), left);
    leftLayout->addWidget(listLabel);
    m_departments = new QListWidget(left);
    m_departments->setObjectName(QStringLiteral("departmentList"));
    // One line each: thousands of departments are laid out without
    // measuring every item.
    m_departments->setUniformItemSizes(true);
    listLabel->setBuddy(m_departments);
    leftLayout->addWidget(m_departments, 1);
    QPushButton* add = button(left, QStringLiteral("添加文件(&A)…"), "addFilesButton");
    QPushButton* remove = button(left, QStringLiteral("删除部门(&D)"), "removeDepartmentButton");
    auto* budgetRow = new QHBoxLayout;
    auto* budgetLabel = new QLabel(QStringLiteral("预算(&Y)："), left);
    budgetRow->addWidget(budgetLabel);
    m_budget = new QDoubleSpinBox(left);
    m_budget->setObjectName(QStringLiteral("budgetField"));
    m_budget->setRange(0, 1e9);
    m_budget->setDecimals(2);
    m_budget->setSpecialValueText(QStringLiteral("不设预算"));
    budgetLabel->setBuddy(m_budget);
    QPushButton* budget = button(left, QStringLiteral("设预算(&B)"), "setBudgetButton");
    budgetRow->addWidget(m_budget, 1);
    budgetRow->addWidget(budget);
    // 公费 is the default; 自费 for lists the staff pay themselves.
    auto* payerRow = new QHBoxLayout;
    QPushButton* unitPays = button(left, QStringLiteral("整单公费(&G)"), "unitPaysButton");
    QPushButton* personPays = button(left, QStringLiteral("整单自费(&F)"), "personPaysButton");
    unitPays->setToolTip(QStringLiteral("所选部门的全部订单由单位付款"));
    personPays->setToolTip(
        QStringLiteral("所选部门的全部订单由个人付款；单行可在部门订单中右击另设"));
    payerRow->addWidget(unitPays);
    payerRow->addWidget(personPays);
    auto* chartRow = new QHBoxLayout;
    QPushButton* budgetChart =
        button(left, QStringLiteral("预算图表(&U)…"), "departmentChartButton");
    QPushButton* categoryChart =
        button(left, QStringLiteral("分类图表(&K)…"), "categoryChartButton");
    chartRow->addWidget(budgetChart);
    chartRow->addWidget(categoryChart);
    leftLayout->addWidget(add);
    leftLayout->addWidget(remove);
    leftLayout->addLayout(budgetRow);
    leftLayout->addLayout(payerRow);
    leftLayout->addLayout(chartRow);

    m_tabs = new QTabWidget(splitter);
    m_tabs->setObjectName(QStringLiteral("viewTabs"));
    const char* names[viewCount] = {"orderView", "distributionView", "departmentsView",
                                    "receiptsView"};
    for (int i = 0; i < viewCount; ++i) {
        m_models[i] = new UnitSheetModel(this);
        m_views[i] = new QTableView(m_tabs);
        m_views[i]->setObjectName(QLatin1String(names[i]));
        m_views[i]->setModel(m_models[i]);
        m_views[i]->verticalHeader()->hide();
        // Columns fit the rows on screen and 50 more: measuring every cell
        // of a city bureau's consolidated order costs more than showing it.
        m_views[i]->horizontalHeader()->setResizeContentsPrecision(50);
        m_views[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_tabs->addTab(m_views[i], UnitSheet::title(views[i]));
        // Alt+1 to 4 from anywhere in the window: the table takes Ctrl+Tab.
        auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), this);
        connect(key, &QShortcut::activated, this, [this, i] { m_tabs->setCurrentIndex(i); });
        m_tabs->setTabToolTip(i, QStringLiteral("Alt+%1").arg(i + 1));
    }
    // One line of a department's list: its own payer, by the context menu
    // (the menu key or Shift+F10 on the keyboard).
    QTableView* lines = m_views[departmentsView];
    lines->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto lineAction = [this, lines](const QString& text, const char* name,
                                          UnitStore::Payer payer) {
        auto* a = new QAction(text, lines);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this,
                [this, payer] { Prompter::instance().guard(this, [&] { markLine(payer); }); });
        lines->addAction(a);
    };
    lineAction(QStringLiteral("本行记为公费(&G)"), "lineUnitPaysAction", UnitStore::Payer::Unit);
    lineAction(QStringLiteral("本行记为自费(&F)"), "linePersonPaysAction",
               UnitStore::Payer::Person);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 760});
    root->addWidget(splitter, 1);

    m_report = new QLabel(this);
    m_report->setObjectName(QStringLiteral("reportLabel"));
    m_report->setWordWrap(true);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(m_report);
    auto* bottom = new QHBoxLayout;
    QPushButton* print = button(this, QStringLiteral("打印预览(&P)"), "printButton");
    QPushButton* exportButton = button(this, QStringLiteral("输出(&E)…"), "exportButton");
    // Alt+Z and Alt+O: 预算 has Y.
    m_undo = new WindowUndo(this, QLatin1Char('Z'), QLatin1Char('O'), [this] { refresh(); });
    bottom->addWidget(m_undo->undoButton());
    bottom->addWidget(m_undo->redoButton());
    bottom->addStretch(1);
    bottom->addWidget(print);
    bottom->addWidget(exportButton);
    root->addLayout(bottom);

    auto guarded = [this](void (UnitSummaryWindow::*command)()) {
        return [this, command] { Prompter::instance().guard(this, [&] { (this->*command)(); }); };
    };
    connect(add, &QPushButton::clicked, this, guarded(&UnitSummaryWindow::chooseFiles));
    connect(remove, &QPushButton::clicked, this, guarded(&UnitSummaryWindow::removeDepartment));
    connect(budget, &QPushButton::clicked, this, guarded(&UnitSummaryWindow::setBudget));
    connect(print, &QPushButton::clicked, this, guarded(&UnitSummaryWindow::previewView));
    connect(exportButton, &QPushButton::clicked, this, guarded(&UnitSummaryWindow::exportView));
    connect(budgetChart, &QPushButton::clicked, this,
            guarded(&UnitSummaryWindow::showDepartmentChart));
    connect(categoryChart, &QPushButton::clicked, this,
            guarded(&UnitSummaryWindow::showCategoryChart));
    connect(unitPays, &QPushButton::clicked, this, [this] {
        Prompter::instance().guard(this, [&] { markDepartment(UnitStore::Payer::Unit); });
    });
    connect(personPays, &QPushButton::clicked, this, [this] {
        Prompter::instance().guard(this, [&] { markDepartment(UnitStore::Payer::Person); });
    });
    // Enter in the budget field sets it, Delete on the list removes.
    connect(m_budget, &QDoubleSpinBox::editingFinished, this, [this, budget] {
        if (m_budget->hasFocus())
            budget->click();
    });
    auto* removeKey = new QShortcut(QKeySequence::Delete, m_departments);
    removeKey->setContext(Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, remove, &QPushButton::click);
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int view) { Prompter::instance().guard(this, [&] { showView(view); }); });
    connect(m_departments, &QListWidget::currentRowChanged, this, [this] {
        const QVariant b = m_departments->currentItem()
                               ? m_departments->currentItem()->data(Qt::UserRole + 1)
                               : QVariant();
        m_budget->setValue(b.isNull() ? 0 : b.toDouble());
    });
}

void UnitSummaryWindow::refresh()
{
    UnitStore store(m_db.connection);
    const CatalogueLookup catalogue(m_db.connection);
    const QString selected = selectedDepartment();
    m_departments->clear();
    // The totals and sums kept in the store; only departments added or
    // changed since (or all, after a catalogue update) are summed from their
    // lines, and kept for the next time.
    m_totals = departmentTotalsToShow(store, catalogue);
    for (const UnitDepartmentTotal& t : m_totals) {
        QString text =
            QStringLiteral("%1　%2 份　%3 元").arg(t.name).arg(t.copies).arg(money(t.amount));
        if (t.remaining)
            text += t.overBudget() ? QStringLiteral("　超支 %1").arg(money(-*t.remaining))
                                   : QStringLiteral("　余 %1").arg(money(*t.remaining));
        auto* item = new QListWidgetItem(text, m_departments);
        item->setData(Qt::UserRole, t.name);
        item->setData(Qt::UserRole + 1, t.budget ? QVariant(*t.budget) : QVariant());
        if (t.overBudget())
            item->setForeground(Qt::red);
        if (t.name == selected)
            m_departments->setCurrentItem(item);
    }
    m_lineViewsRead = false;
    m_receiptsRead = false;
    m_order = UnitOrder::of(store, catalogue);
    m_models[0]->setSheet(std::make_unique<UnitSheet>(m_order));
    m_views[0]->resizeColumnsToContents();
    showView(m_tabs->currentIndex());
    // An open chart follows the lists.
    if (m_charts[0])
        m_charts[0]->setChart(UnitCharts::departments(m_totals));
    if (m_charts[1])
        m_charts[1]->setChart(UnitCharts::categories(m_order));
}

void UnitSummaryWindow::showView(int view)
{
    if (view == receiptsView) {
        if (m_receiptsRead)
            return;
        // The receipts stream the lines once; they hold a row per payer.
        m_models[view]->setSheet(std::make_unique<UnitSheet>(
            UnitReceipts::of(UnitStore(m_db.connection), CatalogueLookup(m_db.connection))));
        m_views[view]->resizeColumnsToContents();
        m_receiptsRead = true;
        return;
    }
    if (view <= 0 || m_lineViewsRead)
        return;
    // One reading of every line for both views that list them.
    const UnitStore store(m_db.connection);
    const UnitSummary summary = UnitSummary::of(store, CatalogueLookup(m_db.connection));
    const std::vector<UnitStore::PayerMark> marks = store.payerMarks();
    for (int i = 1; i <= departmentsView; ++i) {
        m_models[i]->setSheet(std::make_unique<UnitSheet>(views[i], summary, marks));
        m_views[i]->resizeColumnsToContents();
    }
    m_lineViewsRead = true;
}

UnitSheetModel* UnitSummaryWindow::model(int view)
{
    showView(view);
    return m_models[view];
}

namespace {

// The second window on a file reads it and never writes: it says so, instead
// of the engine's "read-only", which would blame the file's permissions.
void refuseInReadOnlyWindow(const Database& db, const QString& what)
{
    if (db.isReadOnly())
        throw AppError(
            QStringLiteral("另一个窗口正在使用此数据库并可以写入，本窗口只能查看，不能%1。"
                           "请在那个窗口中%1，或关闭它后再试。")
                .arg(what));
}

} // namespace

std::vector<UnitIntake::Report> UnitSummaryWindow::addFiles(const QStringList& files)
{
    refuseInReadOnlyWindow(m_db, QStringLiteral("收取部门的订单"));
    std::vector<UnitIntake::Report> reports =
        UnitIntake::addFiles(m_db.connection, files, m_settings.databasePassword);
    QStringList lines;
    bool refused = false;
    for (const UnitIntake::Report& r : reports) {
        lines << (r.ok ? QFileInfo(r.file).fileName() + QStringLiteral("：") + r.message
                       : QStringLiteral("未收取 ") + r.message);
        refused = refused || !r.ok;
        for (const QString& n : r.notices)
            lines << QStringLiteral("　") + n;
    }
    m_report->setText(lines.join(QLatin1Char('\n')));
    m_report->setStyleSheet(refused ? QStringLiteral("color: red") : QString());
    refresh();
    return reports;
}

void UnitSummaryWindow::chooseFiles()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QStringLiteral("添加部门的订单"), QString(),
        QStringLiteral("部门订单 (vedosys.gdb *.gdb *.xls *.xlsx *.csv)"));
    if (!files.isEmpty())
        addFiles(files);
}

QString UnitSummaryWindow::selectedDepartment() const
{
    const QListWidgetItem* item = m_departments->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void UnitSummaryWindow::removeDepartment()
{
    const QString department = selectedDepartment();
    if (department.isEmpty())
        return;
    refuseInReadOnlyWindow(m_db, QStringLiteral("删除部门"));
    if (!Prompter::instance().question(
            this, QStringLiteral("请回答"),
            QStringLiteral("删除部门“%1”和它的全部订单吗？").arg(department)))
        return;
    pushChange(UnitUndo::removeDepartment(m_db.connection, department));
    refresh();
}

void UnitSummaryWindow::setBudget()
{
    const QString department = selectedDepartment();
    if (department.isEmpty())
        return;
    refuseInReadOnlyWindow(m_db, QStringLiteral("设预算"));
    const double sum = m_budget->value();
    if (auto change = UnitUndo::setBudget(m_db.connection, department,
                                          sum > 0 ? std::optional<double>(sum) : std::nullopt))
        pushChange(std::move(*change));
    refresh();
}

void UnitSummaryWindow::markDepartment(UnitStore::Payer payer)
{
    const QString department = selectedDepartment();
    if (department.isEmpty())
        throw AppError(QStringLiteral("请先在左边的列表中选一个部门。"));
    refuseInReadOnlyWindow(m_db, QStringLiteral("设公费或自费"));
    UnitStore(m_db.connection).setPayer(department, payer);
    m_report->setStyleSheet(QString());
    m_report->setText(
        QStringLiteral("部门“%1”的全部订单记为%2。").arg(department, UnitStore::payerText(payer)));
    refresh();
}

void UnitSummaryWindow::markLine(UnitStore::Payer payer)
{
    const UnitSheet* sheet = model(departmentsView)->sheet();
    const QModelIndex current = m_views[departmentsView]->currentIndex();
    const std::optional<UnitSheet::LineKey> line =
        sheet && current.isValid() ? sheet->lineAt(current.row()) : std::nullopt;
    if (!line)
        throw AppError(QStringLiteral("请先在“部门订单与预算”中选一行订单（不是小计）。"));
    refuseInReadOnlyWindow(m_db, QStringLiteral("设公费或自费"));
    UnitStore(m_db.connection).setPayer(line->department, payer, line->code, line->period);
    m_report->setStyleSheet(QString());
    m_report->setText(
        QStringLiteral("部门“%1”的 %2（%3）记为%4。")
            .arg(line->department, line->code, line->period, UnitStore::payerText(payer)));
    refresh();
    // The same line stays selected, wherever the split moved it.
    const UnitSheet* now = model(departmentsView)->sheet();
    for (int r = 0; now && r < now->rowCount(); ++r) {
        const std::optional<UnitSheet::LineKey> k = now->lineAt(r);
        if (k && k->department == line->department && k->code == line->code &&
            k->period == line->period) {
            m_views[departmentsView]->setCurrentIndex(
                m_models[departmentsView]->index(r, current.column()));
            break;
        }
    }
}

ChartWindow* UnitSummaryWindow::departmentChart() const
{
    return m_charts[0];
}

ChartWindow* UnitSummaryWindow::categoryChart() const
{
    return m_charts[1];
}

ChartWindow* UnitSummaryWindow::chartWindow(int which)
{
    if (!m_charts[which])
        m_charts[which] = new ChartWindow(
            m_db,
            QLatin1String(which == 0 ? "unitDepartmentChartWindow" : "unitCategoryChartWindow"),
            this);
    return m_charts[which];
}

void UnitSummaryWindow::showDepartmentChart()
{
    ChartWindow* w = chartWindow(0);
    w->setChart(UnitCharts::departments(m_totals));
    w->show();
    w->raise();
    w->activateWindow();
}

void UnitSummaryWindow::showCategoryChart()
{
    ChartWindow* w = chartWindow(1);
    w->setChart(UnitCharts::categories(m_order));
    w->show();
    w->raise();
    w->activateWindow();
}

void UnitSummaryWindow::pushChange(UnitChange change)
{
    auto kept = std::make_shared<UnitChange>(std::move(change));
    Connection* db = &m_db.connection;
    m_undo->push(
        kept->name, [db, kept] { return UnitUndo::undo(*db, *kept); },
        [db, kept] { return UnitUndo::redo(*db, *kept); });
}

void UnitSummaryWindow::previewView()
{
    const UnitSheet* sheet = model(m_tabs->currentIndex())->sheet();
    if (!sheet)
        return;
    CustomerRecord::Customer c;
    if (CustomerRecord::exists(m_db.customer))
        c = CustomerRecord::read(m_db.customer);
    m_printer->setHeader(unitSummaryHeader(UnitSheet::title(sheet->view()), Clock::today(), c.name,
                                           c.address, c.phone));
    m_printer->preview(sheet->columns(), sheet);
}

void UnitSummaryWindow::exportView()
{
    const UnitSheet* sheet = model(m_tabs->currentIndex())->sheet();
    if (!sheet)
        return;
    ListOutput::exportTo(this, UnitSheet::title(sheet->view()) + QStringLiteral(".xls"),
                         sheet->columns(), *sheet);
}

void UnitSummaryWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void UnitSummaryWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    Prompter::instance().guard(this, [&] { addFiles(files); });
}
