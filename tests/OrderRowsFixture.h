/*
 * Supplies predictable order rows and matching column definitions. A test calls fill() or pushes
 * its own rows into the public vector, and value() then picks the member of OrderRow that belongs
 * to the field name. The same Chinese names tie orderColumns(), value() and fieldKind() together,
 * so a renamed field must change in all three.
 */
#pragma once

#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QString>
#include <QVariant>
#include <vector>

// The order grid's columns and a few in-memory order rows, for print tests.
struct OrderRow {
    QVariant code, name, copies, period, amount;
};

class OrderRowsFixture : public TableSource {
public:
    std::vector<OrderRow> rows;

    static GridColumns orderColumns()
    {
        GridColumn code{QStringLiteral("报刊代号"), {}, 66};
        code.footer = FooterKind::StaticText;
        code.footerText = QStringLiteral("合计");
        GridColumn name{QStringLiteral("报刊名称"), {}, 250};
        GridColumn copies{QStringLiteral("份数"), {}, 50};
        copies.footer = FooterKind::Sum;
        GridColumn period{QStringLiteral("订期"), {}, 130};
        GridColumn amount{QStringLiteral("金额"), {}, 60, QStringLiteral("0.00")};
        amount.footer = FooterKind::Sum;
        return {code, name, copies, period, amount};
    }

    static OrderRow row(int i, int copies = 1, double amount = 36.25)
    {
        // The code runs to 100 within each leading number: i = 0 gives 1-1, i = 99 gives 1-100 and
        // i = 123 gives 2-24, named 报刊第124号.
        return {QStringLiteral("%1-%2").arg(i / 100 + 1).arg(i % 100 + 1),
                QStringLiteral("报刊第%1号").arg(i + 1), copies, QStringLiteral("2011.03.01-12.31"),
                amount};
    }

    // Rows are appended and numbering restarts at 0, so a second call repeats the same codes. With
    // the defaults, four rows add up to 4 copies and 145.00.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            rows.push_back(row(i));
    }

    int rowCount() const override { return int(rows.size()); }

    QVariant value(int r, const QString& field) const override
    {
        // This local hides the static row() inside the function; at() throws for a row out of
        // range.
        const OrderRow& row = rows.at(size_t(r));
        if (field == QStringLiteral("报刊代号"))
            return row.code;
        if (field == QStringLiteral("报刊名称"))
            return row.name;
        if (field == QStringLiteral("份数"))
            return row.copies;
        if (field == QStringLiteral("订期"))
            return row.period;
        if (field == QStringLiteral("金额"))
            return row.amount;
        return {};
    }

    FieldKind fieldKind(const QString& field) const override
    {
        if (field == QStringLiteral("份数"))
            return FieldKind::Integer;
        if (field == QStringLiteral("金额"))
            return FieldKind::Float;
        // The prefix covers both 报刊代号 and 报刊名称.
        if (field.startsWith(QStringLiteral("报刊")) || field == QStringLiteral("订期"))
            return FieldKind::Text;
        return FieldKind::Missing;
    }
};
