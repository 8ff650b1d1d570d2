// Reports laid out for paper: the unit's three views, the claim slip, the
// renewal report and a year of the history, with long titles and department
// names, written to PDF and read back with pdftotext: every title, name and
// period whole, the department once as its group's heading, and each page
// numbered "第 N 页 共 M 页". The layout itself is checked too: no text on a
// page is wider than its box, and one that had to be shortened says so.
#include "MemoryTable.h"
#include "print/OrderListPdf.h"
#include "print/PageLayouter.h"
#include "print/PrintFonts.h"
#include "print/UnitSummaryHeader.h"
#include "renewal/RenewalReport.h"
#include "serials/ClaimSlip.h"
#include "unit/UnitSheet.h"
#include "unit/UnitSummary.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <numeric>

namespace {

// 24 Chinese characters, 60 Latin ones, a 12-character department.
const QString kLongChinese = QStringLiteral("中华人民共和国全国人民代表大会常务委员会公报选编");
const QString kLongLatin =
    QStringLiteral("MIT Technology Review: Journal of Applied Information Science");
const QString kPeriod = QStringLiteral("2028.01.01-12.31");
const QStringList kDepartments = {QStringLiteral("北京市第一中学教务办公室"),
                                  QStringLiteral("北京市第二中学总务办公室"),
                                  QStringLiteral("图书馆")};

QString titleOf(int i)
{
    switch (i % 3) {
    case 0:
        return kLongChinese;
    case 1:
        return kLongLatin;
    default:
        return QStringLiteral("读者%1").arg(i);
    }
}

QString codeOf(int i)
{
    return QStringLiteral("%1-%2").arg(i / 10 + 1).arg(i % 10 + 1);
}

struct Report {
    GridColumns columns;
    std::unique_ptr<TableSource> rows;
    QStringList whole;       // texts that must come back whole
    QStringList departments; // printed once each as a heading (and "（续）" after a break)
};

UnitSummary unitSummary()
{
    std::vector<UnitSummary::Department> departments;
    std::vector<UnitSummary::Line> lines;
    for (int d = 0; d < int(kDepartments.size()); ++d) {
        departments.push_back({d + 1, kDepartments[d], 5000.0});
        for (int i = 0; i < 24; ++i) {
            UnitLine line;
            line.kind = 0;
            line.code = codeOf(i);
            line.name = titleOf(i);
            line.copies = 1 + d;
            line.period = kPeriod;
            line.annualPrice = 120;
            line.amount = 120.0 * (1 + d);
            line.line = i + 1;
            lines.push_back({d + 1, line});
        }
    }
    return UnitSummary(departments, lines, CatalogueLookup());
}

Report unitReport(UnitSheet::View view)
{
    auto sheet = std::make_unique<UnitSheet>(view, unitSummary());
    Report r{sheet->columns(), nullptr, {kLongChinese, kLongLatin, kPeriod}, {}};
    if (view == UnitSheet::View::Distribution)
        r.whole << kDepartments;
    if (view == UnitSheet::View::Departments)
        r.departments = kDepartments;
    r.rows = std::move(sheet);
    return r;
}

Report claimSlip()
{
    std::vector<CheckIn::DueIssue> issues;
    for (int i = 0; i < 60; ++i) {
        CheckIn::DueIssue d;
        d.issue.code = codeOf(i);
        d.issue.title = titleOf(i);
        d.issue.period = kPeriod;
        d.issue.expected = QDate(2028, 1, 1).addDays(qint64(7) * i);
        d.issue.number = i + 1;
        d.issue.count = 52;
        d.issue.copies = 2;
        issues.push_back(d);
    }
    return {ClaimSlip::columns(),
            std::make_unique<ClaimSlip>(std::move(issues)),
            {kLongChinese, kLongLatin, kPeriod},
            {}};
}

Report renewalReport()
{
    const GridColumns columns = RenewalReport::columns();
    std::vector<MemoryTable::Field> fields;
    for (const GridColumn& c : columns)
        fields.push_back({c.field, c.displayFormat.isEmpty()
                                       ? (c.field == QStringLiteral("份数") ? FieldKind::Integer
                                                                            : FieldKind::Text)
                                       : FieldKind::Float});
    auto table = std::make_unique<MemoryTable>(fields);
    for (int i = 0; i < 60; ++i)
        table->addRow({codeOf(i), titleOf(i), QStringLiteral("邮发报刊"), qint64(1),
                       QStringLiteral("2027.01.01-12.31"), 120.0, kPeriod, 132.0, 12.0,
                       QStringLiteral("10.00%"),
                       i % 5 == 0 ? QVariant(QStringLiteral("目录中价格已变")) : QVariant()});
    return {columns, std::move(table), {kLongChinese, kLongLatin, kPeriod}, {}};
}

Report history()
{
    auto table = std::make_unique<MemoryTable>(orderTable());
    for (int i = 0; i < 60; ++i)
        table->addRow({codeOf(i), titleOf(i), qint64(1), kPeriod, 36.25, qint64(0)});
    return {orderGridColumns(), std::move(table), {kLongChinese, kLongLatin, kPeriod}, {}};
}

Report reportNamed(const QString& name)
{
    if (name == QLatin1String("order"))
        return unitReport(UnitSheet::View::Order);
    if (name == QLatin1String("distribution"))
        return unitReport(UnitSheet::View::Distribution);
    if (name == QLatin1String("departments"))
        return unitReport(UnitSheet::View::Departments);
    if (name == QLatin1String("claims"))
        return claimSlip();
    if (name == QLatin1String("renewal"))
        return renewalReport();
    return history();
}

QString withoutSpace(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// The PDF's text; with `x` and `width` (in points) only what lies in that
// stripe of every page, so a column's wrapped lines come out one after another.
QString pdfText(const QString& path, qreal x = -1, qreal width = 0)
{
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (x >= 0)
        args << QStringLiteral("-x") << QString::number(int(x)) << QStringLiteral("-y")
             << QStringLiteral("0") << QStringLiteral("-W") << QString::number(int(width))
             << QStringLiteral("-H") << QStringLiteral("2000");
    args << path << QStringLiteral("-");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), args);
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

PrintJob reportJob(const Report& report)
{
    PrintJob job;
    job.columns = report.columns;
    job.source = report.rows.get();
    job.settings.report = true;
    job.settings.header =
        unitSummaryHeader(QStringLiteral("报表"), QDate(2028, 1, 2), QStringLiteral("某单位"),
                          QStringLiteral("北京"), QStringLiteral("010-12345678"));
    return job;
}

} // namespace

class tst_ReportPaper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PrintFonts::registerSubstitutes(); }

    void reports_data()
    {
        QTest::addColumn<QString>("report");
        for (const char* name :
             {"order", "distribution", "departments", "claims", "renewal", "history"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Every text box on every page holds its text: nothing is clipped, and a
    // text shortened to fit ends in "…". The grid fills the width between
    // the margins, and each page carries its number out of the total.
    void reports_layout_fitsWidthAndCutsNothing_data() { reports_data(); }
    void reports_layout_fitsWidthAndCutsNothing()
    {
        QFETCH(QString, report);
        const Report r = reportNamed(report);
        const PrintJob job = reportJob(r);
        const QSizeF a4(4961, 7016); // at 600 dpi
        PageLayouter layouter(job.columns, job.source, job.settings, a4, 600);
        std::vector<LaidOutPage> pages;
        while (std::optional<LaidOutPage> page = layouter.nextPage())
            pages.push_back(std::move(*page));
        QVERIFY(pages.size() >= 2);
        QCOMPARE(layouter.bandCount(), 1);

        const std::vector<qreal> widths = layouter.columnWidths();
        const qreal room = a4.width() - 2 * 2.0 / 2.54 * 600;
        QVERIFY(std::abs(std::accumulate(widths.begin(), widths.end(), 0.0) - room) < 2);

        QStringList cellTexts;
        for (int p = 0; p < int(pages.size()); ++p) {
            const std::vector<QString> texts = pages[size_t(p)].texts();
            QVERIFY2(std::find(texts.begin(), texts.end(),
                               QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(pages.size())) !=
                         texts.end(),
                     qPrintable(QString::number(p + 1)));
            for (const PageItem& item : pages[size_t(p)].items) {
                if (item.kind != PageItem::Kind::Text || (item.flags & Qt::TextDontClip))
                    continue;
                QVERIFY2(item.flags & Qt::TextSingleLine, qPrintable(item.text));
                const qreal advance = QFontMetricsF(item.font).horizontalAdvance(item.text);
                QVERIFY2(advance <= item.rect.width() + 0.5,
                         qPrintable(QStringLiteral("%1: %2 > %3")
                                        .arg(item.text)
                                        .arg(advance)
                                        .arg(item.rect.width())));
                cellTexts << item.text;
            }
        }
        // The long texts are printed (wrapped, so in parts) and none was shortened.
        const QString all = withoutSpace(cellTexts.join(QString()));
        for (const QString& text : r.whole)
            QVERIFY2(all.contains(withoutSpace(text)), qPrintable(cellTexts.mid(0, 60).join('|')));
        QVERIFY2(!all.contains(QChar(0x2026)), qPrintable(all.left(400)));
    }

    // The PDF read back: each long title, department and period whole, every
    // page numbered, the departments' names once each as their heading.
    void reports_pdf_textsWholeAndPagesNumbered_data() { reports_data(); }
    void reports_pdf_textsWholeAndPagesNumbered()
    {
        QFETCH(QString, report);
        const Report r = reportNamed(report);
        QTemporaryDir dir;
        const QString path = dir.filePath(report + QStringLiteral(".pdf"));
        const int pages = writeOrderListPdf(reportJob(r), path);
        QVERIFY(pages >= 2);
        if (qEnvironmentVariableIsSet("VEDOSYS_KEEP_PDF"))
            QFile::copy(path, qEnvironmentVariable("VEDOSYS_KEEP_PDF") + QLatin1Char('/') + report +
                                  QStringLiteral(".pdf"));
        const QString text = pdfText(path);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        const QString flat = withoutSpace(text);
        for (int p = 1; p <= pages; ++p)
            QCOMPARE(flat.count(QStringLiteral("第%1页共%2页").arg(p).arg(pages)), 1);

        // Column by column, as the layout placed them (A4 at 72 dpi, in points).
        const PrintJob job = reportJob(r);
        PageLayouter layouter(job.columns, job.source, job.settings, QSizeF(4961, 7016), 600);
        QVERIFY(layouter.nextRows());
        qreal x = 2.0 / 2.54 * 72;
        QString columns;
        for (const qreal w : layouter.columnWidths()) {
            const qreal points = w * 72 / 600;
            columns += withoutSpace(pdfText(path, x + 1, points - 2)) + QLatin1Char('|');
            x += points;
        }
        for (const QString& whole : r.whole)
            QVERIFY2(columns.contains(withoutSpace(whole)), qPrintable(whole));
        for (const QString& department : r.departments) {
            const int continued = flat.count(department + QStringLiteral("（续）"));
            QCOMPARE(flat.count(department) - continued, 1);
        }
        QVERIFY(!text.contains(QChar(0x2026)));
    }

    // A word wider than its column breaks within the cell and comes back
    // whole; a figure never breaks: where even the narrowest columns do not
    // fit, it ends in "…" instead of being cut off.
    void report_tooWide_breaksWordsAndMarksFigures()
    {
        std::vector<MemoryTable::Field> fields{{QStringLiteral("word"), FieldKind::Text}};
        for (int c = 0; c < 16; ++c)
            fields.push_back({QStringLiteral("n%1").arg(c), FieldKind::Float});
        MemoryTable table(fields);
        const QString word = QStringLiteral("Supercalifragilisticexpialidocious1234567890");
        std::vector<QVariant> row{word};
        for (int c = 0; c < 16; ++c)
            row.push_back(123456789012.5);
        table.addRow(row);
        GridColumns columns{GridColumn{QStringLiteral("word"), {}, 2}};
        for (int c = 0; c < 16; ++c)
            columns.push_back(
                GridColumn{QStringLiteral("n%1").arg(c), {}, 60, QStringLiteral("0.00")});
        PrintSettings settings;
        settings.report = true;
        PageLayouter layouter(columns, &table, settings, QSizeF(4961, 7016), 600);
        const std::optional<LaidOutPage> page = layouter.nextPage();
        QVERIFY(page);
        QString wordParts;
        int figures = 0;
        for (const PageItem& item : page->items) {
            if (item.kind != PageItem::Kind::Text || (item.flags & Qt::TextDontClip))
                continue;
            QVERIFY2(QFontMetricsF(item.font).horizontalAdvance(item.text) <= item.rect.width(),
                     qPrintable(item.text));
            if (item.flags & Qt::AlignRight) {
                ++figures;
                QVERIFY2(item.text.endsWith(QChar(0x2026)) && item.text.size() > 1 &&
                             QStringLiteral("123456789012.50").startsWith(item.text.chopped(1)),
                         qPrintable(item.text));
            } else if (item.flags & Qt::AlignLeft && item.text != QLatin1String("word")) {
                wordParts += item.text;
            }
        }
        QCOMPARE(figures, 16);
        QCOMPARE(wordParts, word);
    }
};

QTEST_MAIN(tst_ReportPaper)
#include "tst_reportpaper.moc"
