#pragma once

#include <QString>
#include <QStringList>

// The kind of periodical: 0 post-distributed, 1 publisher-distributed
// (whole-year orders only), 2 imported. It equals the catalogue tab's index
// and is stored in every order row.
namespace Kind {

constexpr int Count = 3;
constexpr int SelfDistributed = 1;

bool isValid(int kind);
QString table(int kind);      // "POST", "NOPOST", "POSTFOREIGN"
QString tabCaption(int kind); // "邮政发行报刊", ...
QString label(int kind);      // "（邮发报刊）", ... (full-width parentheses)
// The catalogue table's fields, in the order the catalogue grid shows them.
QStringList catalogueFields(int kind);

} // namespace Kind
