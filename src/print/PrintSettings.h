#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

// The three texts of a page header (or footer) strip. Each may hold several
// lines separated by '\n'.
struct PageHeaderTexts {
    QString left;
    QString centre;
    QString right;

    bool isEmpty() const { return left.isEmpty() && centre.isEmpty() && right.isEmpty(); }
};

// How the order grid is put on paper. The main window's grid printer keeps one
// of these for the whole run; the "Printer setup" dialog edits it. Nothing of
// it is saved.
struct PrintSettings {
    enum class FitMode { ScaleWholeGrid, ChangeColumnWidths };

    // Margins from the paper's edges, in centimetres.
    double marginTopCm = 2.0;
    double marginBottomCm = 2.0;
    double marginLeftCm = 2.0;
    double marginRightCm = 2.0;

    bool fitsWidthToPage = false;
    FitMode fitMode = FitMode::ScaleWholeGrid;
    bool optimalColumnWidths = false;
    bool stretchLongLines = false;
    bool colored = false;

    // A report (the unit's views, the claim slip, the renewal report, the
    // history, ...) rather than the designed order list. Its columns are
    // fitted to the width between the margins, keeping the grid's proportions;
    // its texts wrap within their cells (rows grow, a word too long for its
    // cell ends in "…"); a group's name heads its rows; every page says
    // "第 N 页 共 M 页" under the grid. Off, the order list prints at the
    // grid's widths under the options above.
    bool report = false;

    PageHeaderTexts header;
    QFont headerFont = defaultHeaderFont();
    PageHeaderTexts footer; // the page footer; empty for the order list
    QFont footerFont = defaultHeaderFont();

    // Off: every grid text keeps the font of its grid part (title, cells,
    // footer). On: printFont replaces all three.
    bool usePrintFont = false;
    QFont printFont = QFont(QStringLiteral("宋体"), 9);

    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int resolution = 600; // dots per inch of the device the pages are laid out for

    static QFont defaultHeaderFont()
    {
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSizeF(8);
        return font;
    }
};
