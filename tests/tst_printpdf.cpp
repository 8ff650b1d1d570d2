#include "OrderRowsFixture.h"
#include "common/AppError.h"
#include "output/OrderListHeader.h"
#include "output/OrderListPdf.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// End to end: the order list written to a PDF file and read back as text.
class tst_PrintPdf : public QObject {
    Q_OBJECT

    static QString pdfText(const QString& path)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                                      QStringLiteral("-")});
        if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
            return {};
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

private Q_SLOTS:
    void pdf_sixtyRows_holdsTitleCustomerEveryRowAndFooter()
    {
        QTemporaryDir dir;
        OrderRowsFixture fixture;
        fixture.fill(60);
        fixture.rows[7].amount = 12.5;
        PrintJob job{OrderRowsFixture::orderColumns(), &fixture, {}};
        job.settings.header = orderListHeader(QStringLiteral("（自办发行报刊）"), QStringLiteral("某单位"),
                                              QStringLiteral("北京"), QStringLiteral("123"));
        const QString path = dir.filePath(QStringLiteral("orders.pdf"));
        const int pages = writeOrderListPdf(job, path);
        QVERIFY(pages >= 2); // more rows than one A4 page holds

        const QString text = pdfText(path);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        QCOMPARE(text.count(QStringLiteral("报刊订阅清单（自办发行报刊）")), pages);
        QCOMPARE(text.count(QStringLiteral("客户名称：某单位")), pages);
        QCOMPARE(text.count(QStringLiteral("客户地址：北京")), pages);
        QCOMPARE(text.count(QStringLiteral("联系电话：123")), pages);
        QCOMPARE(text.count(QStringLiteral("报刊名称")), pages); // title row on every page
        for (int i = 0; i < 60; ++i) {
            const OrderRow& row = fixture.rows[size_t(i)];
            const QRegularExpression name(QStringLiteral("报刊第%1号\\s").arg(i + 1));
            QVERIFY2(text.contains(name), qPrintable(row.name.toString()));
            QVERIFY2(text.contains(row.code.toString()), qPrintable(row.code.toString()));
        }
        QCOMPARE(text.count(QStringLiteral("2011.03.01-12.31")), 60);
        QCOMPARE(text.count(QStringLiteral("36.25")), 59);
        QVERIFY(text.contains(QStringLiteral("12.50")));
        QCOMPARE(text.count(QStringLiteral("合计")), 1);
        QVERIFY(text.contains(QStringLiteral("2151.25"))); // 59 * 36.25 + 12.5
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b60\\b"))));
    }

    void pdf_unwritablePath_throwsAppError()
    {
        OrderRowsFixture fixture;
        fixture.fill(1);
        PrintJob job{OrderRowsFixture::orderColumns(), &fixture, {}};
        QVERIFY_THROWS_EXCEPTION(AppError, writeOrderListPdf(job, QStringLiteral("/nonexistent-dir/x.pdf")));
    }
};

QTEST_MAIN(tst_PrintPdf)
#include "tst_printpdf.moc"
