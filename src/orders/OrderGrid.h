#pragma once

#include "store/GridColumn.h"
#include "store/StoredSchema.h"

// The order grid's columns: what the screen, the export and the printout show.
namespace OrderGrid {

inline GridColumns columns()
{
    GridColumns c(5);
    c[0].field = StoredSchema::code;
    c[0].width = 66;
    c[0].footer = FooterKind::StaticText;
    c[0].footerText = QStringLiteral("合计");
    c[1].field = StoredSchema::title;
    c[1].width = 250;
    c[2].field = StoredSchema::copies;
    c[2].width = 50;
    c[2].footer = FooterKind::Sum;
    c[3].field = StoredSchema::period;
    c[3].width = 130;
    c[4].field = StoredSchema::amount;
    c[4].width = 60;
    c[4].displayFormat = QStringLiteral("0.00");
    c[4].footer = FooterKind::Sum;
    return c;
}

} // namespace OrderGrid
