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
    return paintPages(pagesInOrder(layouter), device);
}

PageSequence pagesInOrder(PageLayouter& layouter)
{
    return [&layouter]() -> std::optional<ScaledPage> {
        std::optional<LaidOutPage> page = layouter.nextPage();
        if (!page)
            return std::nullopt;
        return ScaledPage{std::move(*page), 1.0};
    };
}

std::optional<int> paintPages(const PageSequence& pages, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return std::nullopt;
    int count = 0;
    while (const std::optional<ScaledPage> page = pages()) {
        if (count++ > 0)
            device.newPage();
        PageRenderer::paint(painter, page->page, page->scale);
    }
    if (!painter.end())
        return std::nullopt;
    return count;
}
