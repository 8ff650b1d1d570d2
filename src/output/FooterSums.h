#pragma once

#include "store/GridColumn.h"

#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <vector>

class TableSource;

// The sums and counts of a grid's footer row: the one place they are
// computed, for the grid on screen, the export and the printed pages. Values
// are added one at a time, in row order, so a caller that reads a table a
// window at a time (or a page at a time) sums as it goes.
//
// The rule is the caller's:
// - onScreen: the plain sum of the doubles, shown in general number format
//   (at most 15 significant digits: 72.5, not 72.50; 173.333333333333); a
//   count shows as an integer.
// - forPrint and forExport: each addition rounded to the nearest
//   ten-thousandth (FooterSum), so 0.1 + 0.2 is exactly 0.3. A value that
//   cannot be counted (not finite, beyond 64 bits of ten-thousandths) is left
//   out in print; the export refuses it with AppError, naming the column.
// Null values (and fields the source lacks) add nothing; a count counts the
// rows added.
class FooterSums {
public:
    static FooterSums onScreen(const GridColumns& columns);
    static FooterSums forPrint(const GridColumns& columns);
    static FooterSums forExport(const GridColumns& columns);
    FooterSums() = default; // no columns

    // Adds `value` to the Sum or Count of `column`; other footers ignore it.
    void add(int column, const QVariant& value);
    // Adds row `row` of `rows` to every Sum and Count column (each reads its
    // column's sumField()).
    void addRow(const TableSource& rows, int row);
    // Every row of `rows`, in order.
    void addRows(const TableSource& rows);

    // The sum or count of `column` (0 for other footers).
    double value(int column) const;
    // What the footer cell shows: the static text, the sum or count under the
    // rule, or "" for a column without a footer.
    QString text(int column, QChar decimalSeparator = QLatin1Char('.')) const;

    // The memory the sums hold beyond the object itself: for the benchmarks.
    std::size_t heldBytes() const { return m_columns.capacity() * sizeof(Column); }

private:
    enum class Rounding { Plain, TenThousandths };
    enum class OutOfRange { LeaveOut, Refuse };
    FooterSums(const GridColumns& columns, Rounding rounding, OutOfRange outOfRange);

    struct Column {
        FooterKind footer = FooterKind::None;
        QString field;      // what a Sum or Count reads
        QString caption;    // to name the column in an error
        QString staticText; // for FooterKind::StaticText
        double plain = 0;
        std::int64_t tenThousandths = 0;
        std::int64_t count = 0;
    };
    std::vector<Column> m_columns;
    Rounding m_rounding = Rounding::Plain;
    OutOfRange m_outOfRange = OutOfRange::LeaveOut;
};
