#pragma once

#include "store/TableSource.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

// Rows held in memory as a TableSource: named fields of fixed kinds, each
// row its values in field order. For lists made by the program (a renewal
// report, a year of the order history) that the writers print and export.
class ValueTable : public TableSource {
public:
    struct Field {
        QString name;
        FieldKind kind;
    };

    ValueTable() = default;
    explicit ValueTable(std::vector<Field> fields) : m_fields(std::move(fields))
    {
        for (int i = 0; i < int(m_fields.size()); ++i)
            m_index.insert(m_fields[i].name, i);
    }

    void addRow(QVariantList values) { m_rows.push_back(std::move(values)); }
    void reserve(int rows) { m_rows.reserve(size_t(rows)); }

    int rowCount() const override { return int(m_rows.size()); }

    QVariant value(int row, const QString& field) const override
    {
        const auto it = m_index.constFind(field);
        if (it == m_index.constEnd() || row < 0 || row >= rowCount())
            return QVariant();
        return m_rows[size_t(row)].value(*it);
    }

    FieldKind fieldKind(const QString& field) const override
    {
        const auto it = m_index.constFind(field);
        return it == m_index.constEnd() ? FieldKind::Missing : m_fields[size_t(*it)].kind;
    }

private:
    std::vector<Field> m_fields;
    QHash<QString, int> m_index;
    std::vector<QVariantList> m_rows;
};
