#include "serials/DistributionSlip.h"

#include "catalogue/CatalogueLookup.h"
#include "store/Kind.h"
#include "unit/UnitStore.h"
#include "unit/UnitSummary.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace {
const QString departmentField = QStringLiteral("部门");
const QString codeField = QStringLiteral("报刊代号");
const QString titleField = QStringLiteral("报刊名称");
const QString dateField = QStringLiteral("应到日期");
const QString numberField = QStringLiteral("期次");
const QString copiesField = QStringLiteral("份数");
const QString noteField = QStringLiteral("备注");

QString subscriptionKey(int kind, const QString& code, const QString& period)
{
    return QString::number(kind) + QChar(0x1f) + code + QChar(0x1f) + period;
}

struct Share {
    QString department;
    int copies = 0;
};

// Who takes how many copies of each code, kind and period, the departments
// by name.
QHash<QString, std::vector<Share>> unitShares(Connection& db)
{
    QHash<QString, std::vector<Share>> shares;
    const UnitStore store(db);
    if (store.lineGroups().empty())
        return shares;
    const CatalogueLookup catalogue(db);
    const UnitSummary summary = UnitSummary::of(store, catalogue);
    QHash<qint64, QString> names;
    for (const UnitSummary::DepartmentTotal& t : summary.departments())
        names.insert(t.department.id, t.department.name);
    for (const UnitSummary::Section& section : summary.order()) {
        for (const UnitSummary::OrderLine& line : section.lines) {
            std::vector<Share>& of = shares[subscriptionKey(line.kind, line.code, line.period)];
            for (const UnitSummary::OrderLine::Share& s : line.shares) {
                const QString name = names.value(s.department);
                auto same = std::find_if(of.begin(), of.end(),
                                         [&](const Share& o) { return o.department == name; });
                if (same != of.end())
                    same->copies += s.copies;
                else
                    of.push_back({name, s.copies});
            }
        }
    }
    for (std::vector<Share>& of : shares)
        std::sort(of.begin(), of.end(),
                  [](const Share& a, const Share& b) { return a.department < b.department; });
    return shares;
}

} // namespace

DistributionSlip DistributionSlip::of(Connection& db, const CheckIn& checkIn, const QDate& day)
{
    std::vector<Row> rows;
    if (!day.isValid())
        return DistributionSlip(std::move(rows));
    std::vector<CheckIn::DueIssue> came;
    for (CheckIn::DueIssue& d : checkIn.due(QDate())) {
        if (d.received.copies > 0 && d.received.date == day)
            came.push_back(std::move(d));
    }
    if (came.empty())
        return DistributionSlip(std::move(rows));
    const QHash<QString, std::vector<Share>> shares = unitShares(db);
    for (const CheckIn::DueIssue& d : came) {
        const ExpectedIssues::Issue& i = d.issue;
        std::vector<Share> takers = shares.value(subscriptionKey(i.kind, i.code, i.period));
        int unitCopies = 0;
        for (const Share& s : takers)
            unitCopies += s.copies;
        if (i.copies > unitCopies)
            takers.push_back({ownDepartment(), i.copies - unitCopies});
        int left = qMin(d.received.copies, i.copies);
        for (const Share& s : takers) {
            const int given = qMin(left, s.copies);
            left -= given;
            Row r{s.department, i.code,   i.title, i.kind, i.period,
                  i.expected,   i.number, i.count, given,  QString()};
            QStringList notes{Kind::label(i.kind)};
            if (given < s.copies)
                notes << QStringLiteral("应得 %1 份，缺 %2 份").arg(s.copies).arg(s.copies - given);
            r.note = notes.join(QString());
            if (given > 0 || s.copies > 0)
                rows.push_back(std::move(r));
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // The clerk's own copies after every department's.
        const bool aOwn = a.department == ownDepartment();
        const bool bOwn = b.department == ownDepartment();
        return std::tie(aOwn, a.department, a.code, a.kind, a.expected) <
               std::tie(bOwn, b.department, b.code, b.kind, b.expected);
    });
    return DistributionSlip(std::move(rows));
}

// Widths add up to 604 px, within an A4 portrait page between the margins, as
// the claim slip's do.
GridColumns DistributionSlip::columns()
{
    GridColumns c(7);
    c[0].field = departmentField;
    c[0].width = 90;
    c[0].footer = FooterKind::StaticText;
    c[0].footerText = QStringLiteral("合计");
    c[1].field = codeField;
    c[1].width = 60;
    c[2].field = titleField;
    c[2].width = 140;
    c[3].field = dateField;
    c[3].width = 76;
    c[4].field = numberField;
    c[4].width = 52;
    c[5].field = copiesField;
    c[5].width = 40;
    c[5].footer = FooterKind::Sum;
    c[6].field = noteField;
    c[6].width = 146;
    return c;
}

QVariant DistributionSlip::value(int row, const QString& field) const
{
    if (row < 0 || row >= rowCount())
        return QVariant();
    const Row& r = m_rows[size_t(row)];
    if (field == departmentField)
        return r.department;
    if (field == codeField)
        return r.code;
    if (field == titleField)
        return r.title;
    if (field == dateField)
        return r.expected.toString(QStringLiteral("yyyy-MM-dd"));
    if (field == numberField)
        return QStringLiteral("%1/%2").arg(r.number).arg(r.count);
    if (field == copiesField)
        return qint64(r.copies);
    if (field == noteField)
        return r.note;
    return QVariant();
}

FieldKind DistributionSlip::fieldKind(const QString& field) const
{
    if (field == copiesField)
        return FieldKind::Integer;
    if (field == departmentField || field == codeField || field == titleField ||
        field == dateField || field == numberField || field == noteField)
        return FieldKind::Text;
    return FieldKind::Missing;
}
