#include "print/OrderListPdf.h"

#include "common/AppError.h"
#include "common/FileReplacer.h"
#include "print/OrderListPages.h"
#include "print/PageLayouter.h"
#include "print/PdfDocumentWriter.h"
#include "print/PdfFontSet.h"
#include "print/PrintFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRawFont>

namespace {

QString titleOf(const PrintJob& job)
{
    return job.title.isEmpty() ? job.settings.header.centre.section(QLatin1Char('\n'), 0, 0)
                               : job.title;
}

// Our writer embeds TrueType fonts; the fonts the pages name, and the one
// their Chinese falls back to, must be such fonts.
bool fontsEmbeddable(const PrintSettings& settings)
{
    PrintFonts::registerSubstitutes();
    const QFont grid = settings.usePrintFont ? settings.printFont : PrintFonts::gridFont();
    for (const QFont& font : {grid, settings.headerFont, settings.footerFont}) {
        const QFont sized = PrintFonts::atResolution(font, settings.resolution);
        if (!PdfFontSet::canEmbed(QRawFont::fromFont(sized)) ||
            !PdfFontSet::canEmbed(QRawFont::fromFont(sized, QFontDatabase::SimplifiedChinese)))
            return false;
    }
    return true;
}

// Qt's own PDF engine, for fonts our writer cannot embed.
std::optional<int> writeWithQtEngine(const PrintJob& job, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("vedosys"));
    writer.setTitle(titleOf(job));
    writer.setResolution(job.settings.resolution);
    writer.setPageLayout(QPageLayout(job.settings.pageSize, job.settings.orientation, QMarginsF()));
    return paintOrderListPages(job, writer, writer.resolution());
}

} // namespace

std::optional<int> writeOrderListPdf(const PrintJob& job, QIODevice& device)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw AppError(QStringLiteral("Printing needs a QGuiApplication (fonts are measured)"));
    if (!fontsEmbeddable(job.settings))
        return writeWithQtEngine(job, device);
    // Zero margins: the pages' origin is the paper's corner, and the layout
    // puts its own margins in.
    const QPageLayout paper(job.settings.pageSize, job.settings.orientation, QMarginsF());
    const int resolution = job.settings.resolution;
    PageLayouter layouter(job.columns, job.source, job.settings,
                          paper.fullRectPixels(resolution).size(), resolution);
    PdfDocumentWriter pdf(device, paper.fullRectPoints().size(), resolution, titleOf(job));
    while (const std::optional<LaidOutPage> page = layouter.nextPage())
        pdf.addPage(*page);
    if (!pdf.finish())
        return std::nullopt;
    return pdf.pageCount();
}

int writeOrderListPdf(const PrintJob& job, const QString& pdfPath)
{
    // The PDF goes into a temporary file beside the target and replaces it
    // only when complete; a refused write ends the writing, and the replacer
    // remembers it and refuses to commit.
    FileReplacer file(pdfPath);
    const std::optional<int> pages = writeOrderListPdf(job, file.device());
    if (!pages) {
        if (file.hasWriteError())
            throw file.writeError(); // names the path and the system's reason
        throw AppError(
            QStringLiteral("Cannot write file \"%1\"").arg(QDir::toNativeSeparators(pdfPath)));
    }
    file.commit();
    return *pages;
}
