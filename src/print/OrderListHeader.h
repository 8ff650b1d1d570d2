#pragma once

#include "print/PrintSettings.h"

#include <QString>

// The page header of the printed order list: the title with the kind label,
// centred on the first line, and the customer's details on the lines below it
// at the left. The empty first left line keeps them clear of the title.
PageHeaderTexts orderListHeader(const QString& kindLabel, const QString& customerName,
                                const QString& address, const QString& phone);

// The customer's details as every printed list's header shows them at the
// left: an empty first line (the title's), then name, address and phone.
QString customerHeaderLines(const QString& customerName, const QString& address,
                            const QString& phone);

// The printed order list's name, for a printer queue and a PDF's title:
// "报刊订阅清单 - 邮发报刊" for the label "（邮发报刊）".
QString orderListTitle(const QString& kindLabel);
