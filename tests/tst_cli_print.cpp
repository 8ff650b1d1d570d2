// Where vedosys-cli's print puts its pages: a PDF file, standard output
// (--pdf -), or a system printer queue (--printer). The PDF is read back with
// poppler's pdftotext and pdfinfo; a real queue is used only when the machine
// has a cups-pdf one.
#include "support/CliSite.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtTest>

namespace {

// The document title, which also serves as the print job's name. It differs from the heading on
// the page, which puts the kind in full-width brackets, so the two are checked separately.
const QString kindOneTitle = QStringLiteral("报刊订阅清单 - 自办发行报刊");

// A code of -1 means the tool did not start or crashed; hasPoppler() relies on it.
struct Tool {
    int code = -1;
    QString out;
};

// Returns with code -1 at once when the program is not installed, so callers can skip instead of
// waiting.
Tool runTool(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(program, args);
    Tool t;
    if (!p.waitForStarted())
        return t;
    p.write(input);
    // Closing the channel gives the tool its end of input. Without it pdftotext reading from "-"
    // would wait for more until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    t.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    t.out = QString::fromUtf8(p.readAllStandardOutput());
    return t;
}

bool hasPoppler()
{
    // Whatever exit code -v gives is accepted, since what matters is that both tools start.
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).code >= 0 &&
           runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}).code >= 0;
}

// Gives an empty string when pdfinfo prints no Title line or fails, which then differs from the
// expected title.
QString pdfTitle(const QString& path)
{
    const Tool info = runTool(QStringLiteral("pdfinfo"), {path});
    return QRegularExpression(QStringLiteral("^Title:\\s*(.*)$"),
                              QRegularExpression::MultilineOption)
        .match(info.out)
        .captured(1)
        .trimmed();
}

// The document title in a PDF's file bytes, where cups-pdf puts the job's
// name: the literal string after /Title, its escapes undone, read as UTF-16
// with a byte-order mark or else as UTF-8 (cups-pdf copies the job name's
// bytes, which pdfinfo would misread as PDFDocEncoding).
QString rawPdfTitle(const QByteArray& pdf)
{
    qsizetype i = pdf.indexOf("/Title(");
    if (i < 0)
        return QString();
    // Skips the seven characters of "/Title(" to reach the first byte of the string.
    i += 7;
    QByteArray bytes;
    // Balanced brackets may stand unescaped inside a PDF string. In "a(b)c)" the first closing
    // bracket brings depth from 1 back to 0 and is kept as text; the second finds depth 0 and ends
    // the title.
    for (int depth = 0; i < pdf.size(); ++i) {
        char c = pdf.at(i);
        // An escaped character skips the bracket tests below, so "\)" adds a bracket without
        // ending the string.
        if (c == '\\' && i + 1 < pdf.size()) {
            c = pdf.at(++i);
            if (c >= '0' && c <= '7') {
                // Up to three octal digits make one byte: \376 is 3*64 + 7*8 + 6 = 254, or 0xFE,
                // the first byte of the UTF-16 mark.
                int value = 0;
                for (int digits = 0;
                     digits < 3 && i < pdf.size() && pdf.at(i) >= '0' && pdf.at(i) <= '7';
                     ++digits, ++i)
                    value = value * 8 + (pdf.at(i) - '0');
                // The digit loop stops one past the last digit; stepping back lets the outer
                // loop's increment land on the next unread byte.
                --i;
                c = char(value);
            } else if (c == 'n') {
                c = '\n';
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth-- == 0) {
            break;
        }
        bytes.append(c);
    }
    // The mark is tested after the escapes are undone, since it may itself be written in octal.
    // mid(2) drops it from the title.
    if (bytes.startsWith("\xfe\xff"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    return QString::fromUtf8(bytes);
}

// The queues whose device is cups-pdf, as lpstat -v lists them.
QStringList cupsPdfQueues()
{
    // Without lpstat the output is empty, so the list is empty too and the queue test is skipped.
    const Tool lpstat = runTool(QStringLiteral("lpstat"), {QStringLiteral("-v")});
    QStringList queues;
    // "device for PDF: cups-pdf:/" gives the queue name PDF; queues on other devices do not match.
    const QRegularExpression line(QStringLiteral("^device for (\\S+): cups-pdf:"),
                                  QRegularExpression::MultilineOption);
    for (auto m = line.globalMatch(lpstat.out); m.hasNext();)
        queues << m.next().captured(1);
    return queues;
}

// PDF files written after `since` where cups-pdf puts them.
QStringList pdfsWrittenAfter(const QDateTime& since)
{
    // Both folders are searched with their subfolders, and one that does not exist adds nothing.
    // The paths come in the order the iterator meets them, not by time.
    QStringList found;
    for (const QString& dir :
         {QDir::homePath() + QStringLiteral("/PDF"), QStringLiteral("/var/spool/cups-pdf")}) {
        QDirIterator it(dir, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).lastModified() >= since)
                found << path;
        }
    }
    return found;
}

} // namespace

// Each case makes its own CliSite, whose database folder and working folder are separate, so files
// the program writes can be told from the database.
class TestCliPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The two rows go through the same checks: the PDF must be complete whether it is saved to a
    // file or sent down standard output.
    void print_pdfTarget_wholeDocumentTitledAfterList_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("file") << "清单.pdf";
        QTest::newRow("standard output") << "-";
    }
    void print_pdfTarget_wholeDocumentTitledAfterList()
    {
        QFETCH(QString, target);
        if (!hasPoppler())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
        CliSite site;
        const CliSite::Run r = site.run(QStringLiteral(VEDOSYS_CLI),
                                        {QStringLiteral("print"), QStringLiteral("--kind"),
                                         QStringLiteral("1"), QStringLiteral("--folder"),
                                         site.db.dir.path(), QStringLiteral("--pdf"), target});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // A successful print must be silent on the error stream, also when the pages themselves go
        // to standard output.
        QCOMPARE(r.err, QString());
        QByteArray pdf = r.out;
        const QString file = site.work.filePath(QStringLiteral("清单.pdf"));
        // Both branches end with the same state: the bytes in pdf and a file on disk for pdfinfo.
        // For a file target standard output holds just the page count line; for "-" it is the
        // document.
        if (target != QLatin1String("-")) {
            QCOMPARE(QString::fromUtf8(r.out), target + QStringLiteral(": 1 pages\n"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            pdf = f.readAll();
        } else {
            // The file is closed at the end of this block, which flushes it before pdfinfo opens
            // it by path.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pdf);
        }
        // Nothing but one whole PDF.
        QVERIFY2(pdf.startsWith("%PDF-"), pdf.left(40).constData());
        // A line break may follow the end mark, hence trimmed(). Any message printed after the
        // document would fail here.
        QVERIFY2(pdf.trimmed().endsWith("%%EOF"), pdf.right(40).constData());
        const Tool text =
            runTool(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")}, pdf);
        QCOMPARE(text.code, 0);
        QVERIFY2(text.out.contains(QStringLiteral("报刊订阅清单（自办发行报刊）")),
                 qPrintable(text.out));
        QVERIFY2(text.out.contains(QStringLiteral("英语周报")), qPrintable(text.out));
        QCOMPARE(pdfTitle(file), kindOneTitle);
    }

    void print_failsToStandardOutput_writesNothingThere_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no orders of the kind") << "2"
                                               << "no orders of kind 2";
        QTest::newRow("no such database folder") << "1"
                                                 << "folder not found";
    }
    // Standard output may be redirected into a file, so a failed print must leave it empty and
    // explain itself on the error stream.
    void print_failsToStandardOutput_writesNothingThere()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        CliSite site;
        // Kind 2 runs on the good database, which has no such orders. The other row uses a valid
        // kind with a folder that was never made, so each row has a single cause of failure.
        const QString folder = kind == QLatin1String("2") ? site.db.dir.path()
                                                          : site.work.filePath(QStringLiteral("x"));
        const CliSite::Run r = site.run(QStringLiteral(VEDOSYS_CLI),
                                        {QStringLiteral("print"), QStringLiteral("--kind"), kind,
                                         QStringLiteral("--folder"), folder,
                                         QStringLiteral("--pdf"), QStringLiteral("-")});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // Code 2 is for a line that is wrong in itself, code 1 for a well-formed line naming a queue
    // the system does not have.
    void print_targetLine_checked_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no target") << QStringList{} << 2 << "missing option --pdf or --printer";
        QTest::newRow("both targets") << QStringList{"--pdf", "a.pdf", "--printer", "q"} << 2
                                      << "give --pdf or --printer, not both";
        // "--pdf=" gives the option with an empty value, which gets a different message from
        // leaving it out.
        QTest::newRow("empty file name") << QStringList{"--pdf="} << 2 << "--pdf needs a file name";
        QTest::newRow("unknown queue") << QStringList{"--printer", "vedosys-no-such-queue"} << 1
                                       << "no printer queue named 'vedosys-no-such-queue'";
    }
    void print_targetLine_checked()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        CliSite site;
        // The kind and the folder are valid in each row, so the target is the one thing that can
        // be refused.
        const CliSite::Run r = site.run(
            QStringLiteral(VEDOSYS_CLI),
            QStringList{QStringLiteral("print"), QStringLiteral("--kind"), QStringLiteral("1"),
                        QStringLiteral("--folder"), site.db.dir.path()} +
                args);
        QCOMPARE(r.code, code);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The refusal must come before any output is made: in the "both targets" row a.pdf must
        // not appear in the working folder.
        QCOMPARE(QDir(site.work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
                 0);
    }

    // Needs a running CUPS with a cups-pdf queue (cups, cups-bsd, printer-driver-cups-pdf):
    // the job goes through the real print system and comes out as a PDF file.
    void print_cupsPdfQueue_jobNamedAfterList()
    {
        const QStringList queues = cupsPdfQueues();
        if (queues.isEmpty())
            QSKIP("no cups-pdf queue in lpstat -v (start cupsd and add one with lpadmin)");
        if (!hasPoppler())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
        CliSite site;
        // One second of slack, because a file's time stamp may be coarser than the clock.
        const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
        const CliSite::Run r =
            site.run(QStringLiteral(VEDOSYS_CLI),
                     {QStringLiteral("print"), QStringLiteral("--kind"), QStringLiteral("1"),
                      QStringLiteral("--folder"), site.db.dir.path(), QStringLiteral("--printer"),
                      queues.first()});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(QString::fromUtf8(r.out),
                 kindOneTitle + QStringLiteral(": 1 pages sent to the printer queue\n"));
        QStringList written;
        // Printing is asynchronous: the program returns once the job is queued. The macro repeats
        // the search, assignment included, until a file turns up or a minute has passed.
        QTRY_VERIFY_WITH_TIMEOUT(!(written = pdfsWrittenAfter(since)).isEmpty(), 60000);
        QTest::qWait(500); // cups-pdf may still be finishing the file
        const QString pdf = written.first();
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString title = rawPdfTitle(file.readAll());
        // contains() allows for other text around the job name.
        QVERIFY2(title.contains(kindOneTitle), qPrintable(title));
        // cups-pdf redraws the pages with fonts that carry no text back, so
        // the pages are counted rather than read.
        const Tool info = runTool(QStringLiteral("pdfinfo"), {pdf});
        // The end anchor matters: without it "Pages: 10" would pass as one page.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^Pages:\\s+1$"), QRegularExpression::MultilineOption)
                .match(info.out)
                .hasMatch(),
            qPrintable(info.out));
    }
};

QTEST_GUILESS_MAIN(TestCliPrint)
#include "tst_cli_print.moc"
