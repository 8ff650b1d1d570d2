#pragma once

#include "print/PrintSettings.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QString>

class Database;
class OrderListPrinter;
class QWidget;

// Printing and exporting a list the program made (a renewal report, a year
// of the order history) the way the order list is printed and exported: the
// preview with the customer record in the page header, the save dialog with
// the three file types, the writers through FileReplacer.
namespace ListOutput {

// The page header: `title` centred, the customer's details at the left and
// today's date at the right.
PageHeaderTexts header(Database& db, const QString& title);

void preview(OrderListPrinter& printer, const PageHeaderTexts& header, const GridColumns& columns,
             const TableSource* rows);

// Asks for a file name (proposing `proposedName`, extension included) and
// writes the list in the type the name or the chosen filter says; false when
// the user cancelled. The one save-and-export step of every list the window
// writes: the order list, the claim slip, the unit's views, the reports.
bool exportTo(QWidget* parent, const QString& proposedName, const GridColumns& columns,
              const TableSource& rows);

} // namespace ListOutput
