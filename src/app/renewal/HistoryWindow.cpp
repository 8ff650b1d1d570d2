#include "app/renewal/HistoryWindow.h"

#include "app/ListOutput.h"
#include "app/OrderListPrinter.h"
#include "app/ValueTableModel.h"
#include "controls/Prompter.h"
#include "orders/OrderGrid.h"
#include "output/GridFooter.h"
#include "renewal/HistoryTable.h"
#include "renewal/OrderHistory.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

HistoryWindow::HistoryWindow(Database& db, QWidget* parent) : QWidget(parent, Qt::Window), m_db(db)
{
    setObjectName(QStringLiteral("historyWindow"));
    setWindowTitle(QStringLiteral("历年订单"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* yearLabel = new QLabel(QStringLiteral("订阅年度(&Y)："), this);
    top->addWidget(yearLabel);
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("historyYear"));
    yearLabel->setBuddy(m_year);
    top->addWidget(m_year);
    top->addStretch(1);
    auto* print = new QPushButton(QStringLiteral("打印(&P)…"), this);
    print->setObjectName(QStringLiteral("printButton"));
    auto* exportButton = new QPushButton(QStringLiteral("输出(&E)…"), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    top->addWidget(print);
    top->addWidget(exportButton);
    root->addLayout(top);

    m_kinds = new QTabBar(this);
    m_kinds->setObjectName(QStringLiteral("historyKinds"));
    for (int kind = 0; kind < Kind::Count; ++kind)
        m_kinds->addTab(Kind::tabCaption(kind));
    root->addWidget(m_kinds);
    m_model = new ValueTableModel(this);
    m_view = makeListView(this, QStringLiteral("historyList"), m_model);
    root->addWidget(m_view, 1);
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("historyFooter"));
    root->addWidget(m_footer);

    m_printer = new OrderListPrinter(this);

    m_printer->setReport(true);
    auto guarded = [this](void (HistoryWindow::*command)()) {
        return [this, command] { Prompter::instance().guard(this, [&] { (this->*command)(); }); };
    };
    connect(m_year, &QComboBox::currentIndexChanged, this, guarded(&HistoryWindow::showRows));
    connect(m_kinds, &QTabBar::currentChanged, this, guarded(&HistoryWindow::showRows));
    connect(print, &QPushButton::clicked, this, guarded(&HistoryWindow::printYear));
    connect(exportButton, &QPushButton::clicked, this, guarded(&HistoryWindow::exportYear));
    refresh();
    resize(640, 520);
}

int HistoryWindow::year() const
{
    return m_year->currentData().toInt();
}

void HistoryWindow::refresh()
{
    const int shown = year();
    const QSignalBlocker block(m_year);
    m_year->clear();
    for (int y : OrderHistory::years(m_db.connection))
        m_year->addItem(QString::number(y), y);
    const int again = m_year->findData(shown);
    if (again >= 0)
        m_year->setCurrentIndex(again);
    showRows();
}

void HistoryWindow::showRows()
{
    const GridColumns columns = OrderGrid::columns();
    m_model->setTable(columns, m_year->count() == 0
                                   ? ValueTable()
                                   : HistoryTable::table(OrderHistory::rows(
                                         m_db.connection, year(), m_kinds->currentIndex())));
    for (int c = 0; c < int(columns.size()); ++c)
        m_view->setColumnWidth(c, columns.at(size_t(c)).width);
    // The footer sums as the order grid shows them.
    QStringList parts;
    const QStringList texts = GridFooter::texts(columns, m_model->table());
    for (int c = 0; c < int(columns.size()) && c < texts.size(); ++c) {
        if (texts.at(c).isEmpty())
            continue;
        const GridColumn& column = columns.at(size_t(c));
        parts << (column.footer == FooterKind::StaticText
                      ? texts.at(c)
                      : column.caption() + QLatin1Char(' ') + texts.at(c));
    }
    m_footer->setText(m_year->count() == 0
                          ? QStringLiteral("还没有历年订单：续订时去年的订单移到这里。")
                          : parts.join(QStringLiteral("    ")));
}

void HistoryWindow::printYear()
{
    const int kind = m_kinds->currentIndex();
    ListOutput::preview(
        *m_printer,
        ListOutput::header(
            m_db, QStringLiteral("%1 年报刊订阅清单%2").arg(year()).arg(Kind::label(kind))),
        m_model->columns(), &m_model->table());
}

void HistoryWindow::exportYear()
{
    ListOutput::exportTo(
        this,
        QStringLiteral("历年订单%1%2.xls").arg(year()).arg(Kind::label(m_kinds->currentIndex())),
        m_model->columns(), m_model->table());
}
