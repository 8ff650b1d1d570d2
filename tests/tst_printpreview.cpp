#include "OrderRowsFixture.h"
#include "app/OrderListPrinter.h"
#include "app/PreviewWindow.h"
#include "app/PrinterSetupDialog.h"
#include "controls/Prompter.h"
#include "print/OrderListHeader.h"
#include "print/OrderListPdf.h"
#include "print/PageLayouter.h"
#include "print/PdfFile.h"
#include "support/FileTargets.h"
#include "support/LinkSwapper.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <optional>

// Order rows read as from a slow disk when asked to: a long list then takes
// long to break into pages, whatever the machine's speed.
class SlowOrderRows : public OrderRowsFixture {
public:
    // Zero reads at full speed. It can be changed between layout and printing, so that only one of
    // them is slow.
    unsigned long delayUs = 0; // per value read

    // The layout reads its values through this method, so the delay adds up over the whole list:
    // 20000 reads at 20 µs take at least 0.4 seconds.
    QVariant value(int r, const QString& field) const override
    {
        if (delayUs > 0)
            QThread::usleep(delayUs);
        return OrderRowsFixture::value(r, field);
    }
};

class tst_PrintPreview : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_main;
    // Has m_main as its parent and is not deleted here. The pointer is stale from cleanup() until
    // the next init().
    OrderListPrinter* m_printer = nullptr;
    SlowOrderRows m_rows;

    PreviewWindow* window() const { return m_printer->previewWindow(); }
    QString status() const
    {
        return window()->findChild<QLabel*>(QStringLiteral("pageStatus"))->text();
    }
    void trigger(const char* action) const
    {
        window()->findChild<QAction*>(QLatin1String(action))->trigger();
    }
    // Page count of the same layout made in one go, without a window.
    int expectedPages() const
    {
        const PrintSettings& s = m_printer->settings();
        const qreal dpi = m_printer->printer()->resolution();
        PageLayouter layouter(
            OrderRowsFixture::orderColumns(), &m_rows, s,
            QPageLayout(s.pageSize, s.orientation, {}).fullRectPixels(int(dpi)).size(), dpi);
        int pages = 0;
        while (layouter.nextPage())
            ++pages;
        return pages;
    }
    // A poppler tool's standard output; empty when it failed.
    static QString poppler(const QString& tool, const QStringList& args)
    {
        QProcess run;
        run.start(tool, args);
        if (!run.waitForFinished(30000) || run.exitCode() != 0)
            return {};
        return QString::fromUtf8(run.readAllStandardOutput());
    }
    // The text of pages from..to, read back from the PDF.
    static QString pdfText(const QString& path, int from, int to)
    {
        return poppler(QStringLiteral("pdftotext"),
                       {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                        QString::number(from), QStringLiteral("-l"), QString::number(to), path,
                        QStringLiteral("-")});
    }
    // Each page's MediaBox, one line per page.
    static QStringList mediaBoxes(const QString& path, int from, int to)
    {
        const QString info =
            poppler(QStringLiteral("pdfinfo"),
                    {QStringLiteral("-box"), QStringLiteral("-f"), QString::number(from),
                     QStringLiteral("-l"), QString::number(to), path});
        QStringList boxes;
        for (const QString& line : info.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("MediaBox:")))
                boxes << line.section(QStringLiteral("MediaBox:"), 1).simplified();
        return boxes;
    }
    void previewRows(int rows)
    {
        m_rows.rows.clear();
        m_rows.fill(rows);
        m_printer->setHeader(orderListHeader(QStringLiteral("（邮发报刊）"),
                                             QStringLiteral("某单位"), QStringLiteral("北京"),
                                             QStringLiteral("123")));
        m_printer->preview(OrderRowsFixture::orderColumns(), &m_rows);
    }

private Q_SLOTS:
    void init()
    {
        Prompter::instance().setScripted(true);
        Prompter::instance().clearRecord();
        // The rows live as long as the test object, so a delay set by one test would slow down the
        // next.
        m_rows.delayUs = 0;
        m_main = std::make_unique<QWidget>();
        m_printer = new OrderListPrinter(m_main.get());
    }
    // Deletes the main widget, and with it the printer that has it as parent.
    void cleanup() { m_main.reset(); }

    // The printer is made at the first print command, not with the window:
    // settings applied before then must survive its making, and the preview
    // must lay out on the paper they name.
    void applySettings_beforePrinterMade_keptAtFirstPreview()
    {
        PrintSettings s;
        // Neither A5 nor landscape is the default, so settings lost on the way would show up
        // below.
        s.pageSize = QPageSize(QPageSize::A5);
        s.orientation = QPageLayout::Landscape;
        m_printer->applySettings(s);
        previewRows(40);
        QTRY_VERIFY(!window()->isLayingOut());
        QVERIFY(m_printer->settings().pageSize.isEquivalentTo(QPageSize(QPageSize::A5)));
        QCOMPARE(m_printer->settings().orientation, QPageLayout::Landscape);
        // Keeping the settings is not enough: the printer itself must have taken over the paper,
        // as the pages are laid out for it.
        const QPageLayout used = m_printer->printer()->pageLayout();
        QVERIFY(used.pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
        QCOMPARE(used.orientation(), QPageLayout::Landscape);
        QCOMPARE(window()->pageCount(), expectedPages());
    }

    void preview_threePagesOfRows_showsPageOneOfThreeMaximised()
    {
        previewRows(120);
        QVERIFY(window()->isVisible());
        QVERIFY(window()->windowState() & Qt::WindowMaximized);
        // Keeps the event loop running while it waits; without that the layout would not get on.
        QTRY_VERIFY(!window()->isLayingOut());
        const int pages = expectedPages();
        // The number is fixed here because other tests build on it: 120 rows are their three
        // pages.
        QCOMPARE(pages, 3);
        QCOMPARE(window()->pageCount(), pages);
        QCOMPARE(status(), QStringLiteral("Page 1 of 3"));
        QCOMPARE(window()->scalePreset(), QStringLiteral("Whole Page"));
        QVERIFY(Prompter::instance().shown.isEmpty());
    }

    // vedosys-cli prints through a PDF writer at the settings' resolution, the
    // window through its printer at the printer's: the same rows must land on
    // the same pages.
    void preview_300Rows_samePagesAsPdfWriterPath()
    {
        previewRows(300);
        QTRY_VERIFY(!window()->isLayingOut());
        PrintSettings s = m_printer->settings();
        // Back to the default resolution, as a PDF written without a window has; the rest of the
        // settings stays the same.
        s.resolution = PrintSettings().resolution;
        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath(QStringLiteral("list.pdf")));
        writer.setResolution(s.resolution);
        writer.setPageLayout(QPageLayout(s.pageSize, s.orientation, QMarginsF()));
        // With equal resolutions the comparison below would prove nothing.
        QVERIFY(writer.resolution() != m_printer->printer()->resolution());
        PageLayouter pdf(OrderRowsFixture::orderColumns(), &m_rows, s,
                         writer.pageLayout().fullRectPixels(writer.resolution()).size(),
                         writer.resolution());
        std::vector<LaidOutPage> pdfPages;
        while (std::optional<LaidOutPage> page = pdf.nextPage())
            pdfPages.push_back(std::move(*page));
        QCOMPARE(window()->pageCount(), int(pdfPages.size()));
        QVERIFY(pdfPages.size() >= 5);
        for (int i = 0; i < window()->pageCount(); ++i) {
            // The window counts its pages from 1, the vector from 0.
            const LaidOutPage* shown = window()->page(i + 1);
            const LaidOutPage& written = pdfPages[size_t(i)];
            QCOMPARE(shown->firstRow, written.firstRow);
            QCOMPARE(shown->rowCount, written.rowCount);
            QCOMPARE(shown->hasFooter, written.hasFooter);
            // The same places on paper, each in its device's units.
            QCOMPARE(qRound(shown->size.width() / shown->resolution * 72),
                     qRound(written.size.width() / written.resolution * 72));
            QCOMPARE(shown->items.size(), written.items.size());
        }
    }

    // Pages are laid out when asked for and only a few are kept; the page on
    // show is drawn from the kept copy and must outlive any others asked for.
    void page_manyOthersAskedFor_shownPageKeptAndOthersLaidOutAgainAlike()
    {
        previewRows(300);
        QTRY_VERIFY(!window()->isLayingOut());
        QVERIFY(window()->pageCount() >= 6);
        window()->setCurrentPage(2);
        // The pointer itself is kept, to check later that the page on show is still the same
        // object and not a copy laid out again.
        const LaidOutPage* shown = window()->page(2);
        // Only the numbers are noted for the other pages, as their pointers may go stale once more
        // pages are asked for.
        const size_t firstItems = window()->page(1)->items.size();
        const int firstRowOfLast = window()->page(window()->pageCount())->firstRow;
        // Asking for each page in turn pushes the earlier ones out of the few that are kept.
        for (int n = 1; n <= window()->pageCount(); ++n)
            QVERIFY(window()->page(n));
        QCOMPARE(window()->page(2), shown);
        QCOMPARE(window()->page(1)->items.size(), firstItems);
        QCOMPARE(window()->page(window()->pageCount())->firstRow, firstRowOfLast);
        // A number past the last page gives a null pointer.
        QVERIFY(!window()->page(window()->pageCount() + 1));
    }

    void nextPrevious_actionsAndKeys_turnPagesWithinRange()
    {
        previewRows(120);
        QTRY_VERIFY(!window()->isLayingOut());
        // On the first page this must do nothing, and not wrap round to the last.
        trigger("actionPrevious");
        QCOMPARE(status(), QStringLiteral("Page 1 of 3"));
        trigger("actionNext");
        QCOMPARE(status(), QStringLiteral("Page 2 of 3"));
        QVERIFY(QTest::qWaitForWindowActive(window()));
        // Keys go to the widget with the focus, as with a real keyboard, so this also shows that
        // the focused widget doesn't swallow Page Down. The window is the fallback if nothing has
        // the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(),
                        Qt::Key_PageDown);
        QCOMPARE(status(), QStringLiteral("Page 3 of 3"));
        QVERIFY(!window()->findChild<QAction*>(QStringLiteral("actionNext"))->isEnabled());
        trigger("actionNext");
        QCOMPARE(window()->currentPage(), 3);
        // Page Up goes from page 3 to 2, and the action then from 2 to 1.
        QTest::keyClick(window(), Qt::Key_PageUp);
        trigger("actionPrevious");
        QCOMPARE(status(), QStringLiteral("Page 1 of 3"));
    }

    // The tool bar's buttons take no focus: every command has a key.
    void keys_altLettersAndCtrlP_reachTheCommands()
    {
        previewRows(120);
        QTRY_VERIFY(!window()->isLayingOut());
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTest::keyClick(window(), Qt::Key_N, Qt::AltModifier);
        QCOMPARE(status(), QStringLiteral("Page 2 of 3"));
        QTest::keyClick(window(), Qt::Key_R, Qt::AltModifier);
        QCOMPARE(status(), QStringLiteral("Page 1 of 3"));
        // Counts the command itself, since the dialog that it opens is closed without printing.
        QSignalSpy printed(window()->findChild<QAction*>(QStringLiteral("actionPrint")),
                           &QAction::triggered);
        // The print dialog is modal: cancel it once it is up.
        QTimer closer;
        // Runs inside the dialog's own event loop. A tick that comes before the dialog is up finds
        // no modal widget and does nothing; the next one tries again.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        closer.start(20);
        // Doesn't return until the dialog is closed, so the timer has to be running already.
        QTest::keyClick(window(), Qt::Key_P, Qt::ControlModifier);
        // Stopped at once, or it would close any later modal window too.
        closer.stop();
        QCOMPARE(printed.count(), 1);
        window()->activateWindow(); // back from the closed dialog
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTest::keyClick(window(), Qt::Key_C, Qt::AltModifier);
        QVERIFY(!window()->isVisible());
    }

    void scale_presets_listedAndApplied()
    {
        previewRows(10);
        QTRY_VERIFY(!window()->isLayingOut());
        QComboBox* box = window()->findChild<QComboBox*>(QStringLiteral("scaleBox"));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%",
                                     "Page Width", "Whole Page"}));
        QCOMPARE(box->currentText(), QStringLiteral("Whole Page"));
        const qreal dpi = window()->page(1)->resolution;
        box->setCurrentText(QStringLiteral("100%"));
        // At 100% an inch of paper takes an inch of screen. With 96 dots per inch on screen and a
        // page laid out at 1200, the scale is 96 / 1200 = 0.08, and 200% doubles it to 0.16.
        QCOMPARE(window()->paperScale(), window()->logicalDpiX() / dpi);
        box->setCurrentText(QStringLiteral("200%"));
        QCOMPARE(window()->paperScale(), 2 * window()->logicalDpiX() / dpi);
        box->setCurrentText(QStringLiteral("Whole Page"));
        const QSize viewport =
            window()->findChild<QWidget*>(QStringLiteral("previewScroll"))->size();
        // Strictly less, so the page fits with some room left around it.
        QVERIFY(window()->page(1)->size.height() * window()->paperScale() < viewport.height());
    }

    void stop_duringLongLayout_keepsPagesLaidOutSoFar()
    {
        // Breaking a list into pages reads only what the page breaks and the
        // sums need, which is quick; slow rows make the layout a long one.
        m_rows.delayUs = 20;
        previewRows(20000);
        QVERIFY(window()->isLayingOut());
        // Waits for the first page, so that there is something to keep when the layout is stopped.
        QTRY_VERIFY(window()->pageCount() > 0);
        trigger("actionStop");
        QVERIFY(!window()->isLayingOut());
        const int kept = window()->pageCount();
        // 120 rows need three pages, so a page holds fewer than 60 rows and the full list would
        // take more than 333 pages. A count below 300 therefore proves that the layout was cut
        // short.
        QVERIFY(kept >= 1 && kept < 300);
        // Gives a layout that was still going on in the event loop the time to add pages, which
        // would show in the next line.
        QTest::qWait(100);
        QCOMPARE(window()->pageCount(), kept);
        QCOMPARE(status(), QStringLiteral("Page 1 of %1").arg(kept));
        trigger("actionNext");
        // Perhaps only one page was ready when the layout stopped; then there is no second one to
        // turn to.
        QCOMPARE(window()->currentPage(), std::min(2, kept));
    }

    void close_afterLayout_hidesAndKeepsPages()
    {
        previewRows(120);
        QTRY_VERIFY(!window()->isLayingOut());
        trigger("actionClose");
        QVERIFY(!window()->isVisible());
        QCOMPARE(window()->pageCount(), 3);
        PreviewWindow* first = window();
        previewRows(5); // the next print command reuses the window with new pages
        QCOMPARE(window(), first);
        // The second layout also takes its time, so the count is polled until the old three pages
        // have given way to one.
        QTRY_COMPARE(window()->pageCount(), 1);
    }

    void printRange_pagesTwoToThree_oneJobWithThosePages()
    {
        previewRows(120);
        QTRY_VERIFY(!window()->isLayingOut());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("printed.pdf"));
        // With PDF output the printed pages can be read back, and no real printer is needed.
        m_printer->printer()->setOutputFormat(QPrinter::PdfFormat);
        m_printer->printer()->setOutputFileName(path);
        QVERIFY(window()->printRange(2, 3));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished());
        // Two pages in one file: a job for each page would have overwritten the file and left one.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+2\\n")));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        // firstRow counts from 0 and the names from 1. The first row of page 2 must be in the file
        // and the first row of the list must not.
        const int secondPageFirstRow = window()->page(2)->firstRow;
        QVERIFY(printed.contains(QStringLiteral("报刊第%1号").arg(secondPageFirstRow + 1)));
        QVERIFY(!printed.contains(QRegularExpression(QStringLiteral("报刊第1号\\s"))));
        // The total stands on the last page, which is in the printed range.
        QVERIFY(printed.contains(QStringLiteral("合计")));
    }

    // Print to a file goes through the PDF writer vedosys-cli prints with:
    // all pages make the very file writeOrderListPdf() makes of the same job,
    // a range makes those pages alike (text, paper), on the paper chosen.
    void printToFile_pages_asTheCliWriterMakesThem_data()
    {
        QTest::addColumn<int>("paper"); // QPageSize::PageSizeId
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to"); // 0: the last page
        QTest::newRow("A4 portrait, all pages")
            << int(QPageSize::A4) << int(QPageLayout::Portrait) << 1 << 0;
        QTest::newRow("A5 landscape, all pages")
            << int(QPageSize::A5) << int(QPageLayout::Landscape) << 1 << 0;
        QTest::newRow("A4 portrait, pages 2 to 3")
            << int(QPageSize::A4) << int(QPageLayout::Portrait) << 2 << 3;
        QTest::newRow("A5 landscape, the last page")
            << int(QPageSize::A5) << int(QPageLayout::Landscape) << 0 << 0;
    }
    void printToFile_pages_asTheCliWriterMakesThem()
    {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(int, from);
        QFETCH(int, to);
        PrintSettings chosen = m_printer->settings();
        chosen.pageSize = QPageSize(QPageSize::PageSizeId(paper));
        chosen.orientation = QPageLayout::Orientation(orientation);
        m_printer->applySettings(chosen);
        previewRows(150);
        QTRY_VERIFY(!window()->isLayingOut());
        const int pages = window()->pageCount();
        QVERIFY(pages >= 3);
        to = to > 0 ? to : pages;
        from = from > 0 ? from : pages;

        QTemporaryDir dir;
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        QPrinter* printer = m_printer->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
        QVERIFY(window()->printRange(from, to));
        QVERIFY(Prompter::instance().shown.isEmpty());
        QVERIFY(PdfFile::isComplete(printed));

        const QString cli = dir.filePath(QStringLiteral("cli.pdf"));
        const PrintJob job{OrderRowsFixture::orderColumns(), &m_rows, m_printer->settings(),
                           printer->docName()};
        QCOMPARE(writeOrderListPdf(job, cli), pages);
        if (from == 1 && to == pages)
            QCOMPARE(FileTargets::bytes(printed), FileTargets::bytes(cli));
        QVERIFY(poppler(QStringLiteral("pdfinfo"), {printed})
                    .contains(
                        QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(to - from + 1))));
        // Our writer names itself as the creator; Qt's engine would add itself as the producer.
        const QString info = poppler(QStringLiteral("pdfinfo"), {printed});
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+vedosys\\n"))));
        QVERIFY2(!info.contains(QStringLiteral("Producer:")), qPrintable(info));

        const QString text = pdfText(printed, 1, to - from + 1);
        QVERIFY(
            text.contains(QStringLiteral("报刊第%1号").arg(window()->page(from)->firstRow + 1)));
        QCOMPARE(text, pdfText(cli, from, to));
        const QStringList boxes = mediaBoxes(printed, 1, to - from + 1);
        QCOMPARE(boxes, mediaBoxes(cli, from, to));
        const QSizeF points =
            QPageLayout(chosen.pageSize, chosen.orientation, {}).fullRectPoints().size();
        QCOMPARE(boxes.size(), to - from + 1);
        for (const QString& box : boxes)
            QCOMPARE(box.split(QLatin1Char(' ')).mid(2),
                     (QStringList{QString::number(points.width(), 'f', 2),
                                  QString::number(points.height(), 'f', 2)}));
    }

    void printToFile_target_replacedOnlyWhenWhole_data()
    {
        QTest::addColumn<QString>("target"); // "file", "fifo"
        // 0: none; negative: that many bytes short of the whole PDF
        QTest::addColumn<int>("fileSizeLimit");
        QTest::addColumn<QString>("error"); // %1: the path; empty: printed
        QTest::newRow("existing file replaced") << "file" << 0 << "";
        // The box names the file and the reason in Chinese; the English stays as its detail.
        // The writer checks every write: the box gives the system's reason.
        QTest::newRow("full disk keeps the old file")
            << "file" << 4000 << "不能写入文件“%1”：文件超出了系统允许的大小。请换一个位置再试。";
        QTest::newRow("disk full near the end keeps the old file")
            << "file" << -200 << "不能写入文件“%1”：文件超出了系统允许的大小。请换一个位置再试。";
        QTest::newRow("fifo refused")
            << "fifo" << 0 << "不能建立文件“%1”：这不是普通文件（例如是管道或设备），不会被替换。";
    }
    void printToFile_target_replacedOnlyWhenWhole()
    {
        QFETCH(QString, target);
        QFETCH(int, fileSizeLimit);
        QFETCH(QString, error);
        previewRows(120);
        QTRY_VERIFY(!window()->isLayingOut());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("printed.pdf"));
        const QByteArray old(1000, 'o');
        QVERIFY(target == QLatin1String("fifo") ? FileTargets::makeFifo(path)
                                                : FileTargets::write(path, old));
        m_printer->printer()->setOutputFormat(QPrinter::PdfFormat);
        if (fileSizeLimit < 0) {
            QTemporaryDir wholeDir;
            const QString whole = wholeDir.filePath(QStringLiteral("whole.pdf"));
            m_printer->printer()->setOutputFileName(whole);
            QVERIFY(window()->printRange(1, 3));
            fileSizeLimit += int(QFileInfo(whole).size());
        }
        m_printer->printer()->setOutputFileName(path);

        bool printed = false;
        {
            std::optional<FileTargets::FileSizeLimit> limit;
            if (fileSizeLimit > 0)
                limit.emplace(fileSizeLimit);
            QVERIFY(!limit || limit->active());
            printed = window()->printRange(1, 3);
        }
        QCOMPARE(printed, error.isEmpty());
        QCOMPARE(m_printer->printer()->outputFileName(), path); // the user's name stays set
        QCOMPARE(FileTargets::entries(dir.path()), QStringList{QStringLiteral("printed.pdf")});
        if (error.isEmpty()) {
            QVERIFY(Prompter::instance().shown.isEmpty());
            QVERIFY(PdfFile::isComplete(path));
            return;
        }
        QCOMPARE(Prompter::instance().shown.size(), 1);
        QCOMPARE(Prompter::instance().shown[0].text, error.arg(path));
        if (target == QLatin1String("fifo"))
            QVERIFY(FileTargets::isFifo(path));
        else
            QCOMPARE(FileTargets::bytes(path), old);
    }

    // Another user who may write into the folder swaps every hidden entry we
    // make there for a link to a protected file or folder while the pages go
    // to the file: neither is ever written, and the PDF arrives whole.
    void printToFile_sharedFolderEntriesSwappedForLinks_linkedFilesUntouched()
    {
        previewRows(600);
        QTRY_VERIFY(!window()->isLayingOut());
        // Set only after the preview is ready, so that the wait above isn't slowed down too.
        m_rows.delayUs = 20; // the pages are laid out again while printed: give the swap time
        QTemporaryDir shared;
        QTemporaryDir guarded;
        const QString secret = guarded.filePath(QStringLiteral("secret"));
        QVERIFY(FileTargets::write(secret, "root's file"));
        const QString inside = guarded.filePath(QStringLiteral("inside"));
        QVERIFY(QDir().mkdir(inside));
        const QString path = shared.filePath(QStringLiteral("printed.pdf"));
        QVERIFY(FileTargets::write(path, "old"));
        m_printer->printer()->setOutputFormat(QPrinter::PdfFormat);
        m_printer->printer()->setOutputFileName(path);

        bool printed = false;
        int swaps = 0;
        {
            // Works only while this block lasts, around the printing. The number of swaps is read
            // before the object is destroyed.
            LinkSwapper swapper(shared.path(), secret, inside);
            // The end of the range lies far beyond the last page and is accepted: printing stops
            // where the pages do.
            printed = window()->printRange(1, 1000);
            swaps = swapper.swaps();
        }
        // On failure the text of the box shown is reported, as the result alone gives no reason.
        QVERIFY2(printed, qPrintable(Prompter::instance().shown.isEmpty()
                                         ? QString()
                                         : Prompter::instance().shown[0].text));
        // Without a single swap the checks below would pass and mean nothing.
        QVERIFY2(swaps > 0, "the temporary was never swapped");
        // The linked file has its old content and the linked folder is still empty, so no write
        // went through a link.
        QCOMPARE(FileTargets::bytes(secret), QByteArray("root's file"));
        QCOMPARE(FileTargets::entries(inside), QStringList());
        QVERIFY(PdfFile::isComplete(path));
    }

    void printRange_smallerPaperChosen_pageShrunkOntoIt()
    {
        previewRows(120);
        QTRY_VERIFY(!window()->isLayingOut());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a5.pdf"));
        QPrinter* printer = m_printer->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        // Changed only after the layout, as when another paper is picked in the print dialog: the
        // pages keep their size and have to be fitted to the sheet.
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, {}));
        QVERIFY(window()->printRange(1, 1));
        // The last row of page 1 lies far below the A5 paper's edge unless shrunk.
        const LaidOutPage* first = window()->page(1);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        // Page 1 begins with row 0, so the number in its last name equals its row count.
        QVERIFY(printed.contains(QStringLiteral("报刊第%1号").arg(first->rowCount)));
        QVERIFY(printed.contains(QStringLiteral("客户名称：某单位")));
    }

    void printerSetup_confirmedMargin_storedAndPagesLaidOutAgain()
    {
        previewRows(120);
        QTRY_VERIFY(!window()->isLayingOut());
        // The last item of a page is its rightmost vertical rule. The position is copied because
        // the page is laid out again below.
        const qreal leftBefore = window()->page(1)->items.back().line.x1();
        // Queued before the action is triggered, because trigger() doesn't return until the dialog
        // is closed; the timer fires inside the dialog's event loop. A failed check in it leaves
        // just the lambda, not the test.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<PrinterSetupDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>(QStringLiteral("marginLeft"))
                ->setText(QStringLiteral("4"));
            dialog->findChild<QLineEdit*>(QStringLiteral("marginTop"))
                ->setText(QStringLiteral("10"));
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        window()->findChild<QAction*>(QStringLiteral("actionPrinterSetup"))->trigger();
        QCOMPARE(m_printer->settings().marginLeftCm, 4.0);
        QCOMPARE(m_printer->settings().marginTopCm, 10.0);
        // The dialog has no part in the heading, so confirming it must not lose the one set before
        // the preview.
        QCOMPARE(m_printer->settings().header.centre, QStringLiteral("报刊订阅清单（邮发报刊）"));
        // The new margins make the old pages worthless, and a second layout starts by itself.
        QTRY_VERIFY(!window()->isLayingOut());
        QCOMPARE(window()->pageCount(), expectedPages());
        QVERIFY(window()->pageCount() > 3); // less room for rows under a 10 cm margin
        // The rightmost rule moved 2 cm to the right with the left margin.
        const qreal dpi = window()->page(1)->resolution;
        // The margin went from 2 to 4 cm. At 1200 dpi the 2 cm are 2 / 2.54 * 1200, or 945 units
        // after rounding.
        QCOMPARE(qRound(window()->page(1)->items.back().line.x1() - leftBefore),
                 qRound(2 / 2.54 * dpi));
    }
};

// Windows, dialogs and key presses are tested, so this needs a full widget application.
QTEST_MAIN(tst_PrintPreview)
#include "tst_printpreview.moc"
