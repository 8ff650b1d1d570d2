/*
 * Drives the print loop: the layouter hands out one page at a time until it has none, and the
 * renderer paints each before the next is requested.
 */
#include "print/OrderListPages.h"

#include "print/PageLayouter.h"
#include "print/PageRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>

std::optional<int> paintOrderListPages(const PrintJob& job, QPagedPaintDevice& device,
                                       int resolution)
{
    const QRect paper = device.pageLayout().fullRectPixels(resolution);
    PageLayouter layouter(job.columns, job.source, job.settings, paper.size(), resolution);
    QPainter painter;
    if (!painter.begin(&device))
        return std::nullopt;
    int pages = 0;
    while (const std::optional<LaidOutPage> page = layouter.nextPage()) {
        // The painter starts on the first page, so three pages need only two calls.
        if (pages++ > 0)
            device.newPage();
        PageRenderer::paint(painter, *page, 1.0);
    }
    if (!painter.end())
        return std::nullopt;
    return pages;
}
