#include "output/OrderListPdf.h"

#include "common/AppError.h"
#include "common/FileReplacer.h"
#include "output/PageLayouter.h"
#include "output/PageRenderer.h"

#include <QDir>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

int writeOrderListPdf(const PrintJob& job, const QString& pdfPath)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw AppError(QStringLiteral("Printing needs a QGuiApplication (fonts are measured)"));

    // The PDF goes into a temporary file beside the target and replaces it
    // only when complete; QPdfWriter ignores failed writes, the replacer
    // remembers them and refuses to commit.
    FileReplacer file(pdfPath);
    QPdfWriter writer(&file.device());
    writer.setCreator(QStringLiteral("vedosys"));
    writer.setTitle(job.settings.header.centre.section(QLatin1Char('\n'), 0, 0));
    writer.setResolution(job.settings.resolution);
    // Zero margins: the painter's origin is the paper's corner, and the
    // layout puts its own margins in.
    writer.setPageLayout(QPageLayout(job.settings.pageSize, job.settings.orientation, QMarginsF()));

    const QRect paper = writer.pageLayout().fullRectPixels(writer.resolution());
    PageLayouter layouter(job.columns, job.source, job.settings, paper.size(), writer.resolution());

    // The painter fails on its own only when the device refused to start.
    const auto cannotWrite = [&]() -> AppError {
        if (file.hasWriteError())
            return file.writeError(); // names the path and the system's reason
        return AppError(
            QStringLiteral("Cannot write file \"%1\"").arg(QDir::toNativeSeparators(pdfPath)));
    };
    QPainter painter;
    if (!painter.begin(&writer))
        throw cannotWrite();
    // Each page is painted as soon as it is laid out and dropped after: the
    // writer streams it out, and memory stays flat however long the list.
    int pages = 0;
    while (const std::optional<LaidOutPage> page = layouter.nextPage()) {
        if (pages++ > 0)
            writer.newPage();
        PageRenderer::paint(painter, *page, 1.0);
    }
    if (!painter.end())
        throw cannotWrite();
    file.commit();
    return pages;
}
