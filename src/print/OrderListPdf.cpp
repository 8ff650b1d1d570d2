#include "print/OrderListPdf.h"

#include "common/AppError.h"
#include "common/FileReplacer.h"
#include "print/OrderListPages.h"

#include <QDir>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>

std::optional<int> writeOrderListPdf(const PrintJob& job, QIODevice& device)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw AppError(QStringLiteral("Printing needs a QGuiApplication (fonts are measured)"));
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("vedosys"));
    writer.setTitle(job.title.isEmpty()
                        ? job.settings.header.centre.section(QLatin1Char('\n'), 0, 0)
                        : job.title);
    writer.setResolution(job.settings.resolution);
    // Zero margins: the painter's origin is the paper's corner, and the
    // layout puts its own margins in.
    writer.setPageLayout(QPageLayout(job.settings.pageSize, job.settings.orientation, QMarginsF()));
    return paintOrderListPages(job, writer, writer.resolution());
}

int writeOrderListPdf(const PrintJob& job, const QString& pdfPath)
{
    // The PDF goes into a temporary file beside the target and replaces it
    // only when complete; QPdfWriter ignores failed writes, the replacer
    // remembers them and refuses to commit.
    FileReplacer file(pdfPath);
    const std::optional<int> pages = writeOrderListPdf(job, file.device());
    // The painter fails on its own only when the device refused to start.
    if (!pages) {
        if (file.hasWriteError())
            throw file.writeError(); // names the path and the system's reason
        throw AppError(
            QStringLiteral("Cannot write file \"%1\"").arg(QDir::toNativeSeparators(pdfPath)));
    }
    file.commit();
    return *pages;
}
