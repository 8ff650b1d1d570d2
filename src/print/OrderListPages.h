#pragma once

#include "print/PageLayout.h"
#include "print/PrintJob.h"

#include <optional>

class PageLayouter;
class QPagedPaintDevice;

// Lays the job out on `device`'s paper at `resolution` dots per inch and
// paints each page as soon as it is laid out, so memory stays flat however
// long the list. The PDF writer and a system printer share it, so a page
// looks the same on both. The device's page layout must have zero margins:
// the layout puts its own in. Returns the number of pages, or nothing when
// the device refused the painter (it could not start or finish).
std::optional<int> paintOrderListPages(const PrintJob& job, QPagedPaintDevice& device,
                                       int resolution);

// Paints the pages one after another onto `device`, a page of its own each,
// with PageRenderer at each page's scale. Returns the number of pages, or
// nothing when the device refused the painter.
std::optional<int> paintPages(const PageSequence& pages, QPagedPaintDevice& device);

// The pages of `layouter` as nextPage() lays them out, at scale 1. The
// layouter must outlive the sequence.
PageSequence pagesInOrder(PageLayouter& layouter);
