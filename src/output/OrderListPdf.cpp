#include "output/OrderListPdf.h"

#include "common/AppError.h"
#include "output/PageLayouter.h"
#include "output/PageRenderer.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

int writeOrderListPdf(const PrintJob& job, const QString& pdfPath)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw AppError(QStringLiteral("Printing needs a QGuiApplication (fonts are measured)"));

    QPdfWriter writer(pdfPath);
    writer.setCreator(QStringLiteral("vedosys"));
    writer.setTitle(job.settings.header.centre.section(QLatin1Char('\n'), 0, 0));
    writer.setResolution(job.settings.resolution);
    // Zero margins: the painter's origin is the paper's corner, and the
    // layout puts its own margins in.
    writer.setPageLayout(QPageLayout(job.settings.pageSize, job.settings.orientation, QMarginsF()));

    const QRect paper = writer.pageLayout().fullRectPixels(writer.resolution());
    PageLayouter layouter(job.columns, job.source, job.settings, paper.size(), writer.resolution());
    layouter.layoutAll();
    const std::deque<LaidOutPage>& pages = layouter.pages();

    QPainter painter;
    if (!painter.begin(&writer))
        throw AppError(QStringLiteral("Cannot write the file %1").arg(pdfPath));
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        PageRenderer::paint(painter, pages[i], 1.0);
    }
    if (!painter.end())
        throw AppError(QStringLiteral("Cannot write the file %1").arg(pdfPath));
    return int(pages.size());
}
