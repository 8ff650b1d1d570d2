#include "app/renewal/RenewalDialog.h"

#include "app/ListOutput.h"
#include "app/OrderListPrinter.h"
#include "app/ValueTableModel.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "orders/PeriodRules.h"
#include "renewal/RenewalReport.h"
#include "store/Database.h"
#include "store/RowChangedError.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QChar decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

} // namespace

RenewalDialog::RenewalDialog(Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("renewalDialog"));
    setWindowTitle(QStringLiteral("续订"));
    const QDate today = Clock::today();
    const int toYear = PeriodRules::subscriptionYear(today);
    const std::vector<int> years = Renewal::pastYears(db.connection, today);
    if (years.empty())
        throw AppError(QStringLiteral("订单中没有 %1 年以前的订单，没有可以续订的。").arg(toYear));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* yearLabel = new QLabel(QStringLiteral("续订哪一年的订单(&Y)："), this);
    top->addWidget(yearLabel);
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("renewalYear"));
    yearLabel->setBuddy(m_year);
    for (int y : years)
        m_year->addItem(QString::number(y), y);
    top->addWidget(m_year);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("订期："), this));
    auto* whole = new QRadioButton(QStringLiteral("全年(&W)"), this);
    whole->setObjectName(QStringLiteral("wholeYearButton"));
    whole->setChecked(true);
    m_sameMonths = new QRadioButton(QStringLiteral("与去年相同的月份(&S)"), this);
    m_sameMonths->setObjectName(QStringLiteral("sameMonthsButton"));
    auto* group = new QButtonGroup(this);
    group->addButton(whole);
    group->addButton(m_sameMonths);
    top->addWidget(whole);
    top->addWidget(m_sameMonths);
    top->addStretch(1);
    root->addLayout(top);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("renewalTitle"));
    root->addWidget(m_title);
    m_model = new ValueTableModel(this);
    m_view = makeListView(this, QStringLiteral("renewalReport"), m_model);
    root->addWidget(m_view, 1);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("renewalTotals"));
    root->addWidget(m_totals);

    auto* bottom = new QHBoxLayout;
    QPushButton* print = button(this, QStringLiteral("打印(&P)…"), "printButton");
    QPushButton* exportButton = button(this, QStringLiteral("输出(&E)…"), "exportButton");
    QPushButton* ok = button(this, QStringLiteral("续订(&R)"), "confirmButton");
    QPushButton* cancel = button(this, QStringLiteral("取消"), "cancelButton");
    ok->setDefault(true);
    bottom->addWidget(print);
    bottom->addWidget(exportButton);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);

    m_printer = new OrderListPrinter(this);

    m_printer->setReport(true);
    auto guarded = [this](void (RenewalDialog::*command)()) {
        return [this, command] { Prompter::instance().guard(this, [&] { (this->*command)(); }); };
    };
    connect(m_year, &QComboBox::currentIndexChanged, this, guarded(&RenewalDialog::replan));
    connect(m_sameMonths, &QRadioButton::toggled, this, guarded(&RenewalDialog::replan));
    connect(print, &QPushButton::clicked, this, guarded(&RenewalDialog::printReport));
    connect(exportButton, &QPushButton::clicked, this, guarded(&RenewalDialog::exportReport));
    connect(ok, &QPushButton::clicked, this, guarded(&RenewalDialog::confirm));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    replan();
    resize(1040, 600);
}

RenewalDialog::~RenewalDialog() = default;

void RenewalDialog::replan()
{
    const Renewal::Months months =
        m_sameMonths->isChecked() ? Renewal::Months::SameAsBefore : Renewal::Months::WholeYear;
    m_plan = Renewal::plan(m_db.connection, Clock::today(), months, decimalSeparator(),
                           m_year->currentData().toInt());
    // The report reads the plan a window at a time, however long it is.
    m_model->setTable(RenewalReport::columns(),
                      std::make_shared<const RenewalReport::Rows>(m_plan));
    const GridColumns columns = RenewalReport::columns();
    for (int c = 0; c < int(columns.size()); ++c)
        m_view->setColumnWidth(c, columns.at(size_t(c)).width);
    m_title->setText(QStringLiteral("%1 年的 %2 份订单续订为 %3 年的订单：")
                         .arg(m_plan.fromYear)
                         .arg(m_plan.lines.size())
                         .arg(m_plan.toYear));
    m_totals->setText(RenewalReport::totalsText(m_plan).join(QLatin1Char('\n')));
}

void RenewalDialog::confirm()
{
    try {
        Renewal::apply(m_db.connection, m_plan);
    } catch (const RowChangedError&) {
        Prompter::instance().message(
            this, QStringLiteral("提示"),
            QStringLiteral("%1 年的订单已被其他程序改动，续订没有进行。请看重新做出的续订报告。")
                .arg(m_plan.fromYear),
            Prompter::Icon::Information);
        replan();
        return;
    }
    accept();
}

void RenewalDialog::printReport()
{
    ListOutput::preview(*m_printer, ListOutput::header(m_db, RenewalReport::title(m_plan)),
                        m_model->columns(), &m_model->table());
}

void RenewalDialog::exportReport()
{
    ListOutput::exportTo(
        this, QStringLiteral("续订报告%1-%2.xls").arg(m_plan.fromYear).arg(m_plan.toYear),
        m_model->columns(), m_model->table());
}
