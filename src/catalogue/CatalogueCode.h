#pragma once

#include <QString>

// How a periodical's code (报刊代号) is kept and compared. Catalogues come
// from many hands: a code may carry blanks around it (`16-497 `), or be typed
// with full-width digits and dashes (`８０－４４６`). Every reader that finds a
// catalogue row by code compares codes in one form, so subscribing, renewal,
// the unit's lists and the serials never disagree about whether a code is in
// the catalogue.
namespace CatalogueCode {

// The code as an order stores it: the catalogue's text without the blanks
// around it (Text::trimBlanks). What subscribing writes into 报刊代号.
QString stored(const QString& text);

// The form two codes are compared in: stored(), then full-width digits and
// Latin letters as their ASCII forms, every dash (full-width hyphen-minus,
// hyphen, figure dash, en and em dash, minus sign, small hyphen-minus) as
// '-', and the ideographic space as a blank. Case is kept: catalogues
// distinguish `M` from `m` codes nowhere, but nothing says they may not.
QString key(const QString& code);

} // namespace CatalogueCode
