#include "app/serials/CheckInModel.h"

#include <QBrush>
#include <QColor>

void CheckInModel::setIssues(std::vector<CheckIn::DueIssue> issues)
{
    beginResetModel();
    m_issues = std::move(issues);
    endResetModel();
}

int CheckInModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_issues.size());
}

int CheckInModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant CheckInModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[Count] = {
        "报刊代号", "报刊名称", "订期", "应到日期", "期次", "份数", "已到", "到刊日期", "状态"};
    return section >= 0 && section < Count ? QString::fromUtf8(titles[section]) : QVariant();
}

QVariant CheckInModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const CheckIn::DueIssue& d = m_issues[size_t(index.row())];
    if (role == Qt::ForegroundRole && d.status == CheckIn::Status::Late)
        return QBrush(QColor(0xc0, 0, 0));
    if (role == Qt::ForegroundRole && d.status == CheckIn::Status::NotComing)
        return QBrush(QColor(0x80, 0x80, 0x80));
    if (role == Qt::TextAlignmentRole &&
        (index.column() == Number || index.column() == Copies || index.column() == Received))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const ExpectedIssues::Issue& i = d.issue;
    switch (index.column()) {
    case Code:
        return i.code;
    case Title:
        return i.title;
    case Period:
        return i.period;
    case Expected:
        return i.expected.toString(QStringLiteral("yyyy-MM-dd")) +
               (i.estimated ? QStringLiteral(" (估)") : QString());
    case Number:
        if (d.isSupplement())
            return d.supplementNote;
        return QStringLiteral("%1/%2").arg(i.number).arg(i.count);
    case Copies:
        return i.copies;
    case Received:
        return d.received.copies;
    case ReceivedOn:
        return d.received.date.toString(QStringLiteral("yyyy-MM-dd"));
    case Status:
        return CheckIn::statusText(d);
    }
    return QVariant();
}
