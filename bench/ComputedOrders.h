#pragma once
// Order rows computed, not stored, for the print benchmarks: each row has its
// own code and title (nothing a cache could reuse), periods and amounts vary
// a little. Printing is measured alone, without reading a database.
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QString>
#include <QVariant>

class ComputedOrders : public TableSource {
public:
    explicit ComputedOrders(int count) : m_count(count) {}
    int rowCount() const override { return m_count; }
    QVariant value(int row, const QString& field) const override
    {
        if (field == QStringLiteral("报刊代号"))
            return QStringLiteral("%1-%2").arg(row / 100 + 1).arg(row % 100);
        if (field == QStringLiteral("报刊名称"))
            return QStringLiteral("报刊名称第%1号").arg(row);
        if (field == QStringLiteral("份数"))
            return row % 7 + 1;
        if (field == QStringLiteral("订期"))
            return QStringLiteral("2011.03.01-12.31");
        if (field == QStringLiteral("金额"))
            return 36.25 + row % 13;
        return {};
    }
    FieldKind fieldKind(const QString& field) const override
    {
        if (field == QStringLiteral("份数"))
            return FieldKind::Integer;
        if (field == QStringLiteral("金额"))
            return FieldKind::Float;
        return FieldKind::Text;
    }

    // The order list's five columns with its footer: 合计, the copies and the amounts summed.
    static GridColumns columns()
    {
        GridColumn code{QStringLiteral("报刊代号"), {}, 66};
        code.footer = FooterKind::StaticText;
        code.footerText = QStringLiteral("合计");
        GridColumn copies{QStringLiteral("份数"), {}, 50};
        copies.footer = FooterKind::Sum;
        GridColumn amount{QStringLiteral("金额"), {}, 60, QStringLiteral("0.00")};
        amount.footer = FooterKind::Sum;
        return {code, GridColumn{QStringLiteral("报刊名称"), {}, 250}, copies,
                GridColumn{QStringLiteral("订期"), {}, 130}, amount};
    }

private:
    int m_count;
};
