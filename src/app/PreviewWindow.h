#pragma once

#include "print/PageLayout.h"
#include "print/PageLayouter.h"

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <vector>

class PreviewPaper;
class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;

// The print preview: one page at a time on white paper, zoom presets, page
// turning, print, printer setup, stop and close. The list is broken into pages
// while the window serves events (a zero-interval timer steps the layouter),
// so stop, scrolling and zooming act during a long layout. Only the rows of
// each page are kept; a page is laid out when it is shown or printed, and the
// last few shown stay at hand. Not modal; closing hides it and the pages stay
// until the next layout.
class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The printer that print sends the pages to (not owned).
    void setPrinter(QPrinter* printer) { m_printer = printer; }

    // Drops the pages shown and lays out new ones from `layouter`.
    void startLayout(std::unique_ptr<PageLayouter> layouter);
    bool isLayingOut() const { return m_timer.isActive(); }

    int pageCount() const;
    int currentPage() const { return m_current + 1; } // 1-based; 0 without pages
    void setCurrentPage(int page);
    // 1-based; laid out on demand. The page stays valid until a few other
    // pages have been asked for, or the next layout.
    const LaidOutPage* page(int number) const;
    QString statusText() const;

    static QStringList scalePresets();
    QString scalePreset() const;
    void setScalePreset(const QString& preset);
    qreal paperScale() const; // screen pixels per device unit

    // Sends pages from..to (1-based, inclusive) to the printer as one job.
    // A printer set to a PDF file (print to file, or no system printer) has
    // them written by the PDF writer the CLI uses, not painted onto it.
    bool printRange(int from, int to);

public Q_SLOTS:
    void nextPage();
    void previousPage();
    void stopLayout();
    void print();

Q_SIGNALS:
    void printerSetupRequested();
    void layoutFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutStep();
    void numberPages();
    void showCurrentPage();
    void applyScale();
    void updateStatus();
    qreal printScale(const LaidOutPage& page) const;
    PageSequence pagesToPrint(int from, int to) const;
    void writePdf(int from, int to) const;
    void paintOnPrinter(int from, int to) const;
    LaidOutPage layoutPage(int number) const;

    QPrinter* m_printer = nullptr;
    std::unique_ptr<PageLayouter> m_layouter;
    std::vector<PageLayouter::RowRange> m_rows; // per page across; each makes bandCount() pages
    int m_bands = 1;
    // The pages laid out last, newest at the back; the shown one is never dropped.
    mutable std::vector<std::pair<int, std::unique_ptr<LaidOutPage>>> m_laidOut;
    QTimer m_timer;
    int m_current = -1;

    QScrollArea* m_scroll;
    PreviewPaper* m_paper;
    QComboBox* m_scaleBox;
    QLabel* m_status;
    QAction* m_print;
    QAction* m_setup;
    QAction* m_previous;
    QAction* m_next;
    QAction* m_stop;
    QAction* m_close;
};
