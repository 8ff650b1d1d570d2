#pragma once

#include "print/PageLayout.h"
#include "print/PrintSettings.h"

#include <QFont>
#include <QStringList>
#include <vector>

// The page header (or footer) strip: left, centre and right texts, each line
// by line from the strip's top, in one font. The strip is as high as its
// lines plus a twentieth of an inch of space before the grid.
class PageHeaderStrip {
public:
    PageHeaderStrip() = default;
    // font: already sized for the device (PrintFonts::atResolution).
    PageHeaderStrip(const PageHeaderTexts& texts, const QFont& font, qreal dpi);

    qreal height() const; // 0 for an empty strip
    qreal textHeight() const { return m_lineCount * m_line; }
    void addItems(std::vector<PageItem>& items, qreal left, qreal top, qreal width) const;

private:
    QStringList m_left, m_centre, m_right;
    QFont m_font;
    qreal m_line = 0;
    qreal m_dpi = 96;
    int m_lineCount = 0;
};
