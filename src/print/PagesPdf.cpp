#include "print/PagesPdf.h"

#include "common/AppError.h"
#include "common/FileReplacer.h"
#include "print/OrderListPages.h"
#include "print/PdfDocumentWriter.h"
#include "print/PdfFontSet.h"
#include "print/PrintFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRawFont>

namespace {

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

QString titleOf(const PdfPaper& paper, const PrintSettings& settings)
{
    return paper.title.isEmpty() ? settings.header.centre.section(QLatin1Char('\n'), 0, 0)
                                 : paper.title;
}

QPageLayout withoutMargins(const QPageLayout& paper)
{
    return QPageLayout(paper.pageSize(), paper.orientation(), QMarginsF());
}

// Qt's own PDF engine, for fonts our writer cannot embed.
std::optional<int> writeWithQtEngine(const PdfPaper& paper, const QString& title,
                                     const PageSequence& pages, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("vedosys"));
    writer.setTitle(title);
    writer.setResolution(paper.resolution);
    writer.setPageLayout(withoutMargins(paper.paper));
    return paintPages(pages, writer);
}

} // namespace

std::optional<int> writePagesPdf(const PdfPaper& paper, const PrintSettings& settings,
                                 const PageSequence& pages, QIODevice& device)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw AppError(QStringLiteral("Printing needs a QGuiApplication (fonts are measured)"));
    const QString title = titleOf(paper, settings);
    if (!fontsEmbeddable(settings))
        return writeWithQtEngine(paper, title, pages, device);
    PdfDocumentWriter pdf(device, withoutMargins(paper.paper).fullRectPoints().size(),
                          paper.resolution, title);
    while (const std::optional<ScaledPage> page = pages())
        pdf.addPage(page->page, page->scale);
    if (!pdf.finish())
        return std::nullopt;
    return pdf.pageCount();
}

int writePagesPdf(const PdfPaper& paper, const PrintSettings& settings, const PageSequence& pages,
                  const QString& path)
{
    // The PDF goes into a temporary file beside the target and replaces it
    // only when complete; a refused write ends the writing, and the replacer
    // remembers it and refuses to commit.
    FileReplacer file(path);
    const std::optional<int> count = writePagesPdf(paper, settings, pages, file.device());
    // Names the path and the system's reason, or, when no write failed (the
    // painter could not start), that the file was not written whole.
    if (!count)
        throw file.writeError();
    file.commit();
    return *count;
}
