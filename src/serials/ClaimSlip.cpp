#include "serials/ClaimSlip.h"

#include "store/Kind.h"

namespace {
const QString codeField = QStringLiteral("报刊代号");
const QString titleField = QStringLiteral("报刊名称");
const QString periodField = QStringLiteral("订期");
const QString dateField = QStringLiteral("应到日期");
const QString numberField = QStringLiteral("期次");
const QString missingField = QStringLiteral("缺份数");
const QString noteField = QStringLiteral("备注");
} // namespace

// Widths add up to 604 px, within an A4 portrait page's 17 cm between the margins,
// so the slip prints one page wide.
GridColumns ClaimSlip::columns()
{
    GridColumns c(7);
    c[0].field = codeField;
    c[0].width = 60;
    c[0].footer = FooterKind::StaticText;
    c[0].footerText = QStringLiteral("合计");
    c[1].field = titleField;
    c[1].width = 140;
    c[2].field = periodField;
    c[2].width = 110;
    c[3].field = dateField;
    c[3].width = 76;
    c[4].field = numberField;
    c[4].width = 40;
    c[5].field = missingField;
    c[5].width = 48;
    c[5].footer = FooterKind::Sum;
    c[6].field = noteField;
    c[6].width = 130;
    return c;
}

QVariant ClaimSlip::value(int row, const QString& field) const
{
    if (row < 0 || row >= rowCount())
        return QVariant();
    const CheckIn::DueIssue& d = m_issues[size_t(row)];
    if (field == codeField)
        return d.issue.code;
    if (field == titleField)
        return d.issue.title;
    if (field == periodField)
        return d.issue.period;
    if (field == dateField)
        return d.issue.expected.toString(QStringLiteral("yyyy-MM-dd"));
    if (field == numberField)
        return qint64(d.issue.number);
    if (field == missingField)
        return qint64(d.missingCopies());
    if (field == noteField) {
        // The kind without its brackets, each note apart: 邮发报刊；估计日期；2027-07-01已催.
        QString kind = Kind::label(d.issue.kind);
        kind.remove(QChar(0xff08)).remove(QChar(0xff09));
        QStringList notes{kind};
        if (d.issue.estimated)
            notes << QStringLiteral("估计日期");
        if (d.claimed.isValid())
            notes << QStringLiteral("%1已催").arg(d.claimed.toString(QStringLiteral("yyyy-MM-dd")));
        return notes.join(QStringLiteral("；"));
    }
    return QVariant();
}

FieldKind ClaimSlip::fieldKind(const QString& field) const
{
    // These two are the fields value() returns as qint64, so the two lists must change together.
    if (field == numberField || field == missingField)
        return FieldKind::Integer;
    if (field == codeField || field == titleField || field == periodField || field == dateField ||
        field == noteField)
        return FieldKind::Text;
    return FieldKind::Missing;
}
