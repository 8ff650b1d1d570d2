#pragma once

#include "serials/CheckIn.h"

#include <QAbstractTableModel>
#include <vector>

// The check-in window's list: one row per issue due, as CheckIn gave them.
class CheckInModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setIssues(std::vector<CheckIn::DueIssue> issues);
    const CheckIn::DueIssue& issue(int row) const { return m_issues.at(size_t(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    enum Column {
        Code,
        Title,
        Period,
        Expected,
        Number,
        Copies,
        Received,
        ReceivedOn,
        Status,
        Count
    };

private:
    std::vector<CheckIn::DueIssue> m_issues;
};
