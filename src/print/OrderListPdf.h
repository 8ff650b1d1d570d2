#pragma once

#include "print/PrintJob.h"

#include <QString>
#include <optional>

class QIODevice;

// Lays the job out on pages of settings.pageSize at settings.resolution and
// writes them to a PDF file, each page as soon as it is laid out (through
// writePagesPdf(), print/PagesPdf). Returns the number of pages written. Throws
// AppError (FileError) when the file cannot be written. Needs a QGuiApplication (fonts);
// a headless program can run on the "offscreen" platform.
int writeOrderListPdf(const PrintJob& job, const QString& pdfPath);

// The same PDF written to `device`, open for writing. Returns nothing when
// the PDF writer could not paint; failed writes are the device's to report.
std::optional<int> writeOrderListPdf(const PrintJob& job, QIODevice& device);
