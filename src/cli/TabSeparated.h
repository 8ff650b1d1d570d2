#pragma once

#include <QString>

// One cell of the tab-separated output of `vedosys-cli search`. Catalogue
// texts may hold line breaks, tabs or terminal control sequences; written raw
// they would split rows or drive the terminal. Escaped: tab \t, line feed \n,
// carriage return \r, backslash \\, any other C0 control and DEL \xHH (two
// lower-case hex digits). Everything else is written as it is.
namespace TabSeparated {

QString escapeCell(const QString& text);

} // namespace TabSeparated
