#pragma once

#include <QString>
#include <QStringList>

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

// The texts a catalogue may store for a code whose key is key(code), for an
// exact search that compares stored texts (and so keeps its index): the key
// itself, the key with its dashes written as each dash key() folds, the key
// in full-width forms (with full-width and with plain dashes). Not every
// mixture of full-width and plain characters is among them. No duplicates;
// the key first.
QStringList storedForms(const QString& code);

// A 国内统一刊号 without the "CN" before it (any case, full-width or plain,
// with or without blanks after it) and without the blanks around it: the
// part two numbers are compared by, as catalogues write `CN11-1211/C`,
// `CN 11-1211/C` and `11-1211/C` alike.
QString domesticNumberCore(const QString& number);

} // namespace CatalogueCode
