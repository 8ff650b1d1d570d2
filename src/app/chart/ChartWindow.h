#pragma once

#include "output/BarChart.h"

#include <QWidget>

class Database;
class OrderListPrinter;
class QTableView;
class ValueTableModel;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

// A bar chart (BarChart: the numbers come from one UI-free function) drawn
// with Qt Charts, its table beside it for screen readers and the keyboard,
// the table printed through the preview, the picture saved as PNG or SVG
// (the SVG by BarChart::svg, the same file `history --chart` writes).
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    ChartWindow(Database& db, const QString& objectName, QWidget* parent = nullptr);
    void setChart(const BarChart& chart);
    const BarChart& chart() const { return m_chart; }
    QChartView* chartView() const { return m_view; }
    QTableView* tableView() const { return m_table; }

    void printTable();
    void savePng();
    void saveSvg();
    // The picture as PNG bytes, at the view's size.
    QByteArray pngBytes() const;

private:
    Database& m_db;
    BarChart m_chart;
    QChartView* m_view = nullptr;
    QTableView* m_table = nullptr;
    ValueTableModel* m_model = nullptr;
    OrderListPrinter* m_printer = nullptr;
};
