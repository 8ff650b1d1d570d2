#pragma once

#include <QString>

namespace PdfFile {

// True when the file at `path` is a whole PDF as a writer finished it: it
// ends with "startxref", an offset and "%%EOF", and the cross-reference table
// sits at that offset. The offset is the writer's own count of the bytes it
// wrote, so a write lost anywhere before the tail (a writer that does not
// check its writes, a full disk) shows as a mismatch.
bool isComplete(const QString& path);

} // namespace PdfFile
