#pragma once

#include "serials/CheckIn.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <vector>

// The claim slip (催缺单) the post office gets: one row per missing issue, as
// a table the export writers and the page layout read.
class ClaimSlip : public TableSource {
public:
    explicit ClaimSlip(std::vector<CheckIn::DueIssue> issues) : m_issues(std::move(issues)) {}

    static GridColumns columns();
    static QString title() { return QStringLiteral("催缺单"); }

    int rowCount() const override { return int(m_issues.size()); }
    QVariant value(int row, const QString& field) const override;
    FieldKind fieldKind(const QString& field) const override;

    const std::vector<CheckIn::DueIssue>& issues() const { return m_issues; }

private:
    std::vector<CheckIn::DueIssue> m_issues;
};
