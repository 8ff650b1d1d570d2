#include "print/OrderListPdf.h"

#include "print/OrderListPages.h"
#include "print/PageLayouter.h"
#include "print/PagesPdf.h"

#include <QPageLayout>

namespace {

PdfPaper paperOf(const PrintJob& job)
{
    // Zero margins: the pages' origin is the paper's corner, and the layout
    // puts its own margins in.
    return {QPageLayout(job.settings.pageSize, job.settings.orientation, QMarginsF()),
            job.settings.resolution, job.title};
}

PageLayouter layouterOf(const PrintJob& job, const PdfPaper& paper)
{
    return PageLayouter(job.columns, job.source, job.settings,
                        paper.paper.fullRectPixels(paper.resolution).size(), paper.resolution);
}

} // namespace

// Each page goes to the writer as soon as it is laid out.
std::optional<int> writeOrderListPdf(const PrintJob& job, QIODevice& device)
{
    const PdfPaper paper = paperOf(job);
    PageLayouter layouter = layouterOf(job, paper);
    return writePagesPdf(paper, job.settings, pagesInOrder(layouter), device);
}

int writeOrderListPdf(const PrintJob& job, const QString& pdfPath)
{
    const PdfPaper paper = paperOf(job);
    PageLayouter layouter = layouterOf(job, paper);
    return writePagesPdf(paper, job.settings, pagesInOrder(layouter), pdfPath);
}
