#include "output/FooterSums.h"

#include "common/AppError.h"
#include "common/NumberFormat.h"
#include "output/FooterSum.h"
#include "store/TableSource.h"

#include <cmath>

#include <QCoreApplication>

FooterSums::FooterSums(const GridColumns& columns, Rounding rounding, OutOfRange outOfRange)
    : m_rounding(rounding), m_outOfRange(outOfRange)
{
    m_columns.reserve(columns.size());
    // Columns without a footer get an entry too, so a grid column's index is also its index here.
    for (const GridColumn& c : columns)
        m_columns.push_back({c.footer, c.sumField(), c.caption(), c.footerText});
}

FooterSums FooterSums::onScreen(const GridColumns& columns)
{
    return FooterSums(columns, Rounding::Plain, OutOfRange::LeaveOut);
}

FooterSums FooterSums::forPrint(const GridColumns& columns)
{
    return FooterSums(columns, Rounding::TenThousandths, OutOfRange::LeaveOut);
}

FooterSums FooterSums::forExport(const GridColumns& columns)
{
    return FooterSums(columns, Rounding::TenThousandths, OutOfRange::Refuse);
}

void FooterSums::add(int column, const QVariant& value)
{
    Column& c = m_columns[size_t(column)];
    if (c.footer == FooterKind::Count) {
        ++c.count;
        return;
    }
    if (c.footer != FooterKind::Sum || !value.isValid() || value.isNull())
        return;
    const double number = value.toDouble();
    if (m_rounding == Rounding::Plain) {
        c.plain += number;
        return;
    }
    if (m_outOfRange == OutOfRange::Refuse) {
        // Keep the rounded sum inside 64 bits (and finite) before converting.
        const double next = double(c.tenThousandths) + number * 10000.0;
        if (!std::isfinite(next) || std::fabs(next) >= 9.2e18)
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "Footer sum of \"%1\" out of range")
                    .arg(c.caption));
    }
    c.tenThousandths = FooterSum::add(c.tenThousandths, number);
}

void FooterSums::addRow(const TableSource& rows, int row)
{
    for (int i = 0; i < int(m_columns.size()); ++i) {
        const Column& c = m_columns[size_t(i)];
        if (c.footer == FooterKind::Sum)
            add(i, rows.value(row, c.field));
        else if (c.footer == FooterKind::Count)
            add(i, QVariant());
    }
}

void FooterSums::addRows(const TableSource& rows)
{
    for (int r = 0; r < rows.rowCount(); ++r)
        addRow(rows, r);
}

double FooterSums::value(int column) const
{
    const Column& c = m_columns[size_t(column)];
    switch (c.footer) {
    case FooterKind::Count:
        return double(c.count);
    case FooterKind::Sum:
        return m_rounding == Rounding::Plain ? c.plain : FooterSum::value(c.tenThousandths);
    case FooterKind::None:
    case FooterKind::StaticText:
        break;
    }
    return 0;
}

QString FooterSums::text(int column, QChar decimalSeparator) const
{
    const Column& c = m_columns[size_t(column)];
    switch (c.footer) {
    case FooterKind::None:
        return QString();
    case FooterKind::StaticText:
        return c.staticText;
    case FooterKind::Count:
        // On screen the integer is printed directly; under the other rules a count goes through
        // the general number format below, as sums do.
        if (m_rounding == Rounding::Plain)
            return QString::number(c.count);
        break;
    case FooterKind::Sum:
        break;
    }
    // The display format stops at the footer: sums show in general format.
    return NumberFormat::general(value(column), decimalSeparator);
}
