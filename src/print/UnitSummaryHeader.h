#pragma once

#include "print/PrintSettings.h"

#include <QDate>
#include <QString>

// The page header of a printed unit summary: the view's title and the date in
// the centre, the unit's customer record below at the left.
PageHeaderTexts unitSummaryHeader(const QString& title, const QDate& date,
                                  const QString& customerName, const QString& address,
                                  const QString& phone);
