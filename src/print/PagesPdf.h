#pragma once

#include "print/PageLayout.h"
#include "print/PrintSettings.h"

#include <QPageLayout>
#include <QString>
#include <optional>

class QIODevice;

// A PDF file of pages already laid out: the CLI's print of a list and the
// window's print to a file both write through here, so the two files are
// made alike (our own writer, or Qt's engine for fonts it cannot embed).

struct PdfPaper {
    // The paper (its size and orientation make every page's MediaBox); the
    // origin is its corner whatever the margins say.
    QPageLayout paper;
    int resolution = 600; // dots per inch of the pages' units after their scale
    QString title;        // empty: the first line of the page header's centre
};

// Writes the pages to `device`, open for writing. `settings` names the fonts
// the pages were laid out in: when our writer cannot embed them, Qt's engine
// paints the pages instead. Returns the number of pages, or nothing when the
// writer could not paint or a write failed (the device knows why). Needs a
// QGuiApplication. Throws AppError when a font cannot be embedded.
std::optional<int> writePagesPdf(const PdfPaper& paper, const PrintSettings& settings,
                                 const PageSequence& pages, QIODevice& device);

// The same into the file at `path` through FileReplacer: the file is replaced
// only when the PDF is whole. Returns the number of pages; throws FileError
// (the path and the system's reason) or AppError.
int writePagesPdf(const PdfPaper& paper, const PrintSettings& settings, const PageSequence& pages,
                  const QString& path);
