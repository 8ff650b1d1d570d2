#pragma once

#include <QString>
#include <vector>

// What a grid column shows, as the grid, the spreadsheet export and the page
// layout all read it: field, title, width on screen, display format and footer.
enum class FooterKind { None, StaticText, Sum, Count };

struct GridColumn {
    QString field;         // field name in the data set
    QString title;         // caption of the title row (the field name when empty)
    int width = 64;        // on-screen width in pixels at 96 dpi
    QString displayFormat; // e.g. "0.00"; empty: the field's own text
    FooterKind footer = FooterKind::None;
    QString footerText;  // for FooterKind::StaticText
    QString footerField; // field a Sum/Count footer reads; empty: the column's field

    QString caption() const { return title.isEmpty() ? field : title; }
    QString sumField() const { return footerField.isEmpty() ? field : footerField; }
};

using GridColumns = std::vector<GridColumn>;
