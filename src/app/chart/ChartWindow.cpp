#include "app/chart/ChartWindow.h"

#include "app/ListOutput.h"
#include "app/OrderListPrinter.h"
#include "app/ValueTableModel.h"
#include "common/FileReplacer.h"
#include "controls/Prompter.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    FileReplacer file(path);
    file.device().write(bytes);
    file.commit();
}

} // namespace

ChartWindow::ChartWindow(Database& db, const QString& objectName, QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(db)
{
    setObjectName(objectName);
    resize(980, 520);
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    m_view = new QChartView(this);
    m_view->setObjectName(QStringLiteral("chartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(560, 380);
    // The picture says nothing to a screen reader: the table beside it does.
    m_view->setAccessibleName(QStringLiteral("图表"));
    m_view->setAccessibleDescription(QStringLiteral("图表的数字见右边的表格"));
    m_view->setFocusPolicy(Qt::NoFocus);
    body->addWidget(m_view, 3);
    m_model = new ValueTableModel(this);
    m_table = makeListView(this, QStringLiteral("chartTable"), m_model);
    body->addWidget(m_table, 2);
    root->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("打印表格(&P)…"), this);
    print->setObjectName(QStringLiteral("chartPrint"));
    auto* png = new QPushButton(QStringLiteral("保存为 PNG(&G)…"), this);
    png->setObjectName(QStringLiteral("chartPng"));
    auto* svg = new QPushButton(QStringLiteral("保存为 SVG(&S)…"), this);
    svg->setObjectName(QStringLiteral("chartSvg"));
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    buttons->addWidget(print);
    buttons->addWidget(png);
    buttons->addWidget(svg);
    buttons->addStretch(1);
    buttons->addWidget(close);
    root->addLayout(buttons);
    m_printer = new OrderListPrinter(this);

    const auto guarded = [this](void (ChartWindow::*f)()) {
        return [this, f] { Prompter::instance().guard(this, [&] { (this->*f)(); }); };
    };
    connect(print, &QPushButton::clicked, this, guarded(&ChartWindow::printTable));
    connect(png, &QPushButton::clicked, this, guarded(&ChartWindow::savePng));
    connect(svg, &QPushButton::clicked, this, guarded(&ChartWindow::saveSvg));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void ChartWindow::setChart(const BarChart& chart)
{
    m_chart = chart;
    setWindowTitle(chart.title);
    m_model->setTable(chart.columns(), chart.table());
    m_table->setAccessibleName(chart.title + QStringLiteral("（表格）"));

    auto* c = new QChart;
    c->setTitle(chart.title);
    c->setAnimationOptions(QChart::NoAnimation);
    auto* series = new QBarSeries;
    for (int s = 0; s < chart.series.size(); ++s) {
        auto* set = new QBarSet(chart.series.at(s));
        for (int g = 0; g < chart.groups.size(); ++g)
            *set << chart.value(g, s);
        series->append(set);
    }
    c->addSeries(series);
    auto* groups = new QBarCategoryAxis;
    groups->append(chart.groups);
    c->addAxis(groups, Qt::AlignBottom);
    series->attachAxis(groups);
    auto* values = new QValueAxis;
    values->setRange(0, std::max(1.0, chart.maximum() * 1.1));
    values->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    c->legend()->setAlignment(Qt::AlignBottom);
    QChart* old = m_view->chart();
    m_view->setChart(c);
    delete old;
}

void ChartWindow::printTable()
{
    ListOutput::preview(*m_printer, ListOutput::header(m_db, m_chart.title), m_model->columns(),
                        &m_model->table());
}

QByteArray ChartWindow::pngBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_view->grab().save(&buffer, "PNG");
    return bytes;
}

void ChartWindow::savePng()
{
    const QString path =
        Prompter::instance().saveFileName(this, {m_chart.title + QStringLiteral(".png"),
                                                 QStringLiteral("png"),
                                                 {QStringLiteral("PNG 图片 (*.png)")}});
    if (!path.isEmpty())
        writeFile(path, pngBytes());
}

void ChartWindow::saveSvg()
{
    const QString path =
        Prompter::instance().saveFileName(this, {m_chart.title + QStringLiteral(".svg"),
                                                 QStringLiteral("svg"),
                                                 {QStringLiteral("SVG 图片 (*.svg)")}});
    if (!path.isEmpty())
        writeFile(path, m_chart.svg());
}
