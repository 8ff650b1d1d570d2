#include "OrderRowsFixture.h"
#include "common/AppError.h"
#include "print/OrderListHeader.h"
#include "print/OrderListPdf.h"
#include "print/PdfFile.h"
#include "support/FileTargets.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// End to end: the order list written to a PDF file and read back as text.
class tst_PrintPdf : public QObject {
    Q_OBJECT

    static QString pdfText(const QString& path)
    {
        // Gives an empty string if the program can't be started, fails or takes longer than 30
        // seconds, so callers must check for that first. The dash sends the text to standard
        // output, and UTF-8 is asked for because the result is decoded as such.
        QProcess pdftotext;
        pdftotext.start(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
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
        // One row differs from the usual 36.25, so a total made by multiplying the first amount
        // would be wrong.
        fixture.rows[7].amount = 12.5;
        // The job holds the fixture's address, so the fixture must outlive it.
        PrintJob job{OrderRowsFixture::orderColumns(), &fixture, {}};
        job.settings.header =
            orderListHeader(QStringLiteral("（自办发行报刊）"), QStringLiteral("某单位"),
                            QStringLiteral("北京"), QStringLiteral("123"));
        const QString path = dir.filePath(QStringLiteral("orders.pdf"));
        const int pages = writeOrderListPdf(job, path);
        QVERIFY(pages >= 2); // more rows than one A4 page holds

        const QString text = pdfText(path);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        // A count equal to the number of pages shows that the heading is repeated on each page and
        // never printed twice on one.
        QCOMPARE(text.count(QStringLiteral("报刊订阅清单（自办发行报刊）")), pages);
        QCOMPARE(text.count(QStringLiteral("客户名称：某单位")), pages);
        QCOMPARE(text.count(QStringLiteral("客户地址：北京")), pages);
        QCOMPARE(text.count(QStringLiteral("联系电话：123")), pages);
        QCOMPARE(text.count(QStringLiteral("报刊名称")), pages); // title row on every page
        for (int i = 0; i < 60; ++i) {
            const OrderRow& row = fixture.rows[size_t(i)];
            // Names are numbered from 1, the rows from 0. The white space after the name makes
            // sure that nothing has run into it.
            const QRegularExpression name(QStringLiteral("报刊第%1号\\s").arg(i + 1));
            QVERIFY2(text.contains(name), qPrintable(row.name.toString()));
            QVERIFY2(text.contains(row.code.toString()), qPrintable(row.code.toString()));
        }
        QCOMPARE(text.count(QStringLiteral("2011.03.01-12.31")), 60);
        // Row 7 has its own amount, so 59 of the 60 rows show this one.
        QCOMPARE(text.count(QStringLiteral("36.25")), 59);
        QVERIFY(text.contains(QStringLiteral("12.50")));
        // The total stands once in the whole document, not at the foot of each page.
        QCOMPARE(text.count(QStringLiteral("合计")), 1);
        QVERIFY(text.contains(QStringLiteral("2151.25"))); // 59 * 36.25 + 12.5
        // The word boundaries keep a 60 inside a longer number from counting.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b60\\b"))));
    }

    // The directory doesn't exist, so the file can't be created there; the failure must reach the
    // caller as an exception and not as a page count.
    void pdf_unwritablePath_throwsAppError()
    {
        OrderRowsFixture fixture;
        fixture.fill(1);
        PrintJob job{OrderRowsFixture::orderColumns(), &fixture, {}};
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 writeOrderListPdf(job, QStringLiteral("/nonexistent-dir/x.pdf")));
    }

    void pdf_existingFile_replacedWholeNoTemporary()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("orders.pdf"));
        // The old file is half a megabyte of filler, so anything left of it after a write in place
        // would spoil the end of the new PDF.
        QVERIFY(FileTargets::write(path, QByteArray(500000, 'o')));
        OrderRowsFixture fixture;
        fixture.fill(3);
        PrintJob job{OrderRowsFixture::orderColumns(), &fixture, {}};
        QCOMPARE(writeOrderListPdf(job, path), 1);
        QVERIFY(PdfFile::isComplete(path));
        QVERIFY(FileTargets::bytes(path).startsWith("%PDF-"));
        // The target is the only entry, so no temporary was left beside it.
        QCOMPARE(FileTargets::entries(dir.path()), QStringList{QStringLiteral("orders.pdf")});
    }

    void pdf_failedWrites_errorOldFileKept_data()
    {
        QTest::addColumn<int>("limit"); // bytes; negative: that many short of the whole file
        QTest::newRow("fails at the first writes") << 100;
        QTest::newRow("fails near the end") << -200;
    }
    void pdf_failedWrites_errorOldFileKept()
    {
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("orders.pdf"));
        const QByteArray old(1000, 'o');
        QVERIFY(FileTargets::write(path, old));
        OrderRowsFixture fixture;
        fixture.fill(60);
        PrintJob job{OrderRowsFixture::orderColumns(), &fixture, {}};
        if (limit < 0) {
            const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
            writeOrderListPdf(job, whole);
            limit += int(QFileInfo(whole).size());
            QVERIFY(QFile::remove(whole));
        }
        {
            FileTargets::FileSizeLimit fileSize(limit);
            QVERIFY(fileSize.active());
            try {
                writeOrderListPdf(job, path);
                QFAIL("PDF written beyond the file size limit");
            } catch (const AppError& error) {
                QCOMPARE(error.message(),
                         QStringLiteral("Cannot write file \"%1\". File too large").arg(path));
            }
        }
        QCOMPARE(FileTargets::bytes(path), old);
        QCOMPARE(FileTargets::entries(dir.path()), QStringList{QStringLiteral("orders.pdf")});
    }

    // Opening a FIFO for writing waits until someone reads from it, so a writer that didn't refuse
    // it could hang. The FIFO must also not be swapped for a regular file.
    void pdf_fifoTarget_refusedStillFifo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("orders.pdf"));
        QVERIFY(FileTargets::makeFifo(path));
        OrderRowsFixture fixture;
        fixture.fill(1);
        PrintJob job{OrderRowsFixture::orderColumns(), &fixture, {}};
        try {
            writeOrderListPdf(job, path);
            QFAIL("PDF written into a FIFO");
        } catch (const AppError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Cannot create file \"%1\". Not a regular file").arg(path));
        }
        QVERIFY(FileTargets::isFifo(path));
        QCOMPARE(FileTargets::entries(dir.path()), QStringList{QStringLiteral("orders.pdf")});
    }

    void pdfFile_cutShortAnywhere_notComplete_data()
    {
        QTest::addColumn<int>("cut"); // bytes removed; negative: from the middle
        QTest::newRow("whole") << 0;
        // The marker is the last thing in a PDF, so losing even three bytes damages it.
        QTest::newRow("end of the %%EOF marker") << 3;
        QTest::newRow("tail") << 200;
        // This leaves both the beginning and the end marker in place, so a check of the end alone
        // would take the file for whole.
        QTest::newRow("a block from the middle") << -4096;
    }
    void pdfFile_cutShortAnywhere_notComplete()
    {
        QFETCH(int, cut);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("orders.pdf"));
        OrderRowsFixture fixture;
        fixture.fill(60);
        PrintJob job{OrderRowsFixture::orderColumns(), &fixture, {}};
        writeOrderListPdf(job, path);
        QByteArray pdf = FileTargets::bytes(path);
        // A positive cut shortens the end. A negative one takes -cut bytes out from the middle on,
        // 4096 here. With 0 the same bytes are written back, to show that rewriting alone does no
        // harm.
        if (cut > 0)
            pdf.chop(cut);
        else if (cut < 0)
            pdf.remove(pdf.size() / 2, -cut);
        QVERIFY(FileTargets::write(path, pdf));
        QCOMPARE(PdfFile::isComplete(path), cut == 0);
    }
};

// Laying out text needs fonts, and these need a GUI application even though no window is shown.
QTEST_MAIN(tst_PrintPdf)
#include "tst_printpdf.moc"
