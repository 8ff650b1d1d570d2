#pragma once

#include "print/PrintSettings.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

// Everything a print run reads: the grid's columns (with their on-screen
// widths at print time), its rows and the printer settings with the header.
struct PrintJob {
    GridColumns columns;
    const TableSource* source = nullptr; // not owned; must outlive the layout
    PrintSettings settings;
    // The document's name: the PDF's title and the job's name in a printer
    // queue. Empty: the first line of the page header's centre.
    QString title;
};
