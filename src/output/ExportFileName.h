#pragma once

#include <QString>

// The file name the save dialog proposes for an exported order list: the
// customer's line, the kind's label and the extension. The customer's name
// and address are typed by the user, so they may hold what no file name can:
// '/' ("某单位/期刊部", "1/2号"), NUL or control characters, or be longer
// than the 255 bytes a Linux file name allows.
namespace ExportFileName {

// Characters a file system refuses ('/', NUL, other control characters) become
// '_'; the customer's part is then shortened, never inside a character, until
// the whole name fits in 255 bytes of UTF-8. The kind label and the extension
// ("xls" or ".xls") always stay whole at the end.
QString propose(const QString& customerLine, const QString& kindLabel, const QString& extension);

// The longest file name, in bytes, Linux file systems accept.
constexpr int MaxBytes = 255;

} // namespace ExportFileName
