#pragma once

#include "print/PrintSettings.h"

#include <QDate>
#include <QString>

// The page header of the printed claim slip (催缺单): the title and the date
// it was drawn up in the centre, the customer's details below at the left.
PageHeaderTexts claimSlipHeader(const QDate& asOf, const QString& customerName,
                                const QString& address, const QString& phone);

// The page header of the printed distribution slip (分送单): the title in the
// centre, the day its issues were checked in at the right, the customer's
// details at the left.
PageHeaderTexts distributionSlipHeader(const QDate& day, const QString& customerName,
                                       const QString& address, const QString& phone);
