#pragma once

#include "print/PageLayout.h"

#include <QWidget>

// One laid-out page drawn as white paper with a shadow, at a given scale.
// Sized to the scaled paper plus a grey border; lives in a scroll area.
class PreviewPaper : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPaper(QWidget* parent = nullptr);

    // The page is not owned; nullptr shows nothing.
    void setPage(const LaidOutPage* page);
    // Screen pixels per device unit of the page.
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }

    static constexpr int kBorder = 12; // grey around the paper
    static constexpr int kShadow = 4;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateSize();

    const LaidOutPage* m_page = nullptr;
    qreal m_scale = 0.1;
};
