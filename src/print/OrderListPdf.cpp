#include "print/OrderListPdf.h"

#include "print/PageLayouter.h"
#include "print/PagesPdf.h"

#include <QPageLayout>
#include <memory>

namespace {

PdfPaper paperOf(const PrintJob& job)
{
    // Zero margins: the pages' origin is the paper's corner, and the layout
    // puts its own margins in.
    return {QPageLayout(job.settings.pageSize, job.settings.orientation, QMarginsF()),
            job.settings.resolution, job.title};
}

// Each page goes to the writer as soon as it is laid out.
PdfPages pagesOf(const PrintJob& job, const PdfPaper& paper)
{
    auto layouter = std::make_shared<PageLayouter>(
        job.columns, job.source, job.settings, paper.paper.fullRectPixels(paper.resolution).size(),
        paper.resolution);
    return [layouter]() -> std::optional<PdfPage> {
        std::optional<LaidOutPage> page = layouter->nextPage();
        if (!page)
            return std::nullopt;
        return PdfPage{std::move(*page), 1.0};
    };
}

} // namespace

std::optional<int> writeOrderListPdf(const PrintJob& job, QIODevice& device)
{
    const PdfPaper paper = paperOf(job);
    return writePagesPdf(paper, job.settings, pagesOf(job, paper), device);
}

int writeOrderListPdf(const PrintJob& job, const QString& pdfPath)
{
    const PdfPaper paper = paperOf(job);
    return writePagesPdf(paper, job.settings, pagesOf(job, paper), pdfPath);
}
