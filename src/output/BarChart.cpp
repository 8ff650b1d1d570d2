#include "output/BarChart.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

const char* const palette[] = {"#4e79a7", "#f28e2b", "#59a14f", "#e15759", "#76b7b2", "#edc948"};

QString escaped(const QString& text)
{
    QString out = text.toHtmlEscaped();
    return out;
}

QString number(double v)
{
    return QString::number(v, 'f', 2);
}

// A round step for about five grid lines up to `top`.
double niceStep(double top)
{
    if (top <= 0)
        return 1;
    const double raw = top / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= f * magnitude)
            return f * magnitude;
    return 10 * magnitude;
}

} // namespace

double BarChart::value(int group, int s) const
{
    if (group < 0 || size_t(group) >= values.size())
        return 0;
    const auto& row = values[size_t(group)];
    return s >= 0 && size_t(s) < row.size() ? row[size_t(s)] : 0;
}

double BarChart::maximum() const
{
    double top = 0;
    for (const auto& row : values)
        for (const double v : row)
            top = std::max(top, v);
    return top;
}

ValueTable BarChart::table() const
{
    std::vector<ValueTable::Field> fields{{groupCaption, FieldKind::Text}};
    for (const QString& s : series)
        fields.push_back({s, FieldKind::Float});
    if (withTotal)
        fields.push_back({QStringLiteral("合计"), FieldKind::Float});
    ValueTable t(std::move(fields));
    for (int g = 0; g < groups.size(); ++g) {
        QVariantList row{groups.at(g)};
        double sum = 0;
        for (int s = 0; s < series.size(); ++s) {
            row << value(g, s);
            sum += value(g, s);
        }
        if (withTotal)
            row << sum;
        t.addRow(std::move(row));
    }
    return t;
}

GridColumns BarChart::columns() const
{
    GridColumns cols;
    GridColumn first;
    first.field = groupCaption;
    first.width = 120;
    cols.push_back(first);
    QStringList numeric = series;
    if (withTotal)
        numeric << QStringLiteral("合计");
    for (const QString& s : numeric) {
        GridColumn c;
        c.field = s;
        c.width = 100;
        c.displayFormat = QStringLiteral("0.00");
        cols.push_back(c);
    }
    return cols;
}

QByteArray BarChart::svg(int width, int height) const
{
    const int left = 80, right = 20, top = 50, bottom = 70;
    const int plotW = std::max(1, width - left - right);
    const int plotH = std::max(1, height - top - bottom);
    const double step = niceStep(maximum());
    const double axisTop = std::max(step, std::ceil(maximum() / step) * step);
    QString out;
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\" font-family=\"sans-serif\" font-size=\"12\">\n")
               .arg(width)
               .arg(height);
    out += QStringLiteral("<title>%1</title>\n").arg(escaped(title));
    out += QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"white\"/>\n")
               .arg(width)
               .arg(height);
    out += QStringLiteral(
               "<text x=\"%1\" y=\"24\" text-anchor=\"middle\" font-size=\"16\">%2</text>\n")
               .arg(width / 2)
               .arg(escaped(title));
    // Grid lines and the value axis.
    const int lines = int(std::lround(axisTop / step));
    for (int i = 0; i <= lines; ++i) {
        const double v = i * step;
        const double y = top + plotH - v / axisTop * plotH;
        out +=
            QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#dddddd\"/>\n")
                .arg(left)
                .arg(y, 0, 'f', 1)
                .arg(left + plotW);
        out += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>\n")
                   .arg(left - 6)
                   .arg(y + 4, 0, 'f', 1)
                   .arg(QString::number(v, 'f', step < 1 ? 2 : 0));
    }
    out += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"black\"/>\n")
               .arg(left)
               .arg(top)
               .arg(top + plotH);
    out += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"black\"/>\n")
               .arg(left)
               .arg(top + plotH)
               .arg(left + plotW);
    // The bars, group by group.
    const int groupCount = std::max<int>(1, int(groups.size()));
    const double groupW = double(plotW) / groupCount;
    const int seriesCount = std::max<int>(1, int(series.size()));
    const double barW = groupW * 0.8 / seriesCount;
    for (int g = 0; g < groups.size(); ++g) {
        const double x0 = left + g * groupW + groupW * 0.1;
        for (int s = 0; s < series.size(); ++s) {
            const double v = value(g, s);
            const double h = v / axisTop * plotH;
            out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                  "fill=\"%5\"><title>%6 %7：%8</title></rect>\n")
                       .arg(x0 + s * barW, 0, 'f', 1)
                       .arg(top + plotH - h, 0, 'f', 1)
                       .arg(barW, 0, 'f', 1)
                       .arg(h, 0, 'f', 1)
                       .arg(QLatin1String(palette[s % 6]))
                       .arg(escaped(groups.at(g)), escaped(series.at(s)), number(v));
        }
        out += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                   .arg(x0 + groupW * 0.4, 0, 'f', 1)
                   .arg(top + plotH + 18)
                   .arg(escaped(groups.at(g)));
    }
    // The legend.
    double lx = left;
    for (int s = 0; s < series.size(); ++s) {
        out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"12\" height=\"12\" fill=\"%3\"/>"
                              "<text x=\"%4\" y=\"%5\">%6</text>\n")
                   .arg(lx, 0, 'f', 1)
                   .arg(height - 28)
                   .arg(QLatin1String(palette[s % 6]))
                   .arg(lx + 16, 0, 'f', 1)
                   .arg(height - 18)
                   .arg(escaped(series.at(s)));
        lx += 32 + 13.0 * series.at(s).size();
    }
    out += QStringLiteral("</svg>\n");
    return out.toUtf8();
}
