/*
 * Holds a small table in memory and answers lookups by row number and field name. The constructor
 * maps each name to its position, and value() and fieldKind() both go through that map, so a row's
 * values must stand in the order of the fields. orderTable() gives an empty table with the order
 * fields, ready for addRow().
 */
#pragma once

#include "orders/OrderGrid.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

// An in-memory TableSource for tests and benchmarks: named fields of fixed
// kinds and rows of values in field order.
class MemoryTable : public TableSource {
public:
    struct Field {
        QString name;
        FieldKind kind;
    };

    explicit MemoryTable(std::vector<Field> fields) : m_fields(std::move(fields))
    {
        // If a name occurs twice, the later position replaces the earlier one.
        for (int i = 0; i < int(m_fields.size()); ++i)
            m_index.insert(m_fields[i].name, i);
    }

    // The row is taken as given; its length is not compared with the fields.
    void addRow(std::vector<QVariant> values) { m_rows.push_back(std::move(values)); }
    void reserve(int rows) { m_rows.reserve(rows); }

    int rowCount() const override { return int(m_rows.size()); }

    QVariant value(int row, const QString& field) const override
    {
        const auto it = m_index.constFind(field);
        // An unknown field gives an invalid QVariant before the row is looked at, so even a bad
        // row number passes here.
        if (it == m_index.constEnd())
            return QVariant();
        // A row number out of range, or a row too short for the field, throws std::out_of_range.
        return m_rows.at(row).at(*it);
    }

    FieldKind fieldKind(const QString& field) const override
    {
        const auto it = m_index.constFind(field);
        return it == m_index.constEnd() ? FieldKind::Missing : m_fields[*it].kind;
    }

private:
    std::vector<Field> m_fields;
    QHash<QString, int> m_index;
    std::vector<std::vector<QVariant>> m_rows;
};

// The order grid's columns and fields, as the order list shows them.
inline GridColumns orderGridColumns()
{
    return OrderGrid::columns();
}

inline MemoryTable orderTable()
{
    return MemoryTable({{QStringLiteral("报刊代号"), FieldKind::Text},
                        {QStringLiteral("报刊名称"), FieldKind::Text},
                        {QStringLiteral("份数"), FieldKind::Integer},
                        {QStringLiteral("订期"), FieldKind::Text},
                        {QStringLiteral("金额"), FieldKind::Float},
                        {QStringLiteral("报刊类型"), FieldKind::Integer}});
}
