#include "app/PreviewWindow.h"

#include "app/PreviewPaper.h"
#include "controls/Prompter.h"
#include "print/OrderListPages.h"
#include "print/PageLayouter.h"
#include "print/PagesPdf.h"

#include <QAbstractPrintDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <optional>

namespace {
const QString kPageWidth = QStringLiteral("Page Width");
const QString kWholePage = QStringLiteral("Whole Page");
constexpr int kSliceMs = 25;     // layout time per turn of the event loop
constexpr size_t kPagesKept = 4; // laid-out pages kept for turning back and forth
} // namespace

PreviewWindow::PreviewWindow(QWidget* parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Preview"));
    // Closing only hides the window, so its owner can show the same one again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    QToolBar* bar = addToolBar(QStringLiteral("Preview"));
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto action = [&](const QString& text, const char* name, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_print = action(QStringLiteral("&Print..."), "actionPrint", &PreviewWindow::print);
    // The window does not open the setup itself: the action triggers a signal, and the owner
    // answers it.
    m_setup = action(QStringLiteral("Printer &setup..."), "actionPrinterSetup",
                     &PreviewWindow::printerSetupRequested);
    bar->addSeparator();
    m_scaleBox = new QComboBox(bar);
    m_scaleBox->setObjectName(QStringLiteral("scaleBox"));
    m_scaleBox->addItems(scalePresets());
    // Set before the connection below, so that it does not run applyScale() during construction.
    m_scaleBox->setCurrentText(kWholePage);
    m_scaleBox->setFocusPolicy(Qt::NoFocus); // keys turn pages, not presets
    bar->addWidget(m_scaleBox);
    connect(m_scaleBox, &QComboBox::currentTextChanged, this, &PreviewWindow::applyScale);
    bar->addSeparator();
    m_previous =
        action(QStringLiteral("P&revious"), "actionPrevious", &PreviewWindow::previousPage);
    m_next = action(QStringLiteral("&Next"), "actionNext", &PreviewWindow::nextPage);
    bar->addSeparator();
    m_stop = action(QStringLiteral("S&top"), "actionStop", &PreviewWindow::stopLayout);
    m_close = action(QStringLiteral("&Close"), "actionClose", &QWidget::hide);
    // A tool bar's buttons take no focus and show no mnemonic: the keys are
    // the window's own: Ctrl+P prints, Alt with the underlined letter does the rest.
    m_print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_setup->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    m_previous->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
    m_next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    m_stop->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
    m_close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    for (QAction* a : {m_print, m_setup, m_previous, m_next, m_stop, m_close})
        a->setToolTip(a->toolTip() + QStringLiteral(" (") +
                      a->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));

    m_paper = new PreviewPaper;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("previewScroll"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    // Keys come to the window: page keys turn pages, arrows scroll the paper.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    m_scroll->setWidget(m_paper);
    setCentralWidget(m_scroll);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("pageStatus"));
    statusBar()->addWidget(m_status, 1);

    // With an interval of 0 the timer fires on each turn of the event loop, so clicks and keys are
    // handled between the slices.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &PreviewWindow::layoutStep);
    resize(1000, 760);
    updateStatus();
}

PreviewWindow::~PreviewWindow() = default;

QStringList PreviewWindow::scalePresets()
{
    return {QStringLiteral("500%"),
            QStringLiteral("200%"),
            QStringLiteral("150%"),
            QStringLiteral("100%"),
            QStringLiteral("75%"),
            QStringLiteral("50%"),
            QStringLiteral("25%"),
            QStringLiteral("10%"),
            kPageWidth,
            kWholePage};
}

// Replaces the whole document. A null layouter is allowed and leaves an empty window.
void PreviewWindow::startLayout(std::unique_ptr<PageLayouter> layouter)
{
    m_timer.stop();
    m_paper->setPage(nullptr); // the old pages go with the old layouter
    m_laidOut.clear();
    m_rows.clear();
    m_layouter = std::move(layouter);
    // Never 0, since layoutPage() divides by it; layoutStep() keeps the same lower bound.
    m_bands = 1;
    // m_current counts from 0, and -1 means that no page has been chosen yet.
    m_current = -1;
    if (m_layouter)
        m_timer.start();
    updateStatus();
}

void PreviewWindow::layoutStep()
{
    if (!m_layouter) {
        m_timer.stop();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    const bool ok = Prompter::instance().guard(this, [&] {
        while (more && slice.elapsed() < kSliceMs) {
            std::optional<PageLayouter::RowRange> rows = m_layouter->nextRows();
            more = rows.has_value();
            if (more)
                m_rows.push_back(std::move(*rows));
        }
        m_bands = std::max(1, m_layouter->bandCount());
    });
    if (!ok || !more || m_layouter->isFinished()) {
        m_timer.stop();
        numberPages();
        Q_EMIT layoutFinished();
    }
    if (m_current < 0 && pageCount() > 0)
        setCurrentPage(1);
    updateStatus();
}

void PreviewWindow::stopLayout()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop(); // the pages laid out so far stay
    numberPages();
    updateStatus();
    Q_EMIT layoutFinished();
}

// A report's pages say how many there are: once that is known, the pages
// laid out before are laid out again with it.
void PreviewWindow::numberPages()
{
    if (!m_layouter || !m_layouter->settings().report)
        return;
    m_layouter->setRowPageCount(int(m_rows.size()));
    m_laidOut.clear();
    if (m_current >= 0)
        showCurrentPage();
}

int PreviewWindow::pageCount() const
{
    // Every row range is spread over all bands: 3 ranges and 2 bands make 6 pages. The number
    // grows while the layout runs.
    return m_layouter ? int(m_rows.size()) * m_bands : 0;
}

LaidOutPage PreviewWindow::layoutPage(int number) const
{
    // Pages run through the bands of one row range before going on to the next. With 2 bands, page
    // 4 has index 3 and is range 1, band 1; page 5 is range 2, band 0. The caller has to keep the
    // number between 1 and pageCount().
    const int index = number - 1;
    return m_layouter->layoutPage(m_rows[size_t(index / m_bands)], index % m_bands);
}

// The pointer stays owned by the window and holds only until the page is dropped for another one
// or startLayout() clears the store, so it should not be kept.
const LaidOutPage* PreviewWindow::page(int number) const
{
    if (number < 1 || number > pageCount())
        return nullptr;
    for (auto& [laidOut, page] : m_laidOut)
        if (laidOut == number)
            return page.get();
    if (m_laidOut.size() >= kPagesKept) {
        // Entries are in the order they were laid out, so this drops the oldest, not the least
        // recently used, and spares the current page. Each number is stored once, so with four
        // entries another one is always found; that needs kPagesKept to be at least 2.
        const auto oldest =
            std::find_if(m_laidOut.begin(), m_laidOut.end(),
                         [&](const auto& entry) { return entry.first != currentPage(); });
        m_laidOut.erase(oldest);
    }
    m_laidOut.emplace_back(number, std::make_unique<LaidOutPage>(layoutPage(number)));
    return m_laidOut.back().second.get();
}

void PreviewWindow::setCurrentPage(int number)
{
    if (pageCount() == 0)
        return;
    // Out of range numbers are pulled in, so going on from the last page or back from the first
    // stays there.
    m_current = std::clamp(number, 1, pageCount()) - 1;
    showCurrentPage();
}

void PreviewWindow::nextPage()
{
    setCurrentPage(currentPage() + 1);
}
void PreviewWindow::previousPage()
{
    setCurrentPage(currentPage() - 1);
}

void PreviewWindow::showCurrentPage()
{
    // The paper gets its new page first: setCurrentPage() has already moved on, so page() may just
    // have dropped the one shown before. applyScale() then finds the new page in the store.
    m_paper->setPage(page(currentPage()));
    applyScale();
    m_scroll->verticalScrollBar()->setValue(0);
    updateStatus();
}

QString PreviewWindow::statusText() const
{
    return QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pageCount());
}

void PreviewWindow::updateStatus()
{
    QString text = statusText();
    if (m_timer.isActive())
        text += QStringLiteral("    Laying out pages...");
    m_status->setText(text);
    // The actions mirror timer, page and printer state, so this has to be called after a change in
    // any of them.
    m_stop->setEnabled(m_timer.isActive());
    m_previous->setEnabled(currentPage() > 1);
    m_next->setEnabled(currentPage() < pageCount());
    m_print->setEnabled(pageCount() > 0 && m_printer);
}

QString PreviewWindow::scalePreset() const
{
    return m_scaleBox->currentText();
}

void PreviewWindow::setScalePreset(const QString& preset)
{
    m_scaleBox->setCurrentText(preset);
}

qreal PreviewWindow::paperScale() const
{
    return m_paper->scale();
}

void PreviewWindow::applyScale()
{
    const LaidOutPage* shown = page(currentPage());
    if (!shown)
        return;
    const QString preset = scalePreset();
    // Takes off what PreviewPaper adds around the paper, 2 * 12 + 4 = 28 pixels, so that a whole
    // page fits without scrolling. A viewport 828 wide leaves 800, and a page of 5100 units then
    // gets a width scale of about 0.157.
    const QSize room =
        m_scroll->viewport()->size() - QSize(2 * PreviewPaper::kBorder + PreviewPaper::kShadow,
                                             2 * PreviewPaper::kBorder + PreviewPaper::kShadow);
    // Page Width also gives up the width of the vertical scroll bar, which a tall page needs. A
    // percentage loses its sign and is converted by resolution: "150%" at 96 dpi for a page laid
    // out at 600 gives 1.5 * 96 / 600 = 0.24.
    qreal scale;
    if (preset == kWholePage)
        scale = std::min(room.width() / shown->size.width(), room.height() / shown->size.height());
    else if (preset == kPageWidth)
        scale = (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) /
                shown->size.width();
    else // "100%" is the paper's real size on this screen
        scale = preset.chopped(1).toDouble() / 100.0 * logicalDpiX() / shown->resolution;
    // In a window smaller than the border the room is negative, and so would be the scale.
    m_paper->setScale(std::max(scale, 0.01));
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The two fitted presets depend on the viewport; for a percentage this gives the same scale
    // again.
    applyScale();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextPage();
        break;
    case Qt::Key_PageUp:
        previousPage();
        break;
    case Qt::Key_Home:
        setCurrentPage(1);
        break;
    case Qt::Key_End:
        setCurrentPage(pageCount());
        break;
    case Qt::Key_Escape:
        hide();
        break;
    case Qt::Key_Down:
        m_scroll->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        m_scroll->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        m_scroll->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
        m_scroll->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    default:
        // Other keys go on to the base class, which would not see them otherwise.
        QMainWindow::keyPressEvent(event);
        return;
    }
}

void PreviewWindow::print()
{
    if (!m_printer || pageCount() == 0)
        return;
    // The dialog works on the shared printer itself, so what is chosen there stays in m_printer
    // after it closes. That is why the range is read from the printer and then reset.
    QPrintDialog dialog(m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    dialog.setMinMax(1, pageCount());
    dialog.setFromTo(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Holds unless the user picked a range or the current page.
    int from = 1, to = pageCount();
    if (m_printer->printRange() == QPrinter::PageRange) {
        from = m_printer->fromPage();
        to = m_printer->toPage();
    } else if (m_printer->printRange() == QPrinter::CurrentPage) {
        from = to = currentPage();
    }
    // The dialog's range is not ours to keep: the next print starts from all pages.
    m_printer->setPrintRange(QPrinter::AllPages);
    m_printer->setFromTo(0, 0);
    printRange(from, to);
}

// The layout may have been made for another resolution, and the print dialog
// may have chosen other paper: a page that would not fit is shrunk onto it
// rather than cut off.
qreal PreviewWindow::printScale(const LaidOutPage& page) const
{
    // A page laid out at 600 and printed at 1200 is enlarged by 2. If it then measures 10200
    // across and the paper only 9180, the fit is 0.9 and the result 1.8. Paper larger than the
    // page does not enlarge it, because the fit is capped at 1.
    const qreal toPrinter = m_printer->resolution() / page.resolution;
    const QSizeF paper = m_printer->pageLayout().fullRectPixels(m_printer->resolution()).size();
    const qreal fit = std::min({1.0, paper.width() / (page.size.width() * toPrinter),
                                paper.height() / (page.size.height() * toPrinter)});
    // A shortfall of up to half a percent, such as 0.997, counts as fitting, so rounded pixel
    // sizes do not shrink the page.
    return toPrinter * (fit > 0.995 ? 1.0 : fit);
}

bool PreviewWindow::printRange(int from, int to)
{
    from = std::max(from, 1);
    to = std::min(to, pageCount());
    if (!m_printer || from > to)
        return false;
    return Prompter::instance().guard(this, [&] {
        if (m_printer->outputFormat() == QPrinter::PdfFormat &&
            !m_printer->outputFileName().isEmpty())
            writePdf(from, to);
        else
            paintOnPrinter(from, to);
    });
}

// The pages from..to as the preview shows them, each laid out when its turn
// comes and dropped once drawn, at the scale that puts it on the printer's paper.
PageSequence PreviewWindow::pagesToPrint(int from, int to) const
{
    return [this, next = from, to]() mutable -> std::optional<ScaledPage> {
        if (next > to)
            return std::nullopt;
        LaidOutPage page = layoutPage(next++);
        const qreal scale = printScale(page);
        return ScaledPage{std::move(page), scale};
    };
}

// Print to a PDF file: the pages go through the PDF writer the CLI prints
// with, on the printer's paper at its resolution, and into a FileReplacer, so
// the file is replaced only when whole.
void PreviewWindow::writePdf(int from, int to) const
{
    const PdfPaper paper{m_printer->pageLayout(), m_printer->resolution(), m_printer->docName()};
    writePagesPdf(paper, m_layouter->settings(), pagesToPrint(from, to),
                  m_printer->outputFileName());
}

void PreviewWindow::paintOnPrinter(int from, int to) const
{
    if (!paintPages(pagesToPrint(from, to), *m_printer))
        throw std::runtime_error("The printer could not be started or did not take the pages.");
}
