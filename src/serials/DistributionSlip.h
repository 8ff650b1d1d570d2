#pragma once

#include "serials/CheckIn.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

// The day's distribution slip (分送单) of the mail room: for every issue
// checked in on one day, which department gets how many of its copies, by
// the unit's distribution (the departments' lines of its code, kind and
// period). The copies of the clerk's own orders go to "本单位". A table the
// export writers and the page layout read, one row per department and issue,
// sorted by department, then code and expected date.
class DistributionSlip : public TableSource {
public:
    struct Row {
        QString department;
        QString code;
        QString title;
        int kind = 0;
        QString period;
        QDate expected;
        int number = 0;
        int count = 0;
        int copies = 0;
        QString note;
    };

    explicit DistributionSlip(std::vector<Row> rows) : m_rows(std::move(rows)) {}

    // The issues of `checkIn` (reloaded by the caller) whose check-in is dated
    // `day`, shared out. Copies come in the order of the rows: where fewer than
    // all copies of an issue have come, the departments by name get theirs
    // first, the clerk's own orders last, and the note says what is missing.
    static DistributionSlip of(Connection& db, const CheckIn& checkIn, const QDate& day);

    static GridColumns columns();
    static QString title() { return QStringLiteral("分送单"); }
    // What the clerk's own orders are listed under.
    static QString ownDepartment() { return QStringLiteral("本单位"); }

    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString& field) const override;
    FieldKind fieldKind(const QString& field) const override;

    const std::vector<Row>& rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};
