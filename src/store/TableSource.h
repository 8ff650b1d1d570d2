#pragma once

#include <QString>
#include <QVariant>

// The kind of a field as the output writers see it: integers become RK cells
// and right-aligned print cells, floating values NUMBER cells, the rest text.
enum class FieldKind { Missing, Integer, Float, Text };

// Read-only view of the rows a grid shows, in display order, after any filter.
// The data set implements it; writers and layout read rows through it so they
// can be tested on small in-memory fixtures.
class TableSource {
public:
    virtual ~TableSource() = default;
    virtual int rowCount() const = 0;
    // A null QVariant is a null field (or a field the source does not have).
    virtual QVariant value(int row, const QString& field) const = 0;
    virtual FieldKind fieldKind(const QString& field) const = 0;
    // The name of the group the row belongs to, empty when the rows are not
    // grouped. A printed report heads each group with its name, and the
    // group's rows do not repeat it.
    virtual QString groupOf(int row) const
    {
        Q_UNUSED(row);
        return {};
    }
};
