#pragma once

#include "store/GridColumn.h"
#include "store/ValueTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A grouped bar chart as numbers: one group per year (or department, or
// category), one bar per series (kind, or amount and budget). The chart
// window draws it, and the same numbers become its table (for screen readers,
// the print and the spreadsheet export) and its SVG file, so the picture, the
// table and the file never disagree.
struct BarChart {
    QString title;
    QString groupCaption; // the table's first column: 年度, 部门, 分类
    QStringList groups;
    QStringList series;
    // values[group][series]; a missing value is drawn as no bar and shown as 0.
    std::vector<std::vector<double>> values;
    // A last column of the table with each group's sum over the series
    // (not for series that must not be added, such as amount and budget).
    bool withTotal = true;

    double value(int group, int series) const;
    double maximum() const;

    // The table beside the chart: the group, one column per series (amounts
    // with two decimals), and the total when withTotal.
    ValueTable table() const;
    GridColumns columns() const;

    // A self-contained SVG picture of the chart (no fonts embedded: the
    // viewer's CJK font draws the labels), with the title as its <title> and
    // each bar's value as the bar's own <title>.
    QByteArray svg(int width = 800, int height = 450) const;
};
